// The input handler: the pointer's cell, the keys that reach the keyboard
// commands, the press that starts a drag box, the blocked map, and route
// drawing with the right button.
#include "orders_fixture.h"
#include "ui/pause_view.h"

namespace {

using Input = Orders;

TEST_F(Input, PointerCellFollowsZoomAndScroll) {
  struct {
    int zoom, scroll_x, scroll_y, x, y, col, row;
  } cases[] = {
      {50, 10, 0, 120, 0, 12, 0},  {25, 0, 0, 24, 24, 0, 0},       {25, 0, 0, 25, 49, 1, 1},
      {100, 3, 2, 250, 199, 5, 3}, {25, 20, 15, 399, 299, 35, 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    view_zoom = c.zoom;
    scroll_x = c.scroll_x;
    scroll_y = c.scroll_y;
    calls.clear();
    send(plat::MSG_MOUSEMOVE, c.x, c.y);
    EXPECT_EQ(work_cell_x, c.col);
    EXPECT_EQ(work_cell_y, c.row);
    EXPECT_EQ(pointer_cell, cell(c.col, c.row));
    EXPECT_EQ(called("update_pointer_context(100)"), 1);
  }
  // Outside the view the cell stays; the pointer context still runs.
  calls.clear();
  send(plat::MSG_MOUSEMOVE, 400, 10);
  EXPECT_EQ(pointer_cell, cell(35, 26));
  EXPECT_EQ(called("update_pointer_context(100)"), 1);
}

TEST_F(Input, OnlyThePauseKeysPassWhileTheWorldStands) {
  struct {
    std::uint32_t message, code;
    int running;
    int commands;
  } cases[] = {
      {plat::MSG_KEYUP, 'P', 0, 1},   {plat::MSG_KEYUP, plat::VK_PAUSE, 0, 1}, {plat::MSG_KEYUP, plat::VK_SPACE, 0, 1},
      {plat::MSG_KEYUP, 'M', 0, 0},   {plat::MSG_KEYDOWN, 'P', 0, 0},          {plat::MSG_KEYUP, 'M', 1, 1},
      {plat::MSG_KEYDOWN, 'M', 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    game_running = c.running;
    // Each pause key pauses: a resume would draw the frame this map lacks.
    game_paused = 0;
    view_live = 1;
    dialog_result_flag = 1;
    calls.clear();
    key(c.message, c.code);
    EXPECT_EQ(called("game_key_command(" + std::to_string(c.code) + ")"), c.commands);
    // The pause keys' release and a key press in play clear the file-dialog flag.
    const bool pause = c.message == plat::MSG_KEYUP && c.code != 'M';
    const bool cleared = pause || (c.running != 0 && c.message == plat::MSG_KEYDOWN);
    EXPECT_EQ(dialog_result_flag, cleared ? 0 : 1);
  }
  // Nor does the mouse act while the world stands.
  game_running = 0;
  gen::add_unit(0, 0, 2, 2);
  click_cell(2, 2);
  EXPECT_EQ(unit_table[0].selected, 0);
  EXPECT_EQ(drag_box_active, 0);
}

TEST_F(Input, ALeftPressInTheViewStartsTheBoxAndHoldsThePointerInTheView) {
  send(plat::MSG_LBUTTONDOWN, 120, 80, plat::MK_LBUTTON);
  EXPECT_EQ(drag_box_active, 1);
  EXPECT_EQ(drag_anchor_x, 120);
  EXPECT_EQ(drag_anchor_y, 80);
  EXPECT_EQ(drag_corner_x, 120);
  EXPECT_EQ(drag_corner_y, 80);
  plat::Point origin{0, 0};
  plat::client_to_screen(main_view_window, &origin);
  plat::set_cursor_pos(5000, 5000);
  plat::Point p{};
  plat::get_cursor_pos(&p);
  EXPECT_EQ(p.x, origin.x + view_width - 3);  // the clip ends at width - 2
  EXPECT_EQ(p.y, origin.y + view_height - 2);
  send(plat::MSG_LBUTTONUP, 120, 80);
  EXPECT_EQ(drag_box_active, 0);
  plat::set_cursor_pos(5000, 5000);
  plat::get_cursor_pos(&p);
  EXPECT_GT(p.x, origin.x + view_width);  // freed

  // Outside the view, or with the map blocked, nothing starts.
  send(plat::MSG_LBUTTONDOWN, 400, 80, plat::MK_LBUTTON);
  EXPECT_EQ(drag_box_active, 0);
  map_input_blocked = 1;
  send(plat::MSG_LBUTTONDOWN, 120, 80, plat::MK_LBUTTON);
  EXPECT_EQ(drag_box_active, 0);
}

TEST_F(Input, ABlockedMapBeepsOnceAndChangesNothing) {
  unit_record& a = gen::add_unit(0, 0, 2, 2);
  gen::add_unit(1, 0, 3, 2);
  a.selected = 1;
  selected_unit = 0;
  map_input_blocked = 1;
  const unsigned beeps = plat::message_beep_count();
  click_cell(3, 2);  // another unit
  click_cell(9, 9);  // an empty cell
  EXPECT_EQ(plat::message_beep_count(), beeps + 2);
  EXPECT_EQ(selected_unit, 0);
  EXPECT_EQ(a.selected, 1);
  EXPECT_EQ(unit_table[1].selected, 0);
  EXPECT_EQ(a.moving, 0);
  EXPECT_EQ(called("plan_path_from_position(0)"), 0);
}

TEST_F(Input, RightReleasesOutsideTheViewDoNothing) {
  unit_record& a = gen::add_unit(0, 0, 2, 2);
  a.selected = 1;
  a.facing = 0;
  right_click(450, 40);  // right of the view: column 18 exists on the map
  EXPECT_EQ(a.facing, 0);
  EXPECT_EQ(called("reveal_around_unit(0)"), 0);
}

class Route : public Orders {
 protected:
  void SetUp() override {
    Orders::SetUp();
    unit_record& u = gen::add_unit(3, 0, 2, 2);
    u.selected = 1;
    route_unit = 3;
    route_drawing_mode = 1;
  }
  // A right click with the pointer context's end cell on the clicked cell.
  void route_click(int x, int y) {
    send(plat::MSG_MOUSEMOVE, mid(x), mid(y));
    right_click_cell(x, y);
  }
  unit_record& u = unit_table[3];
};

TEST_F(Route, TheFirstClickStartsAtTheUnitsCell) {
  route_click(6, 2);
  EXPECT_EQ(route_drawing_mode, 2);
  EXPECT_EQ(u.waypoints[0].cell, cell(2, 2));
  EXPECT_EQ(u.waypoints[0].x, 50);
  EXPECT_EQ(u.waypoints[0].y, 50);
  EXPECT_EQ(u.waypoints[1].cell, cell(6, 2));
  EXPECT_EQ(u.waypoints[1].x, 150);
  EXPECT_EQ(u.waypoints[2].cell, cell(6, 2));  // the point that follows the pointer
  EXPECT_EQ(u.last_waypoint, 2);
  EXPECT_EQ(u.patrol_index, 0);
}

TEST_F(Route, TheTwentyFourthClickCommits) {
  for (int i = 0; i < 23; ++i) route_click(4 + i % 10, 3 + i / 10);
  EXPECT_EQ(route_drawing_mode, 2);
  EXPECT_EQ(u.last_waypoint, 24);
  route_click(14, 9);
  EXPECT_EQ(route_drawing_mode, 0);
  EXPECT_EQ(game_running, 1);
  EXPECT_EQ(u.last_waypoint, 24);  // 25, less the pointer's point
  EXPECT_EQ(u.waypoints[24].cell, cell(14, 9));
  EXPECT_EQ(u.step_x, 14 * 25);
  EXPECT_EQ(u.dest_x, u.waypoints[1].x);
  EXPECT_EQ(u.action, 1);
}

TEST_F(Route, AClickOnTheUnitsOwnCellClosesTheRoute) {
  route_click(6, 2);
  route_click(6, 6);
  route_click(2, 2);
  EXPECT_EQ(u.patrol_index, 1);
  EXPECT_EQ(route_drawing_mode, 0);
  // The walk ends on the last point before the unit's cell and loops.
  EXPECT_EQ(u.last_waypoint, 2);
  EXPECT_EQ(u.waypoints[2].cell, cell(6, 6));
  EXPECT_EQ(u.step_y, 150);
}

TEST_F(Route, ALeftReleaseCommitsOrDisarms) {
  route_click(6, 2);
  calls.clear();
  click_cell(9, 9);
  EXPECT_EQ(route_drawing_mode, 0);
  EXPECT_EQ(u.last_waypoint, 1);
  EXPECT_EQ(u.step_x, 150);
  EXPECT_EQ(called("plan_path_from_position(3)"), 0);  // only the commit

  // Armed but not drawing: the release disarms and is a click.
  route_drawing_mode = 1;
  click_cell(9, 9);
  EXPECT_EQ(route_drawing_mode, 0);
  EXPECT_EQ(called("plan_path_from_position(3)"), 1);
}

TEST_F(Route, AHostileRouteStaysInsideTheWaypoints) {
  for (std::uint8_t last : {std::uint8_t(25), std::uint8_t(200), std::uint8_t(255)}) {
    SCOPED_TRACE(int(last));
    route_drawing_mode = 2;
    u.last_waypoint = last;
    route_click(6, 2);
    EXPECT_EQ(route_drawing_mode, 0);
  }
  // A route unit that is not a unit slot ends the drawing.
  route_unit = -5;
  route_drawing_mode = 2;
  route_click(6, 2);
  EXPECT_EQ(route_drawing_mode, 0);
}

}  // namespace
