// The mission clock: the mission time without pauses, the levels'
// countdowns and their events, the fort's raid timer and the hourglass.
#include <gtest/gtest.h>

#include "missions/base_raids.h"
#include "missions/mission_clock.h"
#include "movement/boats.h"
#include "platform/system_info.h"
#include "resources/string_table.h"
#include "world_fixture.h"

namespace {

// Runs the mission clock against a calendar the test sets by hand. Two counts are kept apart: the
// mission time follows the calendar in seconds, while the countdown loses one for each
// update_mission_clock call, whatever the calendar says. A test starts a level, moves the calendar
// with at(), steps the clock, then reads the countdown, the elapsed time and the outcome, which is
// 0 for a win and 1 for a loss. The end code stays set once a mission ends, so a test that goes on
// to another level must clear it.
class Clock : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    subtitles_on = 1;
    screen_mode = GAME_SCREEN;  // the message window opens without waiting
    at(0);
    fort_lost = 0;
    mission_countdown = -1;
  }
  // The override points at this fixture's own `now`, so it must be dropped before the fixture goes
  // away.
  void TearDown() override {
    plat::set_epoch_seconds_override(nullptr);
    subtitles_on = 0;
    WorldStep::TearDown();
  }
  // The calendar stands at 2026-03-01 10:00:00 UTC plus `seconds`.
  void at(int seconds) {
    now = 1772359200 + seconds;
    plat::set_epoch_seconds_override(&now);
  }
  // The 1 asks for a fresh start, which fills the countdown from the level's limit. Passing 0, as
  // a load does, keeps the countdown as it is.
  void start_level(int level) {
    level_number = level;
    set_mission_time_limit(1);
  }
  // Steps the clock until the mission ends (at most `limit` steps); the
  // number of steps run.
  int steps_to_end(int limit) {
    // Counting from 1 makes the result include the step that ended the mission. An end code left
    // from earlier would give 1 at once.
    for (int i = 1; i <= limit; ++i) {
      update_mission_clock();
      if (mission_end_code != 0) return i;
    }
    return -1;
  }
  std::int64_t now = 0;
};

}  // namespace

TEST_F(Clock, EachLevelHasItsLimit) {
  // A limit of -1 means the level has no countdown, and the countdown is then -1 too.
  const std::pair<int, int> limits[] = {{2, 2000},  {5, 5000},  {7, 10000},  {8, 4000}, {11, 5000}, {14, 8000},
                                        {20, 5000}, {21, 7000}, {36, 10000}, {1, -1},   {10, -1},   {28, -1}};
  for (const auto& [level, limit] : limits) {
    start_level(level);
    EXPECT_EQ(mission_time_limit, limit) << level;
    EXPECT_EQ(mission_countdown, limit) << level;
  }
  // In the fort the limit comes from the fort's own timer.
  base_mode = 1;
  start_level(3);
  EXPECT_EQ(mission_time_limit, 5000);
}

// A guard waiting with task 56 changes from side 1 to side 3 and stops being an object, and its
// path target is its own cell. This happens even with the 0 of a load. A unit without that task
// keeps its side.
TEST_F(Clock, TheFortsWaitingGuardsJoinWhenItsClockIsSet) {
  base_mode = 1;
  unit_record& g = gen::add_unit(20, 1, 10, 10);
  g.task = 56;
  g.is_object = 1;
  unit_record& other = gen::add_unit(21, 1, 12, 10);
  level_number = 1;
  set_mission_time_limit(0);
  EXPECT_EQ(g.task, 1);
  EXPECT_EQ(g.side, 3);
  EXPECT_EQ(g.is_object, 0);
  EXPECT_EQ(path_target_cell, g.cell);
  EXPECT_EQ(other.side, 1);
}

TEST_F(Clock, ALoadKeepsTheCountdownAndTheTime) {
  start_level(2);
  mission_countdown = 700;
  // The carried seconds hold the time from before the load, and the calendar counts on from there:
  // 300 + 10 = 310.
  mission_elapsed_seconds = carried_seconds = 300;
  set_mission_time_limit(0);
  EXPECT_EQ(mission_countdown, 700);
  EXPECT_EQ(mission_elapsed_seconds, 300);
  at(10);
  update_mission_clock();
  EXPECT_EQ(mission_elapsed_seconds, 310);
}

// The pause runs from 30 to 90, and the next update takes those 60 seconds out, then clears the
// pending mark. At 100 the time is 100 - 60 = 40.
TEST_F(Clock, ThePausesAreLeftOut) {
  start_level(1);
  at(30);
  update_mission_clock();
  EXPECT_EQ(mission_elapsed_seconds, 30);
  mark_clock_paused();
  at(60);
  mark_clock_paused();  // the pause started at 30, not now
  at(90);
  update_mission_clock();
  EXPECT_EQ(mission_elapsed_seconds, 30);
  EXPECT_EQ(clock_pause_pending, 0);
  at(100);
  update_mission_clock();
  EXPECT_EQ(mission_elapsed_seconds, 40);
}

// Time is taken from whole epoch seconds. A time of day would fall by nearly 24 hours here instead
// of rising by 10 seconds.
TEST_F(Clock, MidnightIsNoJump) {
  at(14 * 3600 - 5);  // 23:59:55
  start_level(1);
  at(14 * 3600 + 5);  // 00:00:05 the next day
  update_mission_clock();
  EXPECT_EQ(mission_elapsed_seconds, 10);
}

// When the elapsed time makes no sense, the whole step is skipped: neither the time nor the
// countdown moves.
TEST_F(Clock, AClockSetBackFreezesEverything) {
  start_level(14);
  at(100);
  update_mission_clock();
  const std::int32_t left = mission_countdown;
  at(50);  // now before the start plus the pauses: not counted
  // The start now lies at 60 and the calendar at 50, so the mission would have begun 10 seconds in
  // the future.
  mission_start_time += 60;
  update_mission_clock();
  EXPECT_EQ(mission_countdown, left);
  EXPECT_EQ(mission_elapsed_seconds, 100);
  carried_seconds = 2000000;  // beyond reason
  update_mission_clock();
  EXPECT_EQ(mission_countdown, left);
  EXPECT_EQ(mission_elapsed_seconds, 100);
}

// From 3, level 5 needs three steps to reach 0 and a fourth to end, while level 14 ends on the
// step that reaches 0.
TEST_F(Clock, LevelFiveEndsAStepAfterZeroLevelFourteenOnIt) {
  start_level(5);
  // Level 5 is lost without its farm's people in slots 8 and 9, so they must stand for the
  // countdown to run out.
  for (const int farm : {8, 9}) gen::add_unit(farm, 3, 20 + farm, 20);
  mission_countdown = 3;
  EXPECT_EQ(steps_to_end(10), 4);
  EXPECT_EQ(mission_outcome, 0);
  // Left set, it would end the next count on its first step.
  mission_end_code = 0;
  start_level(14);
  mission_countdown = 3;
  EXPECT_EQ(steps_to_end(10), 3);
  EXPECT_EQ(mission_outcome, 0);
}

// Level 5's farm holds while one of its two people lives; with both
// fallen the level is lost at once, its hourglass still running.
TEST_F(Clock, LevelFiveIsLostWithBothOfItsFarmsPeople) {
  start_level(5);
  unit_record& first = gen::add_unit(8, 3, 20, 20);
  unit_record& second = gen::add_unit(9, 3, 21, 20);
  first.status = 2;
  update_mission_clock();
  EXPECT_EQ(mission_end_code, 0);
  EXPECT_EQ(mission_countdown, 4999);
  // The farm is checked before the countdown moves, which is why 4999 is still there after the
  // losing step.
  second.status = 2;
  update_mission_clock();
  EXPECT_EQ(mission_outcome, 1);
  EXPECT_EQ(mission_countdown, 4999);
}

// On level 14 a step normally takes one off 8000. The network game and the underground each hold
// it, and once both are off the count goes on from where it stood.
TEST_F(Clock, CountdownsStandStillInANetworkGameOrUnderground) {
  start_level(14);
  network_mode = 1;
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 8000);
  network_mode = 0;
  underground = 1;
  at(5);
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 8000);
  EXPECT_EQ(mission_elapsed_seconds, 5);  // the time still runs
  underground = 0;
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 7999);
}

// Shown on level 2: the countdown reaches 0 after two steps, stays there without going below, and
// the mission does not end.
TEST_F(Clock, LevelsTwoAndSevenStopAtZero) {
  start_level(2);
  mission_countdown = 2;
  EXPECT_EQ(steps_to_end(5), -1);
  EXPECT_EQ(mission_countdown, 0);
}

// Until a party member reaches the corner, the countdown stays at its full 5000 and the hourglass
// on its first frame. Once begun, it runs on wherever the party goes.
TEST_F(Clock, LevelTwentyStartsWhenThePartyReachesTheCorner) {
  gen::build_map(80, 60);
  start_level(20);
  unit_record& u = gen::add_unit(2, 0, 50, 10);
  for (int i = 0; i < 10; ++i) update_mission_clock();
  EXPECT_EQ(mission_countdown, 5000);
  EXPECT_EQ(hourglass_frame(mission_countdown, mission_time_limit), 0);
  // Slot 2 is emptied and filled again at the corner. `u` refers to the slot, so it now means the
  // new unit.
  unit_table[2] = unit_record{};
  gen::add_unit(2, 0, 43, 32);
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 4999);
  u.cell = gen::cell_of(70, 50);  // walking off does not stop it
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 4998);
  mission_countdown = 0;
  // Task 53 marks a captive; one still held when the time is up loses the level.
  unit_table[5].task = 53;
  update_mission_clock();
  EXPECT_EQ(mission_outcome, 1);
}

// Level 28 has no limit at its start. Freeing the captive in slot 4 sets the countdown to 2000,
// and the same step takes one off, giving 1999. level_spare_value turns to 1 once the fallen
// garrison has been brought back, and so keeps a second fall from being undone.
TEST_F(Clock, LevelTwentyEightBringsTheGarrisonBackOnce) {
  gen::build_map(80, 60);
  start_level(28);
  EXPECT_EQ(mission_countdown, -1);
  unit_record& gone = gen::add_unit(61, 1, 70, 5);
  gone.status = 2;
  gone.roster_id = 50;
  level_spare_value = 0;  // reinforcements brought back
  gen::add_unit(4, 3, 70, 50).task = 53;
  unit_record& u = gen::add_unit(0, 0, 20, 40);
  update_mission_clock();
  EXPECT_EQ(mission_countdown, -1);  // the prisoner is still held
  unit_table[4].task = 0;
  calls.clear();
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 1999);
  EXPECT_EQ(gone.status, 0);  // back on the map's top row
  EXPECT_EQ(gone.y, 0);
  EXPECT_EQ(level_spare_value, 1);
  gone.status = 2;
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 1998);
  EXPECT_EQ(gone.status, 2);
  EXPECT_EQ(level_spare_value, 1);
  (void)u;
  mission_countdown = 1;
  update_mission_clock();
  EXPECT_EQ(mission_outcome, 0);
}

TEST_F(Clock, TheWomanOfLevelEightIsLostWhenHelpComesLate) {
  start_level(8);
  unit_record& w = gen::add_unit(7, 3, 10, 10);
  w.task = 53;
  w.draw_state = 0;
  // One step takes this to 20, the point where the woman's fate is decided while the party has not
  // seen her. Her death stops the countdown at -1 but leaves the mission running.
  mission_countdown = 21;
  update_mission_clock();
  EXPECT_EQ(mission_countdown, -1);
  EXPECT_EQ(w.health, 0);
  EXPECT_STREQ(message_title, res::find_string(20949));
  EXPECT_EQ(mission_end_code, 0);
  // Seen by the party she is not killed: the level is lost at 0 instead.
  gen::add_unit(7, 3, 10, 10).task = 53;
  mission_countdown = 21;
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 20);
  // From 20 the level ends on the step that reaches 0, without an extra one.
  EXPECT_EQ(steps_to_end(30), 20);
  EXPECT_EQ(mission_outcome, 1);
}

// Reaching 0 does not end anything here: the boat's hold is released and the countdown is switched
// off with -1.
TEST_F(Clock, AtDawnOnLevelElevenTheCanoeIsFree) {
  start_level(11);
  boat_records[0].hold = 1;
  mission_countdown = 1;
  update_mission_clock();
  EXPECT_EQ(mission_countdown, -1);
  EXPECT_EQ(boat_records[0].hold, 0);
  EXPECT_STREQ(message_title, res::find_string(20953));
}

// The two counters are compared when the time runs out: 3 against 5 means enemies fell and the
// level is won, while 5 against 5 gives outcome 11.
TEST_F(Clock, LevelTwentyOneIsWonWhenEnemiesFell) {
  for (const auto& [now_alive, outcome] : {std::pair{3, 0}, std::pair{5, 11}}) {
    mission_end_code = 0;
    start_level(21);
    level_counter_4 = 5;
    level_counter_6 = std::uint8_t(now_alive);
    mission_countdown = 1;
    update_mission_clock();
    EXPECT_EQ(mission_outcome, outcome);
  }
}

// The step that reaches 0 sends the messenger, and the next step, starting from 0, asks for a
// raid. When none starts, the timer is set to 100 for another try. With fort_lost set, a timer at
// 0 loses the mission instead.
TEST_F(Clock, TheFortsTimerSendsTheMessengerThenARaid) {
  base_mode = 1;
  start_level(3);
  set_local_side(0);
  mission_countdown = 1;
  update_mission_clock();
  EXPECT_EQ(called("send_base_messenger"), 1);
  EXPECT_EQ(mission_countdown, 0);
  calls.clear();
  update_mission_clock();
  EXPECT_EQ(called("start_base_raid(-1)"), 1);
  EXPECT_EQ(mission_countdown, 100);  // no raid could start
  mission_countdown = 0;
  mission_time_limit = 100;
  fort_lost = 1;
  update_mission_clock();
  EXPECT_EQ(mission_outcome, 1);
}

// For a running countdown the frames agree with 15 - countdown * 15 / limit in whole numbers, kept
// within 0 to 14: 333 of 1000 gives 15 - 4 = 11, and 7000 of 5000 is held at 0. A countdown of -1
// shows the last frame, even when the limit is -1 too.
TEST(Hourglass, FramesByTheShareLeft) {
  struct Case {
    std::int32_t countdown, limit;
    int frame;
  };
  const Case cases[] = {{5000, 5000, 0}, {4999, 5000, 1}, {2500, 5000, 8}, {1, 5000, 14},  {0, 5000, 14},
                        {-1, 5000, 14},  {-1, -1, 14},    {7000, 5000, 0}, {333, 1000, 11}};
  for (const Case& c : cases) EXPECT_EQ(hourglass_frame(c.countdown, c.limit), c.frame) << c.countdown;
}
