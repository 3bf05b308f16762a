// Two friends in range of one target must not be sent onto one cell: they
// would stand on one pixel, and the step that keeps a unit off a friend's
// cell would move each one's goal off it again, step after step, so that
// neither ever stood on its goal to fire.
#include "combat/firing_cell.h"

#include "movement/collisions.h"
#include "movement/unit_cells.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int firing_cell_px = 25;

// A friend stands on the cell or has his pixel goal in it.
bool friend_holds_firing_cell(int unit, std::int32_t cell) {
  const int count = unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count;
  for (int s = 0; s < count; ++s) {
    const unit_record& w = unit_table[std::size_t(s)];
    if (s == unit || w.status != 0 || w.hidden != 0 || w.is_object != 0 || !units_may_overlap(unit, s)) continue;
    if (w.cell == cell || goal_pixel_cell(s) == cell) return true;
  }
  return false;
}

}  // namespace

std::int32_t firing_cell(int unit, std::int32_t corner_ahead) {
  if (unit < 0 || unit >= unit_slots || corner_ahead < 0 || !friend_holds_firing_cell(unit, corner_ahead))
    return corner_ahead;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.target_unit >= unit_slots || !cell_in_map(u.cell)) return fire_where_standing;
  const unit_record& t = unit_table[u.target_unit];
  const std::int64_t tx = t.x / firing_cell_px, ty = t.y / firing_cell_px, range = u.weapon_range;
  const std::int64_t cx = u.cell % map_width, cy = u.cell / map_width;
  const std::int32_t kept = ignored_unit;
  ignored_unit = unit;
  std::int32_t best = fire_where_standing;
  std::int64_t best_d2 = 0;
  for (int k = -1; k < 8; ++k) {  // its own cell, then the eight round it
    const std::int64_t x = cx + (k < 0 ? 0 : neighbour_offsets[std::size_t(k)][0]);
    const std::int64_t y = cy + (k < 0 ? 0 : neighbour_offsets[std::size_t(k)][1]);
    if (x < 1 || y < 1 || x > map_width - 2 || y > map_height - 2) continue;
    if ((x - tx) * (x - tx) + (y - ty) * (y - ty) > range * range) continue;
    const std::int32_t cell = std::int32_t(y * map_width + x);
    if (is_step_blocked(u.cell, cell) != 0 || friend_holds_firing_cell(unit, cell)) continue;
    const std::int64_t px = x * firing_cell_px - u.x, py = y * firing_cell_px - u.y;
    if (best == fire_where_standing || px * px + py * py < best_d2) {
      best = cell;
      best_d2 = px * px + py * py;
    }
  }
  ignored_unit = kept;
  return best;
}
