/*
 * Moves a unit at once to the first free cell among the 24 neighbour offsets round it, with
 * ring_cell_free judging each candidate.
 */
#include "combat/free_ring_cell.h"

#include "combat/barricade.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "view/unit_drawing.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

bool ring_cell_free(std::int64_t x, std::int64_t y) {
  // The outermost cells are refused: a map 200 wide allows columns 1 to 198.
  if (x < 1 || y < 1 || x > map_width - 2 || y > map_height - 2) return false;
  const std::int64_t cell = y * map_width + x;
  if (!cell_in_map(cell)) return false;
  return occupancy_plane[cell] == 0 && is_cell_blocked(std::int32_t(cell)) == 0 &&
         !is_barricade_item(item_plane[cell]) && trigger_plane[cell] == 0;
}

}  // namespace

bool move_unit_to_free_ring_cell(int unit) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!cell_in_map(u.cell)) return false;
  const std::int64_t cx = u.cell % map_width, cy = u.cell / map_width;
  const std::int32_t kept = ignored_unit;
  // The blocked test is to leave the unit itself out; the former value is put back before either
  // return below.
  ignored_unit = unit;
  int found = -1;
  for (int k = 0; k < 24 && found < 0; ++k) {
    const auto& d = neighbour_offsets[std::size_t(k)];
    if (ring_cell_free(cx + d[0], cy + d[1])) found = k;
  }
  ignored_unit = kept;
  if (found < 0) return false;
  // The old place is cleaned up while x, y and cell still describe it.
  restore_unit_background(unit);
  mark_cell_for_redraw(u.cell);
  const auto& d = neighbour_offsets[std::size_t(found)];
  // Position, goal and next step all change together, so the unit does not walk back; column 4
  // becomes pixel 100.
  u.x = u.dest_x = u.step_x = std::int32_t((cx + d[0]) * 25);
  u.y = u.dest_y = u.step_y = std::int32_t((cy + d[1]) * 25);
  update_unit_cells(unit);
  if (network_mode != 0) u.change_bits = std::uint16_t(u.change_bits | 1);
  return true;
}
