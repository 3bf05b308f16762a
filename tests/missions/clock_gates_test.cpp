// The mission clock against the system's calendar, the fort's raid timer,
// the countdowns of levels 10, 30, 31 and 36, the gates of levels 18 and 36
// (as triggers and as a load puts them back) and the snake at a row's edge.
#include <gtest/gtest.h>

#include <climits>

#include "missions/mission_clock.h"
#include "missions/trigger_fixture.h"
#include "missions/trigger_objects.h"
#include "platform/system_info.h"
#include "resources/string_table.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/view_geometry.h"
#include "world/save_stream_after_load.h"

namespace {

// 2026-03-29 00:00:00 UTC, the night the clocks of Paris go forward.
constexpr std::int64_t spring_night = 1774742400;

class Clock : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    screen_mode = GAME_SCREEN;
    mission_countdown = -1;
    at(0);
  }
  void TearDown() override {
    plat::set_epoch_seconds_override(nullptr);
    plat::set_local_time_override(nullptr);
    WorldStep::TearDown();
  }
  void at(std::int64_t seconds) {
    now = spring_night + seconds;
    plat::set_epoch_seconds_override(&now);
  }
  void start_level(int level) {
    level_number = level;
    set_mission_time_limit(1);
  }
  std::int64_t now = 0;
};

plat::LocalTime local(int day, int hour, int minute) {
  plat::LocalTime t;
  t.year = 2026;
  t.month = 10;
  t.day = std::uint16_t(day);
  t.hour = std::uint16_t(hour);
  t.minute = std::uint16_t(minute);
  return t;
}

}  // namespace

// The wall clock going back an hour in autumn (or on in spring) is no
// jump of the mission time: the clock counts seconds since the epoch.
TEST_F(Clock, TheLocalClocksChangingHourChangesNothing) {
  const plat::LocalTime summer = local(25, 2, 59);
  plat::set_local_time_override(&summer);
  start_level(14);
  at(60);
  const plat::LocalTime winter = local(25, 2, 0);  // an hour back, a minute later
  plat::set_local_time_override(&winter);
  update_mission_clock();
  EXPECT_EQ(mission_elapsed_seconds, 60);
  EXPECT_EQ(mission_countdown, 7999);
  at(120);
  const plat::LocalTime later = local(25, 3, 1);  // two hours on the wall clock
  plat::set_local_time_override(&later);
  update_mission_clock();
  EXPECT_EQ(mission_elapsed_seconds, 120);
  EXPECT_EQ(mission_countdown, 7998);
}

// The epoch clock set back still freezes every clock for the step.
TEST_F(Clock, TheSystemClockSetBackStillFreezes) {
  start_level(14);
  at(100);
  update_mission_clock();
  at(-10);  // before the start
  update_mission_clock();
  EXPECT_EQ(mission_countdown, 7999);
  EXPECT_EQ(mission_elapsed_seconds, 100);
}

// After a raid the fort waits its limit less 138 a level of the side's
// campaign, counted in 64 bits and held to the countdown's range.
TEST_F(Clock, TheNextRaidWaitsLessAsTheCampaignGoesOn) {
  struct Case {
    std::int32_t level;
    int side;
    std::int64_t want;
  };
  const Case cases[] = {{1, 0, 5000 - 138},       {18, 0, 5000 - 138 * 18}, {19, 1, 5000 - 138},
                        {36, 1, 5000 - 138 * 18}, {INT_MAX, 0, INT32_MIN},  {INT_MIN, 1, INT32_MAX}};
  base_mode = 1;
  set_mission_time_limit(0);
  ASSERT_EQ(mission_time_limit, 5000);
  for (const Case& c : cases) {
    set_local_side(std::uint8_t(c.side));
    level_number = c.level;
    EXPECT_EQ(countdown_after_raid(), c.want) << c.level;
  }
}

// Level 10 is won a step after its countdown reached 0 and waits while it
// is -1; levels 30, 31 and 36 are won on the step it reaches 0.
TEST_F(Clock, TheCountdownsOfLevelsTenThirtyThirtyOneAndThirtySix) {
  struct Case {
    int level, countdown, steps;  // steps to the win, -1 never
  };
  const Case cases[] = {{10, 3, 4}, {10, 0, 1},   {10, -1, -1}, {30, 3, 3},
                        {31, 1, 1}, {31, -1, -1}, {36, 3, 3},   {36, 10000, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " from " + std::to_string(c.countdown));
    mission_end_code = 0;
    mission_outcome = -1;
    start_level(c.level);
    mission_countdown = c.countdown;
    int steps = -1;
    for (int i = 1; i <= 20 && steps < 0; ++i) {
      update_mission_clock();
      if (mission_end_code != 0) steps = i;
    }
    EXPECT_EQ(steps, c.steps);
    if (c.steps > 0) EXPECT_EQ(mission_outcome, 0);
  }
  start_level(36);
  EXPECT_EQ(mission_time_limit, 10000);
  EXPECT_EQ(mission_countdown, 10000);
}

// Level 18: the side gate at 3111 to 3113 is only cleared; the main gate
// opens its two rows of tiles; an enemy opens nothing. Level 36: an enemy
// at the small gate opens it and sends the waiting enemies off; the
// player's units open nothing.
TEST_F(Triggers, TheGatesOfTheLastLevels) {
  struct Case {
    const char* name;
    int level, side, x, y;  // the unit on the gate cell, 100 cells a row
    int title;              // the title of the line shown, 0 none
    bool small_open, main_open;
    std::int32_t cleared;  // a trigger cell cleared, -1 none
  };
  const Case cases[] = {
      {"18 side gate", 18, 0, 12, 31, 20974, false, false, 3112},
      {"18 main gate", 18, 0, 12, 29, 20972, false, true, 2912},
      {"18 enemy at the main gate", 18, 1, 12, 29, 0, false, false, -1},
      {"36 enemy at the small gate", 36, 1, 5, 18, 20970, true, false, 1805},
      {"36 player at the small gate", 36, 0, 5, 18, 0, false, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(100, 40);
    clear_triggers();
    message_title[0] = 0;
    level_number = c.level;
    unit_record& waiting = gen::add_unit(60, 1, 50, 35);
    waiting.ambush_wait = 1;
    waiting.task = 0;
    gen::add_unit(0, std::uint8_t(c.side), c.x, c.y);
    put(c.x, c.y, 22);
    EXPECT_FALSE(run_cell_trigger(0));
    EXPECT_STREQ(message_title, c.title ? res::find_string(c.title) : "");
    EXPECT_EQ(tile_plane[1706] == 1532 && tile_plane[1806] == 1535, c.small_open);
    EXPECT_EQ(tile_plane[3010] == 1519 && tile_plane[3114] == 1528, c.main_open);
    if (c.cleared >= 0) {
      EXPECT_EQ(trigger_plane[c.cleared], 0);
    } else {
      EXPECT_NE(trigger_plane[c.y * 100 + c.x], 0);
    }
    EXPECT_EQ(waiting.ambush_wait == 0, c.level == 36 && c.side == 1);
  }
}

// Level 18's main gate opened from inside: the party walks out through it
// without being told that it is shut.
TEST_F(Triggers, TheMainGateOpenedFromInsideLetsThePartyOutWithoutAWord) {
  gen::build_map(100, 40);
  clear_triggers();
  level_number = 18;
  const int outside = put(11, 31, 22);
  for (int x = 12; x <= 13; ++x) gen::add_trigger_cell(x, 31, outside);
  put(12, 29, 22);
  gen::add_unit(0, 0, 12, 29);
  EXPECT_FALSE(run_cell_trigger(0));
  ASSERT_EQ(tile_plane[3012], 1521);
  for (int x = 11; x <= 13; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(trigger_plane[31 * 100 + x], 0);
    message_title[0] = 0;
    gen::add_unit(0, 0, x, 31);
    run_cell_trigger(0);
    EXPECT_STREQ(message_title, "");
  }
}

// The tiles are not saved: a load puts back the passages whose trigger
// cells were cleared, and only those.
TEST_F(Triggers, ALoadReopensTheGatesThatWereOpened) {
  struct Case {
    int level;
    bool small_cleared, main_cleared;
  };
  const Case cases[] = {{18, true, false}, {18, false, true}, {36, true, true}, {36, false, false}, {17, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.small_cleared ? " small" : "") + (c.main_cleared ? " main" : ""));
    gen::build_map(100, 40);
    clear_triggers();
    level_number = c.level;
    const std::int32_t main_first = c.level == 36 ? 3111 : 2911;
    if (!c.small_cleared) put(5, 18, 22);
    if (!c.main_cleared) put(main_first % 100, main_first / 100, 22);
    run_after_load_steps(1, false, 0);
    const bool gates_level = c.level == 18 || c.level == 36;
    EXPECT_EQ(tile_plane[1706] == 1532 && tile_plane[1707] == 1533 && tile_plane[1806] == 1535,
              gates_level && c.small_cleared);
    EXPECT_EQ(tile_plane[3010] == 1519 && tile_plane[3110] == 1524 && tile_plane[3114] == 1528,
              gates_level && c.main_cleared);
  }
}

namespace {

class SnakeDrawing : public Triggers {
 protected:
  void SetUp() override {
    Triggers::SetUp();
    view_cols = 20;
    view_rows = 15;
    scroll_y = 0;
  }
  static void stand(int slot, int x, int y) {
    gen::add_unit(slot, 0, x, y);
    occupancy_plane[cell(x, y)] = std::uint8_t(slot + 1);
  }
  // One rendered frame of the trigger entry on (x, y) of the map.
  static void draw(int x, int y) {
    set_sprite_box((x - scroll_x) * 25, (y - scroll_y) * 25, 25, 25);
    draw_trigger_object(trigger_plane[cell(x, y)] - 1);
  }
};

}  // namespace

// A snake at a row's left edge has its drawing entry at the end of the row
// above; it moves while its own cell is taken, as the others do.
TEST_F(SnakeDrawing, ASnakeAtARowsLeftEdgeMovesLikeTheOthers) {
  put(0, 7, 11);
  put(9, 4, 11);
  convert_type11_triggers();
  scroll_x = W - view_cols + 1;  // the row's end one column short of the view's right edge
  const int edge = trigger_plane[cell(W - 1, 6)] - 1;
  ASSERT_GE(edge, 0);
  ASSERT_EQ(entry(edge).type, 43);
  stand(0, 0, 7);
  for (int i = 0; i < 3; ++i) draw(W - 1, 6);
  EXPECT_EQ(entry(edge).counter, 3);
  // The same as one inside a row.
  scroll_x = 0;
  const int inside = trigger_plane[cell(8, 4)] - 1;
  stand(1, 9, 4);
  for (int i = 0; i < 3; ++i) draw(8, 4);
  EXPECT_EQ(entry(inside).counter, 3);
  // Off the cell, both stop.
  occupancy_plane[cell(0, 7)] = 0;
  scroll_x = W - view_cols + 1;
  draw(W - 1, 6);
  EXPECT_EQ(entry(edge).counter, 0);
}
