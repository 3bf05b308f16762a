#include "movement/route_drawing.h"

#include "app/call_log.h"
#include "app/main_windows.h"
#include "net/network.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "view/view_renderer.h"
#include "world/unit_table.h"

std::int8_t route_unit = 0;

void draw_path_preview() { note_call("draw_path_preview"); }

namespace {

void end_route_drawing() {
  route_drawing_mode = 0;
  game_running = 1;
  redraw_game_view(1);
  plat::clip_cursor(nullptr);
}

}  // namespace

void commit_waypoint_path(int unit) {
  if (network_mode != 0 && own_machine_index != 0) {
    note_call("commit_waypoint_path", unit);
    end_route_drawing();
    return;
  }
  // A route read from elsewhere may hold any count: only 1 to 25 points
  // (the last one following the pointer) make a route.
  if (unit >= 0 && unit < unit_slots) {
    unit_record& u = unit_table[std::size_t(unit)];
    if (u.last_waypoint >= 1 && u.last_waypoint <= waypoint_slots) {
      u.waypoint_index = 0;
      u.last_waypoint = std::uint8_t(u.last_waypoint - 1);
      const waypoint& last = u.waypoints[u.last_waypoint];
      const waypoint& first = u.waypoints[u.last_waypoint >= 1 ? 1 : 0];
      u.step_x = last.x;
      u.step_y = last.y;
      u.dest_x = first.x;
      u.dest_y = first.y;
      u.action = 1;
    }
  }
  end_route_drawing();
}
