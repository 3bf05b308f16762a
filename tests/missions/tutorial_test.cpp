// The tutorial's step machine: what each completed step opens up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "box_recorder.h"
#include "app/floating_windows.h"
#include "missions/tutorial_state.h"
#include "world_fixture.h"
#include "view/view_scrolling.h"

namespace {

// Drives run_tutorial_script one call at a time. A test sets tutorial_step and raises
// tutorial_step_done; the call then moves the step on, lowers the flag and applies what that step
// opens, such as a new map width, a message page or orders to the enemies. Results are read from
// the globals and from the call log through called. Step 0 is the exception: it looks at unit 0's
// position and needs no flag.
class Tutorial : public WorldStep {
 protected:
  BoxRecorder boxes;
  static constexpr int TW = 200;
  void SetUp() override {
    WorldStep::SetUp();
    calls.clear();
    // At 200 columns the map is wider than the largest width a step sets, 199, so no width is cut
    // down unless a test builds a smaller map.
    gen::build_map(TW, 40);
    tutorial_mode = 1;
    tutorial_step = 0;
    tutorial_step_done = 0;
    tutorial_map_width = 47;
    level_number = 0;
    gen::add_unit(0, 0, 2, 5);
    for (int s = 50; s <= 53; ++s) gen::add_unit(s, 1, 20 + s, 30).task = 4;
  }
  void TearDown() override {
    tutorial_mode = tutorial_step = tutorial_step_done = 0;
    WorldStep::TearDown();
  }
};

TEST_F(Tutorial, EachCompletedStepWidensTheMapAndOpensTheNextPage) {
  struct Row {
    int step, width;  // width 0: unchanged
    bool page;
  };
  const Row rows[] = {{0, 47, true},   {1, 0, true},    {2, 0, true},    {3, 50, true},   {4, 0, false},
                      {5, 0, true},    {6, 76, true},   {7, 84, false},  {8, 91, true},   {9, 122, true},
                      {10, 134, true}, {11, 0, true},   {12, 144, true}, {13, 158, true}, {14, 175, true},
                      {15, 0, false},  {16, 177, true}, {17, 182, true}, {18, 199, true}, {19, 0, false}};
  for (const Row& r : rows) {
    // Run by hand for each row, with TearDown at the end, so that call counts and enemy tasks
    // start afresh; both therefore run again around the framework's own calls.
    SetUp();
    tutorial_step = std::uint8_t(r.step);
    // No step sets 33, so finding it afterwards proves the width was left alone.
    tutorial_map_width = 33;
    tutorial_step_done = 1;
    unit_table[0].level_flag_b = 1;
    EXPECT_EQ(run_tutorial_script(), 0) << r.step;
    EXPECT_EQ(tutorial_step, r.step + 1);
    EXPECT_EQ(tutorial_step_done, 0);
    EXPECT_EQ(tutorial_map_width, r.width ? r.width : 33) << r.step;
    EXPECT_EQ(called("show_message_box(33)"), r.page ? 1 : 0) << r.step;
    EXPECT_EQ(called("open_map_panel"), 0);
    // Step 14 sends the four enemies north, 51 two columns further left;
    // step 18 clears every mark flag.
    EXPECT_EQ(unit_table[50].task, r.step == 14 ? 0 : 4);
    if (r.step == 14) {
      EXPECT_EQ(called("plan_unit_path(53)"), 1);
      // Unit 53 stands in column 20 + 53 = 73, and on row 0 the cell number equals the column.
      EXPECT_EQ(path_target_cell, 73);  // 53's column, on the top row
    }
    EXPECT_EQ(unit_table[0].level_flag_b, r.step == 18 ? 0 : 1);
    TearDown();
  }
}

TEST_F(Tutorial, TheFirstStepIsTheWalkPastColumnFour) {
  // Columns are 25 pixels wide: 124 is the last pixel of column 4, and 125 the first of column 5.
  unit_table[0].x = 124;
  EXPECT_EQ(run_tutorial_script(), 0);
  EXPECT_EQ(tutorial_step, 0);
  unit_table[0].x = 125;
  run_tutorial_script();
  EXPECT_EQ(tutorial_step, 1);
  // Without the flag a step waits; step 20 is the end, beyond it nothing.
  EXPECT_EQ(run_tutorial_script(), 0);
  EXPECT_EQ(tutorial_step, 1);
  tutorial_step = 20;
  EXPECT_EQ(run_tutorial_script(), 1);
  tutorial_step = 255;
  // Even with the flag raised, 255 must stay put; adding one would wrap the byte to 0 and restart
  // the tutorial.
  tutorial_step_done = 1;
  EXPECT_EQ(run_tutorial_script(), 0);
  EXPECT_EQ(tutorial_step, 255);
}

TEST_F(Tutorial, TheOpenMapPanelTakesTheNewWidth) {
  floating_window_record& r = floating_windows[2];
  r = floating_window_record{};
  // Any handle that isn't null marks the panel as open; nothing here uses the window itself.
  r.hwnd = reinterpret_cast<plat::Hwnd>(std::uintptr_t(0xF002));
  tutorial_step = 6;
  tutorial_step_done = 1;
  run_tutorial_script();
  EXPECT_EQ(called("open_map_panel"), 1);
  // TearDown does not reset this record, and a handle left in it would make later tests see an
  // open panel.
  floating_windows[2] = floating_window_record{};
}

TEST_F(Tutorial, WidthsStayOnTheMapAndOnlyTableUnitsMove) {
  // Step 14 asks for width 175, which this 60-column map cuts to 60.
  gen::build_map(60, 40);
  gen::add_unit(0, 0, 2, 5);
  gen::add_unit(50, 1, 10, 30);
  gen::add_unit(51, 1, 1, 30);  // two columns left of column 1: column 0
  unit_count = 52;              // 52 and 53 are not in the table
  unit_table[52].task = unit_table[53].task = 4;
  tutorial_step = 14;
  tutorial_step_done = 1;
  run_tutorial_script();
  EXPECT_EQ(tutorial_map_width, 60);
  // Column 1 - 2 would be -1; it is held at 0, which on the top row is cell 0.
  EXPECT_EQ(path_target_cell, 0);  // 51's goal, the last planned
  EXPECT_EQ(unit_table[52].task, 4);
  EXPECT_EQ(unit_table[53].task, 4);
}

}  // namespace
