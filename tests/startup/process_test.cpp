// The built programs, driven by headless scripts on a generated folder.
#include <gtest/gtest.h>

#include <fstream>

#include "startup_fixture.h"

namespace {

// Holds copies of what the program left behind, since its folders are gone by the time a test
// looks at them. An empty exit_marker means that nothing was read from exit.dat.
struct ProgramRun {
  int status;
  std::vector<std::uint8_t> exit_marker;
  std::string boxes;  // one line a box: caption, text, answer
};

// The call blocks until the program ends. Both temporary folders last only as long as this
// function, so the marker and the box log are read before it returns.
ProgramRun run_with_script(const std::string& program, const std::string& script, const std::string& display = "",
                           const std::vector<std::string>& args = {}) {
  TempFolder game, scratch;
  EXPECT_TRUE(generate_game_folder(game.path()));
  std::ofstream(scratch / "script.txt") << script;
  std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                               "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_BOX_LOG=" + (scratch / "boxes.txt")};
  // Without a name the variable is not set at all, which leaves the choice of display to the
  // program.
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
  // The level box appears before the quit script can run, so it gets its own answer first. The
  // arguments 99 and 0 below bring up no such box, and that script has no answer for one.
  const ProgramRun r = run_with_script("ksn16", "answer ok\n" + quit, "", {"12", "1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.boxes.find("FRENCH SIDE\tLevel :- 12\t"), std::string::npos) << r.boxes;
  const ProgramRun none = run_with_script("ksn16", quit, "", {"99", "0"});
  EXPECT_EQ(none.boxes.find("Level :-"), std::string::npos) << none.boxes;
  EXPECT_EQ(none.exit_marker, std::vector<std::uint8_t>{2});
}

TEST(Process, HighColourProgramEndsOnAPaletteDisplay) {
  // The script never closes the program, so it has to end by itself after the box; otherwise it
  // would be killed at the time limit and the status would be -1.
  const ProgramRun r = run_with_script("ksn16", "answer ok\n", "palette");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.exit_marker.empty());  // start-up ended before its last step
}

TEST(Process, PaletteProgramRunsOnAPaletteDisplay) {
  const ProgramRun r = run_with_script("ksn", "wait 100\nclose\nanswer yes\n", "palette");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.exit_marker, std::vector<std::uint8_t>{2});
}

}  // namespace
