// The powder charge, the lit fuse's countdown by level, the kills and the
// burnt building.
#include <gtest/gtest.h>

#include <string>

#include "app/call_log.h"
#include "box_recorder.h"
#include "missions/demolition.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "sound/sound_effects.h"
#include "world_fixture.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_scrolling.h"
#include "world/save_stream_after_load.h"

namespace {

class Demolition : public WorldStep {
 protected:
  BoxRecorder boxes;
  void SetUp() override {
    WorldStep::SetUp();
    level_number = 5;
    view_cols = 10;
    view_rows = 10;
    scroll_x = scroll_y = 0;
    game_paused = 0;
    last_fx_request = nullptr;
    // A hut of region 3 at (5..7, 5..7) holding the charge.
    gen::fill_tiles(5, 5, 7, 7, 434);
    gen::fill_region(5, 5, 7, 7, 3);
    gen::set_item(6, 6, 41);
    find_powder_charge();
    calls.clear();
    tutorial_step_done = 0;
    // The hero and an enemy far off: the mission goes on after the kills.
    gen::add_unit(0, 0, 30, 25);
    gen::add_unit(9, 1, 35, 25);
  }
  void TearDown() override {
    demolition_countdown = 201;
    demolition_building = 0;
    powder_charge_cell = -1;
    tutorial_mode = tutorial_step = tutorial_step_done = 0;
    WorldStep::TearDown();
  }
  // A unit standing on (x, y), as the world step marks it there.
  static unit_record& person(int slot, int side, int x, int y) {
    unit_record& u = gen::add_unit(slot, side, x, y);
    occupancy_plane[u.cell] = std::uint8_t(slot + 1);
    return u;
  }
  // Runs the event until the countdown shows n (after the step).
  void run_to(int n) {
    for (int i = 0; i < 400 && demolition_countdown != n; ++i) run_demolition_event();
  }
};

TEST_F(Demolition, TheChargeMustLieInABuilding) {
  EXPECT_EQ(powder_charge_cell, cell(6, 6));
  EXPECT_EQ(demolition_building, 3);
  EXPECT_EQ(level_event_code, 54);
  EXPECT_EQ(demolition_countdown, 201);
  struct Case {
    int x, y, item;
    std::int32_t cell;
    int region;
  };
  const Case cases[] = {{20, 20, 41, -1, 0}, {6, 6, 169, -1, 0}};  // outdoors; the wrong item
  for (const Case& c : cases) {
    gen::set_item(6, 6, 0);
    gen::set_item(c.x, c.y, std::uint16_t(c.item));
    find_powder_charge();
    EXPECT_EQ(powder_charge_cell, c.cell);
    EXPECT_EQ(demolition_building, c.region);
    gen::set_item(c.x, c.y, 0);
  }
  // Two charges: the first in cell order.
  gen::fill_region(10, 2, 10, 2, 4);
  gen::set_item(10, 2, 41);
  gen::set_item(6, 6, 41);
  find_powder_charge();
  EXPECT_EQ(powder_charge_cell, cell(10, 2));
  EXPECT_EQ(demolition_building, 4);
}

TEST_F(Demolition, ArmingTwiceChangesNothing) {
  arm_level_demolition();
  EXPECT_EQ(demolition_countdown, 200);
  run_demolition_event();
  arm_level_demolition();
  EXPECT_EQ(demolition_countdown, 199);
}

TEST_F(Demolition, AHutOnAnOrdinaryLevelEndsTheMissionAsWon) {
  person(1, 1, 6, 5);
  person(2, 1, 5, 7).status = 3;  // out of the campaign: survives
  person(3, 0, 15, 15);
  arm_level_demolition();
  run_demolition_event();
  EXPECT_EQ(called("show_message_box(10)"), 1);  // the warning, as text without its wave
  run_to(18);
  EXPECT_STREQ(last_fx_request, "FX_EXPL2.WAV");
  EXPECT_EQ(unit_table[1].status, 0);
  run_demolition_event();  // 17: the first frame, the kills in view
  EXPECT_NE(unit_table[1].status, 0);
  EXPECT_EQ(unit_table[2].status, 3);
  EXPECT_EQ(unit_table[3].status, 0);
  EXPECT_EQ(height_plane[cell(5, 5)], -10);
  EXPECT_EQ(height_plane[cell(4, 4)], 0);
  run_to(0);
  EXPECT_EQ(mission_end_code, 1);
  EXPECT_EQ(mission_outcome, 0);
  EXPECT_EQ(demolition_countdown, 18);
  // While ending, the event does nothing more.
  run_demolition_event();
  EXPECT_EQ(demolition_countdown, 18);
}

TEST_F(Demolition, TheDeadlyHutsOfTheTutorialAndLevelsFourAndNine) {
  struct Case {
    int level;
    bool warning;
  };
  for (const Case c : {Case{0, true}, Case{4, false}, Case{9, true}}) {
    SetUp();
    level_number = c.level;
    tutorial_mode = c.level == 0 ? 1 : 0;
    tutorial_step = 10;
    scroll_x = 30;  // the hut is out of view: no frames, but the kills happen
    person(1, 1, 6, 6);
    arm_level_demolition();
    run_demolition_event();
    EXPECT_EQ(called("show_message_box(10)"), c.warning ? 1 : 0) << c.level;
    run_to(1);
    EXPECT_EQ(unit_table[1].status, 0);
    EXPECT_EQ(height_plane[cell(6, 6)], 0);
    run_demolition_event();
    EXPECT_NE(unit_table[1].status, 0) << c.level;
    EXPECT_EQ(demolition_countdown, 5);
    EXPECT_EQ(mission_end_code, 0);
    EXPECT_EQ(tutorial_step_done, c.level == 0 ? 1 : 0);
    // Whoever walks in later dies within six steps.
    person(4, 1, 7, 7);
    for (int i = 0; i < 6; ++i) run_demolition_event();
    EXPECT_NE(unit_table[4].status, 0) << c.level;
  }
}

TEST_F(Demolition, TheBurningHutOfLevelTwentyFour) {
  level_number = 24;
  level_event_code = 0;
  person(1, 1, 6, 6);
  arm_level_demolition();
  EXPECT_EQ(level_event_code, 54);
  run_to(18);
  EXPECT_STREQ(last_fx_request, "FX_EXPL2.WAV");
  run_demolition_event();
  EXPECT_NE(unit_table[1].status, 0);  // in view: at once
  run_to(1);
  person(4, 1, 7, 7);  // walks in after the explosion
  run_demolition_event();
  EXPECT_NE(unit_table[4].status, 0);  // at 0, over the whole map
  EXPECT_EQ(demolition_countdown, 4);  // and again every five steps
  EXPECT_EQ(mission_end_code, 0);
}

TEST_F(Demolition, TheFortOfLevelTwentyTwoNeedsNoCharge) {
  gen::build_map(60, 60);
  find_powder_charge();
  level_number = 22;
  level_event_code = 0;
  person(1, 1, 40, 40);
  person(2, 0, 36, 40);
  arm_level_demolition();
  EXPECT_EQ(level_event_code, 54);
  run_to(15);
  EXPECT_EQ(unit_table[1].status, 0);
  run_demolition_event();  // 14
  EXPECT_STREQ(last_fx_request, "FX_EXPL2.WAV");
  EXPECT_NE(unit_table[1].status, 0);
  EXPECT_EQ(unit_table[2].status, 0);
  run_to(0);
  run_demolition_event();
  EXPECT_EQ(demolition_countdown, 255);
  run_demolition_event();
  EXPECT_EQ(demolition_countdown, 255);  // the event has stopped
  EXPECT_EQ(mission_end_code, 0);
}

TEST_F(Demolition, NothingWhilePausedUnderGroundOrWithoutABuilding) {
  arm_level_demolition();
  game_paused = 1;
  run_demolition_event();
  game_paused = 0;
  underground = 1;
  run_demolition_event();
  underground = 0;
  EXPECT_EQ(demolition_countdown, 200);
  // A lit fuse without a charge's building kills nobody (not those outdoors).
  gen::set_item(6, 6, 0);
  find_powder_charge();
  person(1, 0, 20, 20);
  arm_level_demolition();
  run_to(0);
  EXPECT_EQ(unit_table[1].status, 0);
  EXPECT_EQ(height_plane[cell(20, 20)], 0);
}

TEST_F(Demolition, BadCellsAndTilesKillAndDrawNothing) {
  person(1, 0, 20, 20);
  occupancy_plane[cell(6, 6)] = 200;  // names no unit of the table
  tile_plane[cell(5, 5)] = 400;       // below the floor sheet
  tile_plane[cell(7, 7)] = 700;       // beyond it
  arm_level_demolition();
  run_to(0);
  EXPECT_EQ(unit_table[1].status, 0);
  EXPECT_EQ(height_plane[cell(5, 5)], -10);
}

TEST_F(Demolition, ALoadPutsTheChargesBuildingAndTheTutorialsColumnsBack) {
  struct Case {
    std::int32_t charge, width;
    int region, want_width;
  };
  const Case cases[] = {{cell(6, 6), 47, 3, 40}, {-7, -5, 0, 1}, {1000000, 1000000, 0, 40}, {cell(1, 1), 20, 0, 20}};
  tutorial_mode = 1;  // the columns count in the tutorial only
  for (const Case& c : cases) {
    powder_charge_cell = c.charge;
    tutorial_map_width = c.width;
    run_after_load_steps(0, false, 0);
    EXPECT_EQ(demolition_building, c.region) << c.charge;
    EXPECT_EQ(tutorial_map_width, c.want_width) << c.width;
  }
  tutorial_map_width = 47;
}

TEST_F(Demolition, ASavedChargeCellGivesItsBuildingBack) {
  for (const std::int32_t bad : {-7, 1000000}) {
    powder_charge_cell = bad;
    restore_charge_region();
    EXPECT_EQ(powder_charge_cell, -1);
    EXPECT_EQ(demolition_building, 0);
  }
  powder_charge_cell = cell(6, 6);
  restore_charge_region();
  EXPECT_EQ(demolition_building, 3);
}

}  // namespace
