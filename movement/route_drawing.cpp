#include "movement/route_drawing.h"

#include <algorithm>
#include <vector>

#include "app/call_log.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "movement/path_planner.h"
#include "movement/player_orders.h"
#include "movement/unit_stepping.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "ui/game_input.h"
#include "ui/game_screen.h"
#include "ui/selection.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t route_unit = 0;

namespace {

constexpr std::uint16_t route_destination_changed = 0x1000;
constexpr int last_route_point = waypoint_slots - 1;

bool route_network_slave() { return network_mode != 0 && own_machine_index != 0; }

std::int64_t route_floor_div(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Starts the unit along its drawn route: the point that followed the
// pointer is dropped, the goal is the new last point, the first leg leads
// to waypoint 1. A count outside 1 to 25 (a record read from elsewhere)
// starts nothing.
void start_drawn_route(int unit) {
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.last_waypoint < 1 || u.last_waypoint > waypoint_slots) return;
  u.waypoint_index = 0;
  u.last_waypoint = std::uint8_t(u.last_waypoint - 1);
  // The player sets no waits on a drawn route; an old route's stay behind.
  for (int i = 0; i <= u.last_waypoint; ++i) u.waypoints[std::size_t(i)].wait = 0;
  const waypoint& last = u.waypoints[u.last_waypoint];
  const waypoint& first = u.waypoints[u.last_waypoint >= 1 ? 1 : 0];
  u.step_x = last.x;
  u.step_y = last.y;
  u.dest_x = first.x;
  u.dest_y = first.y;
  u.action = 1;
  note_drawn_route(unit);
}

void end_route_drawing() {
  route_drawing_mode = 0;
  game_running = 1;
  redraw_game_view(1);
  plat::clip_cursor(nullptr);
}

void put_word(std::vector<std::uint8_t>& m, int value) {
  m.push_back(std::uint8_t(value));
  m.push_back(std::uint8_t(std::uint32_t(value) >> 8));
}

// The waypoints the message carries for a count: 0 to count, but never
// more than the 25 a unit holds (at the 24th click the count is 25).
int carried_points(int count) { return std::min(count, last_route_point) + 1; }

// The route as it stands goes to the master.
void send_route(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  const int count = std::min<int>(u.last_waypoint, waypoint_slots);
  std::vector<std::uint8_t> m;
  put_word(m, unit);
  put_word(m, count);
  put_word(m, u.patrol_index);
  for (int i = 0; i < carried_points(count); ++i) {
    const waypoint& w = u.waypoints[std::size_t(i)];
    put_word(m, w.cell & 0xFFFF);
    put_word(m, w.y);
    put_word(m, w.x);
  }
  send_game_message(169, DEST_MASTER, m.data(), std::uint32_t(m.size()));
}

// The centre of a cell given by a waypoint's pixel position, in view pixels.
struct view_point {
  std::int64_t col, row;
  int x, y;  // the cell's centre in the view
};

view_point point_of(const waypoint& w) {
  view_point p;
  p.col = route_floor_div(w.x, 25);
  p.row = route_floor_div(w.y, 25);
  p.x = int(std::clamp<std::int64_t>((p.col - scroll_x) * 25 + 12, -(1 << 20), 1 << 20));
  p.y = int(std::clamp<std::int64_t>((p.row - scroll_y) * 25 + 12, -(1 << 20), 1 << 20));
  return p;
}

bool cell_shown(const view_point& p) {
  return p.col >= scroll_x && p.row >= scroll_y && p.col < std::int64_t(scroll_x) + view_cols &&
         p.row < std::int64_t(scroll_y) + view_rows;
}

// The marker of a point when its cell's corner lies in the view.
void draw_marker(const view_point& p, int frame) {
  const int x = p.x - 12, y = p.y - 12;
  if (x < 0 || y < 0 || x >= view_width || y >= view_height) return;
  target_back_buffer();
  sprite_x = x;
  sprite_y = y;
  sprite_frame = frame;
  blit_route_marker(sprite_strip(waypoint_sprites.data(), waypoint_sprites.size()));
}

// A dotted line: every other point of the walk from one centre to the
// next, inside the view.
void dotted_line(const view_point& from, const view_point& to) {
  struct walk {
    int n = 0;
  } w;
  plat::line_dda(
      from.x, from.y, to.x, to.y,
      [](int x, int y, void* user) {
        walk& state = *static_cast<walk*>(user);
        if (state.n++ % 2 == 0 && x >= 0 && y >= 0 && x < view_width && y < view_height) put_route_dot(x, y);
      },
      &w);
}

void draw_route(const unit_record& u) {
  const int last = std::min<int>(u.last_waypoint, last_route_point);
  view_point previous = point_of(u.waypoints[0]);
  for (int i = 1; i < last; ++i) {
    const view_point p = point_of(u.waypoints[std::size_t(i)]);
    if (!cell_shown(p)) continue;
    dotted_line(previous, p);
    draw_marker(p, 0);
    previous = p;
  }
  if (last >= 1) {
    const view_point p = point_of(u.waypoints[std::size_t(last)]);
    dotted_line(previous, p);
    draw_marker(p, 1);
  }
}

}  // namespace

void clip_cursor_to_view() {
  route_drawing_mode = 1;
  route_unit = selected_unit;
  confine_cursor_to_view();
}

int trace_route_leg() {
  if (route_unit < 0 || route_unit >= unit_slots) return 1;
  unit_record& u = unit_table[std::size_t(route_unit)];
  const std::int32_t x = u.x, y = u.y;
  const std::uint8_t facing = u.facing;
  std::int64_t start = -1;
  if (pixel_cell_in_map(std::int64_t(x) + 12, std::int64_t(y) + 12, &start)) probe_cell = std::int32_t(start);
  set_move_speed(route_unit);
  const int result = simulate_straight_walk(route_unit, false);
  u.x = x;
  u.y = y;
  u.facing = facing;
  return result;
}

void draw_path_preview() {
  note_call("draw_path_preview");
  // Drawn at once: the tick holds the redraw gate while the route is drawn.
  redraw_game_view_now(0);
  if (route_unit < 0 || route_unit >= unit_slots || !back_buffers_ready()) return;
  if (screen_mode != GAME_SCREEN || silent_world_update == 1) return;
  draw_route(unit_table[std::size_t(route_unit)]);
  present_game_view(true);
}

void commit_waypoint_path(int unit) {
  if (route_network_slave()) {
    if (unit >= 0 && unit < unit_slots) send_route(unit);
  } else if (unit >= 0 && unit < unit_slots) {
    start_drawn_route(unit);
  }
  end_route_drawing();
}

bool apply_remote_route(const std::uint8_t* payload, std::uint32_t length, int sender) {
  word_slot_reader r(payload, length);
  if (!r.has(3) || sender < 0 || sender > 3 || map_width <= 0) return false;
  const int unit = r.word(0), count = r.word(1), loop = r.word(2);
  if (count < 1 || count > waypoint_slots) return false;
  const int points = carried_points(count);
  if (!r.has(3 + 3 * std::uint32_t(points))) return false;
  if (unit >= std::clamp(people_count, 0, unit_slots)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  const int player = machine_table[std::size_t(sender)].slot;
  if (u.status != 0 || player > 3 || u.owner != player) return false;
  std::vector<waypoint> route(std::size_t(points), waypoint{});
  for (int i = 0; i < points; ++i) {
    waypoint& w = route[std::size_t(i)];
    const std::uint16_t sent_cell = r.word(3 + 3 * std::uint32_t(i));
    w.y = r.word(4 + 3 * std::uint32_t(i));
    w.x = r.word(5 + 3 * std::uint32_t(i));
    std::int64_t under = -1;
    if (!pixel_cell_in_map(std::int64_t(w.x) + 12, std::int64_t(w.y) + 12, &under)) return false;
    if ((under & 0xFFFF) != sent_cell) return false;
    w.cell = std::int32_t(under);
  }
  for (int i = 0; i < points; ++i) {
    waypoint& w = u.waypoints[std::size_t(i)];
    w.cell = route[std::size_t(i)].cell;
    w.x = route[std::size_t(i)].x;
    w.y = route[std::size_t(i)].y;
  }
  u.last_waypoint = std::uint8_t(count);
  u.patrol_index = std::uint8_t(loop);
  start_drawn_route(unit);
  u.change_bits = std::uint16_t(u.change_bits | route_destination_changed);
  // The commit's redraw; its route mode, running world and cursor clip are
  // the drawing machine's own: the master's pause and its own route drawing
  // stay as they are (the pause is every machine's, through its messages).
  redraw_game_view(1);
  return true;
}
