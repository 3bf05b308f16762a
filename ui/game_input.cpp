#include "ui/game_input.h"

#include "app/data_files.h"
#include "app/main_windows.h"
#include "movement/route_drawing.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/game_keys.h"
#include "ui/game_screen.h"
#include "ui/map_clicks.h"
#include "ui/pointer_cursor.h"
#include "view/drag_rectangle.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t pointer_cell = 0;
std::int32_t work_cell_x = 0;
std::int32_t work_cell_y = 0;

namespace {

// Division rounding down, so that a pointer left of or above the view
// gives a column or row before the view's first.
std::int64_t input_floor_div(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool input_pause_key(std::uint32_t key) { return key == 'P' || key == plat::VK_PAUSE || key == plat::VK_SPACE; }

void left_press(int x, int y) {
  dialog_result_flag = 0;
  if (map_input_blocked != 0 || !inside_view(x, y)) return;
  confine_cursor_to_view();
  drag_box_active = 1;
  drag_anchor_x = drag_corner_x = x;
  drag_anchor_y = drag_corner_y = y;
}

void left_release(int x, int y) {
  if (map_input_blocked != 0) {
    plat::message_beep(0);
    return;
  }
  set_pointer_cell(x, y);
  if (route_drawing_mode == 2) {
    commit_waypoint_path(route_unit);
    return;
  }
  if (route_drawing_mode == 1) {
    route_drawing_mode = 0;
    plat::clip_cursor(nullptr);
  }
  map_left_click();
}

// One point of a drawn route at route_end_cell, in cells and pixels.
void set_route_point(unit_record& u, int index) {
  waypoint& w = u.waypoints[std::size_t(index)];
  w.cell = route_end_cell;
  w.x = map_width > 0 ? (route_end_cell % map_width) * 25 : 0;
  w.y = map_width > 0 ? (route_end_cell / map_width) * 25 : 0;
}

// The first right click of an armed route starts it at the unit's cell;
// each click fixes the point that followed the pointer and adds a new one,
// until the 25th point or a click on the unit's own cell commits it.
void route_click() {
  if (route_unit < 0 || route_unit >= unit_slots) {
    route_drawing_mode = 0;
    plat::clip_cursor(nullptr);
    return;
  }
  unit_record& u = unit_table[std::size_t(route_unit)];
  if (route_drawing_mode == 1) {
    route_drawing_mode = 2;
    u.last_waypoint = 0;
    u.waypoint_index = 0;
    u.patrol_index = 0;
    u.waypoints[0].cell = u.cell;
    u.waypoints[0].x = u.x;
    u.waypoints[0].y = u.y;
    u.last_waypoint = 1;
  }
  if (u.last_waypoint >= waypoint_slots) {
    commit_waypoint_path(route_unit);
    return;
  }
  set_route_point(u, u.last_waypoint);
  if (u.last_waypoint == 0 || u.cell != pointer_cell) {
    u.last_waypoint = std::uint8_t(u.last_waypoint + 1);
    if (u.last_waypoint < waypoint_slots) set_route_point(u, u.last_waypoint);
    else commit_waypoint_path(route_unit);
    return;
  }
  u.patrol_index = 1;  // the route closes on the unit's own cell
  commit_waypoint_path(route_unit);
}

void right_release(int x, int y) {
  if (!inside_view(x, y)) return;
  set_pointer_cell(x, y);
  if (route_drawing_mode != 0) route_click();
  else map_right_click();
}

}  // namespace

void confine_cursor_to_view() {
  plat::Point origin{0, 0};
  plat::client_to_screen(main_view_window, &origin);
  const plat::Rect r{origin.x, origin.y, origin.x + view_width - 2, origin.y + view_height - 1};
  plat::clip_cursor(&r);
}

bool inside_view(int x, int y) { return x >= 0 && y >= 0 && x < view_width && y < view_height; }

bool pointer_on_map() {
  return work_cell_x >= 0 && work_cell_y >= 0 && work_cell_x < map_width && work_cell_y < map_height;
}

std::int64_t view_column(int x) {
  const std::int64_t z = view_zoom_in_use();
  return input_floor_div(std::int64_t(scroll_x) * z + x, z);
}

std::int64_t view_row(int y) {
  const std::int64_t z = view_zoom_in_use();
  return input_floor_div(std::int64_t(scroll_y) * z + y, z);
}

void set_pointer_cell(int x, int y) {
  const std::int64_t col = view_column(x), row = view_row(y);
  work_cell_x = std::int32_t(col);
  work_cell_y = std::int32_t(row);
  pointer_cell = std::int32_t(row * map_width + col);
}

void game_screen_input(std::uint32_t message, plat::WParam, plat::LParam lparam) {
  // Pausing and resuming work while the world stands still.
  if (message == plat::MSG_KEYUP && input_pause_key(last_key_code)) {
    dialog_result_flag = 0;
    game_key_command();
    return;
  }
  if (game_running != 1) return;
  const int x = plat::lparam_x(lparam), y = plat::lparam_y(lparam);
  switch (message) {
    case plat::MSG_MOUSEMOVE:
      if (inside_view(x, y)) set_pointer_cell(x, y);
      update_pointer_context(100);
      return;
    case plat::MSG_KEYDOWN:
      dialog_result_flag = 0;
      key_scroll();
      return;
    case plat::MSG_KEYUP: game_key_command(); return;
    case plat::MSG_LBUTTONDOWN: left_press(x, y); return;
    case plat::MSG_LBUTTONUP: left_release(x, y); return;
    case plat::MSG_RBUTTONDOWN: dialog_result_flag = 0; return;
    case plat::MSG_RBUTTONUP: right_release(x, y); return;
    default: return;
  }
}
