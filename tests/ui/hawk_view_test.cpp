// The hawk views on level 3: their windows and buttons, the area round the
// followed unit, the cell under the pointer, the clicks that act on the
// map, the steps through the party and the refresh on every third tick.
#include "panels_fixture.h"

#include "app/control_state.h"
#include "app/control_table.h"
#include "frontend/party_selection.h"
#include "tools/levels/map_builder.h"
#include "ui/game_input.h"
#include "ui/game_screen.h"
#include "ui/hawk_view.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "view/closeup_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class Hawk : public PanelsProgram {
 protected:
  static void open_view(int n, int unit) {
    if (window_exists(11 + n)) close_floating_window(11 + n, 1);
    window_positions[std::size_t(11 + n)] = {100 + 10 * n, 100};
    open_hawk_window(n, unit);
    ASSERT_TRUE(window_exists(11 + n));
  }
  static void press_button(int n, int id) {
    const control_record& c = control_at(find_control(11 + n, id));
    click_in(11 + n, c.x + 5, c.y + 5);
  }
};

TEST_F(Hawk, ViewsZeroToSevenInWindowsElevenToEighteen) {
  open_view(0, 1);
  EXPECT_STREQ(floating_windows[11].title.data(), "Faucon");
  EXPECT_EQ(window_open_flags[11], 1);
  // The buttons in the band right of the close-up (the first one's y of 0
  // takes the row of the caption button made before it, as the control
  // layer places a 0).
  for (int id = 1; id <= 3; ++id) {
    const control_record& c = control_at(find_control(11, id));
    EXPECT_EQ(c.x, 125);
    if (id > 1) {
      EXPECT_EQ(c.y - caption_height, 35 * (id - 1));
    }
    EXPECT_EQ(c.colour, 2 * (id - 1));
  }
  open_view(7, 2);
  EXPECT_TRUE(window_exists(18));
  open_hawk_window(8, 2);
  open_hawk_window(-1, 2);
  EXPECT_FALSE(window_exists(19));
  close_floating_window(11, 1);
  EXPECT_EQ(window_open_flags[11], 0);
}

TEST_F(Hawk, TheAreaStaysOneCellInsideTheMap) {
  struct Case {
    int column, origin;
  } cases[] = {{0, 1}, {1, 1}, {3, 1}, {4, 2}, {10, 8}, {34, 32}, {35, 34}, {36, 34}, {39, 34}};
  ASSERT_EQ(map_width, 40);
  unit_record& u = unit_table[1];
  open_view(0, 1);
  for (const Case& c : cases) {
    u.cell = 10 * map_width + c.column;
    current_closeup = 0;
    render_hawk_view();
    EXPECT_EQ(closeup_left[0], c.origin) << c.column;
    EXPECT_EQ(closeup_top[0], 8);
  }
}

TEST_F(Hawk, TheCellUnderThePointerLiesBelowTheCaptionBand) {
  open_view(0, 1);
  closeup_left[0] = 10;
  closeup_top[0] = 5;
  current_closeup = 0;
  struct Case {
    int x, y;
    std::int64_t cell;
  } cases[] = {
      {0, 17, -1},              // the caption band
      {0, 18, 5 * 40 + 10},     // the first cell
      {124, 142, 9 * 40 + 14},  // the last pixel of the area
      {0, 143, -1},             // below it: the hint line
      {125, 50, -1},            // the buttons
      {30, 18 + 60, (5 + 2) * 40 + 11},
      {-1, 40, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(hawk_cell_at(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(Hawk, AClickInTheViewOrdersAsInTheMainView) {
  open_view(0, 0);
  current_closeup = 0;
  render_hawk_view();
  select_unit(0);
  ASSERT_EQ(unit_table[0].selected, 1);
  // An empty cell two columns right of the area's first.
  const std::int64_t cell = std::int64_t(closeup_top[0] + 1) * map_width + closeup_left[0] + 2;
  ASSERT_EQ(occupancy_plane[cell], 0);
  click_in(11, 2 * 25 + 12, caption_height + 25 + 12);
  EXPECT_EQ(pointer_cell, cell);
  EXPECT_EQ(unit_table[0].target_cell, cell);
  EXPECT_GE(called("update_pointer_context(11)"), 1);
}

TEST_F(Hawk, NextPreviousAndDanger) {
  // The world stands (its steps would move the members' tasks and marks);
  // the buttons still work, only a pause stops them.
  game_running = 0;
  // Members 0 to 3; 2 is inside a building and 3 a joiner yet to join.
  unit_table[2].inside_state = 1;
  unit_table[3].task = 53;
  open_view(0, 0);
  press_button(0, 1);
  EXPECT_EQ(closeup_unit[0], 1);
  press_button(0, 1);
  EXPECT_EQ(closeup_unit[0], 0);  // past the last: round to the first
  press_button(0, 2);
  EXPECT_EQ(closeup_unit[0], 1);
  // A single candidate: the same unit again.
  unit_table[0].status = 1;
  press_button(0, 1);
  EXPECT_EQ(closeup_unit[0], 1);
  unit_table[0].status = 0;
  // Danger: a provoked member, found below the current one too, loses its mark.
  unit_table[3].alert = 2;
  unit_table[0].alert = 0;
  open_view(0, 1);
  press_button(0, 3);
  EXPECT_EQ(closeup_unit[0], 3);
  EXPECT_EQ(unit_table[3].alert, 0);
  unit_table[0].alert = 2;
  press_button(0, 3);
  EXPECT_EQ(closeup_unit[0], 0);
  press_button(0, 3);  // nobody left in danger
  EXPECT_EQ(closeup_unit[0], 0);
  // The searches stop at the table's end whatever people_count says.
  people_count = 151;
  closeup_unit[0] = 149;
  press_button(0, 1);
  press_button(0, 2);
  press_button(0, 3);
  people_count = 60;
  // While paused the buttons do nothing.
  closeup_unit[0] = 1;
  game_paused = 1;
  press_button(0, 1);
  EXPECT_EQ(closeup_unit[0], 1);
  game_paused = 0;
  game_running = 1;
}

TEST_F(Hawk, EveryThirdTickAndNothingBeforeThePlay) {
  open_view(0, 1);
  game_running = 1;
  current_closeup = 0;
  hawk_tick_count[0] = 0;
  std::vector<int> counts;
  for (int i = 0; i < 6; ++i) {
    hawk_window_tick();
    counts.push_back(hawk_tick_count[0]);
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2, 0}));
  game_running = 0;
  hawk_window_tick();
  EXPECT_EQ(hawk_tick_count[0], 0);
  game_running = 1;
  // Before play has begun once a view draws nothing.
  close_floating_window(11, 1);
  play_begun = 0;
  open_view(0, 1);
  EXPECT_EQ(pixel(11, 60, 60), 0);
  play_begun = 1;
  redraw_floating_window(11, 1);
  EXPECT_NE(pixel(11, 60, 60), 0);
}

}  // namespace
