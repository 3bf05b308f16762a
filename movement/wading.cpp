#include "movement/wading.h"

#include "combat/skill_fields.h"
#include "movement/step_passability.h"
#include "movement/unit_cells.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int wading_reach = 5;  // a boat's box and the cell round it

// Whether the unit stands still on a water cell it has no right to. A
// walker's centre may cut across the corner of a water cell beside a bridge
// or a shore while its leading corner is on dry ground: it walks on.
bool wading_held_on_water(const unit_record& u) {
  if (u.status != 0 || (u.side != 0 && u.side != 3) || u.boat_plus_one != 0 || u.moving != 0) return false;
  if (u.skill_active[swim_skill] != 0 || !cell_in_map(u.cell)) return false;
  return walker_water_tile(tile_plane[u.cell]) && !cell_passable(u.cell);
}

// The nearest dry cell round the unit's own that it may stand on and that
// nobody holds; the first ring that has one wins, and in it the cell
// nearest in a straight line, the first in row order on a tie. -1 none.
std::int32_t wading_nearest_dry_cell(int unit, const unit_record& u) {
  const int col = u.cell % map_width, row = u.cell / map_width;
  for (int r = 1; r <= wading_reach; ++r) {
    std::int32_t best = -1;
    int best_distance = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (dx != -r && dx != r && dy != -r && dy != r) continue;
        const int c = col + dx, w = row + dy;
        if (c < 1 || w < 1 || c > map_width - 2 || w > map_height - 2) continue;
        const std::int32_t cell = w * map_width + c;
        if (walker_water_tile(tile_plane[cell]) || !cell_passable(cell)) continue;
        if (occupancy_plane[cell] != 0 && occupancy_plane[cell] != unit + 1) continue;
        const int distance = dx * dx + dy * dy;
        if (best < 0 || distance < best_distance) {
          best = cell;
          best_distance = distance;
        }
      }
    if (best >= 0) return best;
  }
  return -1;
}

}  // namespace

bool walker_water_tile(int code) { return underground ? (code >= 473 && code <= 522) : (code >= 797 && code <= 834); }

bool wade_ashore(int unit) {
  if (unit < 0 || unit >= unit_slots || !tile_plane || !occupancy_plane || map_width <= 0 || map_height <= 0)
    return false;
  unit_record& u = unit_table[std::size_t(unit)];
  const std::int32_t asked_for = ignored_unit;
  ignored_unit = unit;
  const std::int32_t dry = wading_held_on_water(u) ? wading_nearest_dry_cell(unit, u) : -1;
  ignored_unit = asked_for;
  if (dry < 0) return false;
  if (occupancy_plane[u.cell] == unit + 1) {
    occupancy_plane[u.cell] = 0;
    occupancy_plane[dry] = std::uint8_t(unit + 1);
  }
  const std::int32_t x = (dry % map_width) * 25, y = (dry / map_width) * 25;
  u.x = u.drawn_x = u.dest_x = u.step_x = x;
  u.y = u.drawn_y = u.dest_y = u.step_y = y;
  u.target_cell = dry;
  u.moving = 0;
  u.waypoint_index = 0;
  u.last_waypoint = 0;
  u.boat = 255;
  u.boat_passenger = 0;
  update_unit_cells(unit);
  return true;
}
