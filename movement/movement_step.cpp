#include "movement/movement_step.h"

#include "movement/unit_cells.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

void move_unit_step(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  std::int64_t cell = -1;
  const bool on_map = pixel_cell_in_map(std::int64_t(u.dest_x) + 12, std::int64_t(u.dest_y) + 12, &cell);
  const std::int32_t asking = ignored_unit;
  ignored_unit = unit;
  const bool blocked = !on_map || (is_cell_blocked(std::int32_t(cell)) && !is_cell_usable(std::int32_t(cell)));
  ignored_unit = asking;
  if (blocked) {
    if (u.move_state < 255) ++u.move_state;
    return;
  }
  u.x = u.dest_x;
  u.y = u.dest_y;
  u.move_state = 0;
  update_unit_cells(unit);
}

bool arrive_at_waypoint(int unit) {
  if (unit >= 0 && unit < unit_slots) unit_table[std::size_t(unit)].moving = 0;
  return true;
}

bool stop_short_of_occupied_goal(int) { return false; }
