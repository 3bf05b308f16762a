// The same program, level and script give the same world: two runs of a
// night level under one headless script leave byte-identical unit dumps
// (the 150 records and the random state, KSN_UNIT_DUMP).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "front_end_road.h"
#include "startup_fixture.h"
#include "world/unit_dump.h"

namespace {

// The level box, the leader, briefing and party screens, then about 200
// ticks of play at the fastest speed (a tick every 50 ms of virtual time),
// then the loop ends.
const std::string play_script = "answer ok\n" + front_end_road_script() +
                                "wait 10000\n"
                                "quit\n";

// Level 34 with the character AI at work: a lookout watches the party and
// falls back; a member walks north-east alone and the camp and the patrol
// come for him, flanking and engaging.
const std::string lookout_script = "answer ok\n" + front_end_road_script() +
                                   "wait 15000\n"
                                   "click 216 466\n"
                                   "click 216 366\n"
                                   "wait 3000\n"
                                   "click 691 316\n"
                                   "wait 20000\n"
                                   "quit\n";

// Level 7, the night map with torch bearers round the party: into play,
// the view centred on the leader (key 1, cell 16, 14 of the view), the
// party sent four cells east and three north of him, then 150 world steps.
const std::string night_script = "answer ok\n" + front_end_road_script(7) +
                                 "net await play 600\n"
                                 "net await steps 1 600\n"
                                 "key 1\n"
                                 "net await steps 3 600\n"
                                 "key 0\n"
                                 "net await steps 3 600\n"
                                 "click 516 291\n"
                                 "net await steps 150 600\n"
                                 "quit\n";

// A run on a game folder of its own: a run leaves its settings, markers and
// roster files in the folder, which the next run would start from.
std::vector<std::uint8_t> run_and_dump(const std::string& program, const std::vector<std::string>& level = {"3", "0"},
                                       const std::string& script = play_script) {
  TempFolder game, scratch;
  EXPECT_TRUE(generate_game_folder(game.path()));
  std::ofstream(scratch / "script.txt") << script;
  const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                     "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                     "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
  EXPECT_EQ(run_program(test_bin() + "/" + program, level, env, game.path()), 0) << program;
  return scratch.read("units.bin");
}

TEST(Determinism, TwoRunsOfANightLevelLeaveTheSameUnits) {
  for (const char* program : {"ksn16", "ksn"}) {
    SCOPED_TRACE(program);
    const std::vector<std::uint8_t> first = run_and_dump(program);
    const std::vector<std::uint8_t> second = run_and_dump(program);
    ASSERT_EQ(first.size(), std::size_t(unit_dump_bytes));
    EXPECT_TRUE(first == second);
  }
}

TEST(Determinism, TheLookoutLevelPlaysTheSameInBothProgramsEveryTime) {
  const std::vector<std::uint8_t> first = run_and_dump("ksn16", {"34", "1"}, lookout_script);
  ASSERT_EQ(first.size(), std::size_t(unit_dump_bytes));
  EXPECT_TRUE(first == run_and_dump("ksn16", {"34", "1"}, lookout_script));
  EXPECT_TRUE(first == run_and_dump("ksn", {"34", "1"}, lookout_script));
  EXPECT_TRUE(first == run_and_dump("ksn", {"34", "1"}, lookout_script));
}

// The palette only changes what is drawn: the 256-colour program plays the
// same world as the high-colour one.
TEST(Determinism, BothProgramsLeaveTheSameUnits) {
  const std::vector<std::uint8_t> high_colour = run_and_dump("ksn16");
  ASSERT_EQ(high_colour.size(), std::size_t(unit_dump_bytes));
  EXPECT_TRUE(high_colour == run_and_dump("ksn"));
}

// The high-colour program lights the night and the 256-colour one does
// not: the lights' flicker draws its numbers from the view's generator, so
// both play the same game.
TEST(Determinism, ANightLevelPlaysTheSameInBothPrograms) {
  const std::vector<std::uint8_t> high_colour = run_and_dump("ksn16", {"7", "0"}, night_script);
  ASSERT_EQ(high_colour.size(), std::size_t(unit_dump_bytes));
  EXPECT_TRUE(high_colour == run_and_dump("ksn", {"7", "0"}, night_script));
}

// The run plays: the world steps of the level change the units it starts
// with (sight states, cells, patrols).
TEST(Determinism, TheDumpFollowsThePlay) {
  TempFolder game, scratch;
  ASSERT_TRUE(generate_game_folder(game.path()));
  std::ofstream(scratch / "script.txt") << "answer ok\n" + front_end_road_script() + "quit\n";
  const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                     "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                     "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
  ASSERT_EQ(run_program(test_bin() + "/ksn16", {"3", "0"}, env, game.path()), 0);
  const std::vector<std::uint8_t> at_start = scratch.read("units.bin");
  ASSERT_EQ(at_start.size(), std::size_t(unit_dump_bytes));
  EXPECT_FALSE(at_start == run_and_dump("ksn16"));
}

}  // namespace
