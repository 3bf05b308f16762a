/*
 * Judges a guard's arrival by comparing his cell with his target cell and, once he has halted, by
 * who occupies the target.
 */
#include "combat/patrol_points.h"

#include <cstdlib>

#include "world/map_planes.h"
#include "world/unit_table.h"

bool patrol_point_reached(int slot) {
  if (slot < 0 || slot >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(slot)];
  if (u.cell == u.target_cell) return true;
  if (u.moving != 0 || occupancy_plane == nullptr || map_width <= 0) return false;
  if (!cell_in_map(u.target_cell) || !cell_in_map(u.cell)) return false;
  // The plane holds slot + 1, so an empty goal gives -1 and does not count as reached.
  const int holder = occupancy_plane[u.target_cell] - 1;
  if (holder < 0 || holder == slot) return false;
  const std::int32_t dx = std::abs(u.cell % map_width - u.target_cell % map_width);
  const std::int32_t dy = std::abs(u.cell / map_width - u.target_cell / map_width);
  return dx <= 2 && dy <= 2;
}
