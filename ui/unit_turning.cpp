/*
 * Turns a unit half round and, if wanted, sends it to the neighbouring cell it then faces.
 */
#include "ui/unit_turning.h"

#include "movement/path_requests.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

// Cells are numbered row by row, so one row down adds map_width. On a map 100 wide, cell 550 with
// facing 2 gives 550 + 100 - 1 = 649.
std::int64_t cell_in_front(std::int64_t cell, int facing) {
  const std::int64_t w = map_width;
  if (facing == 0) return cell + w;
  if (facing <= 3) return cell + w - 1;
  if (facing == 4) return cell - 1;
  if (facing <= 7) return cell - w - 1;
  if (facing == 8) return cell - w;
  if (facing <= 11) return cell - w + 1;
  if (facing == 12) return cell + 1;
  return cell + w + 1;
}

void turn_unit_around(int unit, int stay) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  int facing = u.facing + 8;
  // Facing 13 becomes 21 and wraps to 5.
  if (facing > 15) facing -= 16;
  u.facing = std::uint8_t(facing);
  if (stay != 0 || facing > 15) return;
  const std::int64_t cell = cell_in_front(u.cell, facing);
  if (!cell_in_map(cell)) return;
  path_target_cell = std::int32_t(cell);
  plan_follower_path(unit);
}
