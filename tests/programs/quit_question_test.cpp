// Both programs as a player meets them, driven by a headless script: the
// close request asks "QUITTER" in the message window; a click on "Non"
// keeps the level going, and a second close answered yes ends the program
// with its exit marker.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "startup_fixture.h"

namespace {

// Past the level's box, the question asked, shot and refused by a click on
// "Non" (the question sits centred on the 1024 x 768 desktop's frame), the
// level played on, then asked again and answered yes.
const char* const quit_script =
    "wait 500\n"
    "answer ok\n"
    "wait 1500\n"
    "close\n"
    "wait 300\n"
    "shot SHOT\n"
    "click 595 428\n"
    "wait 1000\n"
    "close\n"
    "wait 200\n"
    "answer yes\n"
    "wait 500\n";

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(MessagesQuit, TheQuestionIsClickedAwayThenAnsweredYes) {
  for (const char* program : {"ksn16", "ksn"}) {
    SCOPED_TRACE(program);
    TempFolder game, scratch;
    ASSERT_TRUE(generate_game_folder(game.path()));
    std::string script = quit_script;
    script.replace(script.find("SHOT"), 4, scratch / "question.png");
    std::ofstream(scratch / "script.txt") << script;
    const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                       "KSN_BOX_LOG=" + (scratch / "boxes.txt")};
    ASSERT_EQ(run_program(test_bin() + "/" + program, {"3", "0"}, env, game.path()), 0);
    const std::vector<std::string> boxes = lines_of(scratch / "boxes.txt");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].rfind("QUITTER\tVoulez-vous vraiment quitter", 0), 0u) << boxes[1];
    EXPECT_EQ(boxes[1].substr(boxes[1].rfind('\t') + 1), "no");
    EXPECT_EQ(boxes[2].rfind("QUITTER\t", 0), 0u);
    EXPECT_EQ(boxes[2].substr(boxes[2].rfind('\t') + 1), "yes");
    EXPECT_GT(scratch.read("question.png").size(), 1000u);
    EXPECT_EQ(game.read("exit.dat"), std::vector<std::uint8_t>{2});
  }
}

}  // namespace
