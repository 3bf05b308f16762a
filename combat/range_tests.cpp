/*
 * Measures the gap between a unit and its target in whole cells and turns it into yes or no
 * answers for combat. Each test first gets the target through valid_pair, then compares squared
 * distances from gap. Only approach_or_in_range changes anything: it records the measurement in
 * two globals and may switch the unit to action 4, set its shot distance or redirect its walk.
 */
#include "combat/range_tests.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "combat/firing_cell.h"
#include "combat/line_of_sight.h"
#include "movement/movement_step.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t measured_target = 199;
std::int32_t measured_distance_sq = 0;

namespace {

constexpr int range_cell_px = 25;

struct cell_gap {
  int dx = 0, dy = 0;
  // 64 bits: positions read from files may lie far off the map.
  std::int64_t d2() const { return std::int64_t(dx) * dx + std::int64_t(dy) * dy; }
};

bool valid_pair(int unit, int* target) {
  if (unit < 0 || unit >= unit_slots) return false;
  *target = unit_table[std::size_t(unit)].target_unit;
  return *target < unit_slots;
}

// Pixels become cells before the subtraction, so x 24 and 25 are one cell apart while 0 and 24 are
// none.
cell_gap gap(const unit_record& u, const unit_record& t) {
  return {std::abs(u.x / range_cell_px - t.x / range_cell_px), std::abs(u.y / range_cell_px - t.y / range_cell_px)};
}

// The corner cell ahead of the unit by its facing.
std::int32_t corner_ahead(const unit_record& u) {
  // Facings 1 to 4 give the bottom left cell, 5 to 8 the top left, 9 to 12 the top right, and the
  // rest the bottom right.
  const int f = u.facing;
  if (f == 0 || f >= 13) return u.cell_br;
  if (f <= 4) return u.cell_bl;
  if (f <= 8) return u.cell_tl;
  return u.cell_tr;
}

}  // namespace

bool approach_or_in_range(int unit) {
  int t = 0;
  if (!valid_pair(unit, &t)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  const cell_gap g = gap(u, unit_table[std::size_t(t)]);
  measured_target = t;
  // The 64-bit square is capped to fit: a gap of 50000 cells squares to 2500000000, more than 32
  // signed bits hold.
  measured_distance_sq = std::int32_t(std::min<std::int64_t>(g.d2(), INT32_MAX));
  const bool beside = g.dx <= 1 && g.dy <= 1;
  if (u.action == 4) return beside && u.dest_x == u.x && u.dest_y == u.y;
  if (beside) {
    // The action changes even when this call returns false; the next call then takes the branch
    // above and compares the destination instead of the step.
    u.action = 4;  // come to close quarters: melee
    return u.step_x == u.x && u.step_y == u.y;
  }
  const std::int64_t range = u.weapon_range;
  // With range 5 a gap of 3 and 4 passes (25), one of 4 and 4 fails (32).
  if (g.d2() > range * range) return false;
  if (u.boat_plus_one != 0 || (u.step_x == u.x && u.step_y == u.y)) {
    // The root is cut to whole cells, 2 for a gap of 2 and 2; hit_chance later reads this value.
    u.approach_state = std::uint8_t(int(std::sqrt(double(g.d2()))));
    return true;
  }
  // In range: he fires where he stands or from the cell ahead, which ends a
  // member's walk.
  const std::int32_t corner = firing_cell(unit, corner_ahead(u));
  // Destination and step both become the present pixel, so the standing test above holds on the
  // next call.
  if (corner == fire_where_standing) {
    u.dest_x = u.step_x = u.x;
    u.dest_y = u.step_y = u.y;
    drop_route_for_fight(unit);
    u.approach_state = std::uint8_t(int(std::sqrt(double(g.d2()))));
    return true;
  }
  if (map_width > 0 && corner >= 0) {
    // The flat index is split into pixels: cell 205 on a map 100 wide is column 5, row 2, hence
    // 125 and 50.
    u.dest_x = u.step_x = corner % map_width * range_cell_px;
    u.dest_y = u.step_y = corner / map_width * range_cell_px;
    drop_route_for_fight(unit);
  }
  return false;
}

bool target_in_weapon_range(int unit) {
  int t = 0;
  if (!valid_pair(unit, &t)) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t range = u.weapon_range;
  return gap(u, unit_table[std::size_t(t)]).d2() <= range * range && line_of_sight(unit, t);
}

bool beside_target(int unit) {
  int t = 0;
  if (!valid_pair(unit, &t)) return false;
  const cell_gap g = gap(unit_table[std::size_t(unit)], unit_table[std::size_t(t)]);
  return g.dx <= 1 && g.dy <= 1;
}

bool target_lost_from_sight(int unit) {
  int t = 0;
  if (!valid_pair(unit, &t) || sight_owner_plane == nullptr) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  const unit_record& target = unit_table[std::size_t(t)];
  if ((u.side != 0 && u.side != 3 && u.side != 4) || u.moving != 0 || !cell_in_map(target.cell)) return false;
  const std::int64_t range = u.weapon_range;
  return gap(u, target).d2() > range * range && sight_owner_plane[target.cell] == 0;
}
