// The built programs, driven by headless scripts on a generated folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "startup_fixture.h"

namespace {

struct ProgramRun {
  int status;
  std::vector<std::uint8_t> exit_marker;
  std::string boxes;  // one line a box: caption, text, answer
};

ProgramRun run_with_script(const std::string& program, const std::string& script, const std::string& display = "",
                           const std::vector<std::string>& args = {},
                           const std::function<void(TempFolder&)>& prepare = nullptr) {
  TempFolder game, scratch;
  EXPECT_TRUE(generate_game_folder(game.path()));
  if (prepare) prepare(game);
  std::ofstream(scratch / "script.txt") << script;
  std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                               "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_BOX_LOG=" + (scratch / "boxes.txt")};
  if (!display.empty()) env.push_back("KSN_DISPLAY=" + display);
  ProgramRun r;
  r.status = run_program(test_bin() + "/" + program, args, env, game.path());
  r.exit_marker = game.read("exit.dat");
  const std::vector<std::uint8_t> boxes = scratch.read("boxes.txt");
  r.boxes.assign(boxes.begin(), boxes.end());
  return r;
}

TEST(Process, CloseAnsweredYesEndsTheProgram) {
  const ProgramRun r = run_with_script("ksn16", "wait 200\nclose\nanswer yes\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.exit_marker, std::vector<std::uint8_t>{2});
}

// The program's arguments, joined by blanks, are its command line.
TEST(Process, ArgumentsAreTheCommandLine) {
  const std::string quit = "wait 100\nclose\nanswer yes\n";
  // The level box; the leader choice of the level's side follows.
  const ProgramRun r = run_with_script("ksn16", "answer ok\n" + quit, "", {"12", "1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.boxes.find("FRENCH SIDE\tLevel :- 12\t"), std::string::npos) << r.boxes;
  for (const char* side : {"-1", "2"}) {  // no side: the line is ignored
    const ProgramRun r2 = run_with_script("ksn16", quit, "", {"12", side});
    EXPECT_EQ(r2.boxes.find("Level :-"), std::string::npos) << side << ": " << r2.boxes;
    EXPECT_EQ(r2.exit_marker, std::vector<std::uint8_t>{2}) << side;
  }
  const ProgramRun none = run_with_script("ksn16", quit, "", {"99", "0"});
  EXPECT_EQ(none.boxes.find("Level :-"), std::string::npos) << none.boxes;
  EXPECT_EQ(none.exit_marker, std::vector<std::uint8_t>{2});
}

int count_lines_with(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The window closed while a start-up box is open: start-up finishes without
// shutting down, then the quit question comes once and Oui ends the program.
TEST(Process, CloseDuringAStartUpBoxIsAskedAfterStartUp) {
  const ProgramRun r = run_with_script("ksn16", "wait 100\nclose\nanswer ok\nwait 100\nanswer yes\n", "", {},
                                       [](TempFolder& game) { std::filesystem::remove(game / "vgk/menu38.vgk"); });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.exit_marker, std::vector<std::uint8_t>{2});
  EXPECT_EQ(count_lines_with(r.boxes, "menu38.vgk"), 1) << r.boxes;
  EXPECT_EQ(count_lines_with(r.boxes, "\tyes\n"), 1) << r.boxes;  // one question, answered Oui
  EXPECT_EQ(count_lines_with(r.boxes, "\n"), 2) << r.boxes;       // the missing file, the question: nothing else
}

TEST(Process, HighColourProgramEndsOnAPaletteDisplay) {
  const ProgramRun r = run_with_script("ksn16", "answer ok\n", "palette");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.exit_marker.empty());  // start-up ended before its last step
}

// A folder where the options cannot be written, on a first start (written
// there twice) and at the quit (once more): the failure is told once, in a
// box captioned "Options", with the file and the system's reason.
TEST(Process, OptionsThatCannotBeWrittenAreToldOnce) {
  TempFolder game, scratch;
  ASSERT_EQ(run_program(test_bin() + "/tools/ksn-gen", {game.path(), "--registry", scratch / "registry.txt"}, {}), 0);
  std::filesystem::create_directories(game / "settings.dat.new");  // no temporary can be made beside it
  std::ofstream(scratch / "script.txt") << "answer ok\nwait 500\nclose\nanswer yes\n";
  const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                     "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                     "KSN_BOX_LOG=" + (scratch / "boxes.txt")};
  ASSERT_EQ(run_program(test_bin() + "/ksn16", {}, env, game.path()), 0);
  const std::vector<std::uint8_t> log = scratch.read("boxes.txt");
  const std::string boxes(log.begin(), log.end());
  EXPECT_EQ(count_lines_with(boxes, "Les options"), 1) << boxes;
  EXPECT_NE(boxes.find("Options\tLes options n'ont pas pu \xEAtre enregistr\xE9"
                       "es. Fichier : " +
                       (game / "settings.dat") + ". Un dossier porte le nom du fichier.\tok\n"),
            std::string::npos)
      << boxes;
}

TEST(Process, PaletteProgramRunsOnAPaletteDisplay) {
  const ProgramRun r = run_with_script("ksn", "wait 100\nclose\nanswer yes\n", "palette");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.exit_marker, std::vector<std::uint8_t>{2});
}

}  // namespace
