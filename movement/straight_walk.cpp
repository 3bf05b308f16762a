// The planner's simulated straight walk: the unit steps toward dest_x and
// dest_y with its own stepping rules until it arrives or a step is refused.
#include <cstdlib>

#include "combat/npc_stepping.h"
#include "movement/path_planner.h"
#include "movement/path_planner_internal.h"
#include "movement/step_passability.h"
#include "movement/unit_stepping.h"
#include "net/network.h"
#include "view/unit_facing.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int keep_going = 0, arrived = 1, refused = 100;
// A walk across the largest map at one pixel a step takes fewer steps.
constexpr int step_limit = 40000;

std::int32_t current_cell = 0;

// The cell under the unit's centre; -1 off the map.
std::int32_t centre_cell_of(const unit_record& u) {
  std::int64_t cell = -1;
  return pixel_cell_in_map(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12, &cell) ? std::int32_t(cell) : -1;
}

int walk_step(int unit, bool occupied_blocks) {
  unit_record& u = unit_table[std::size_t(unit)];
  update_unit_facing(unit);
  const std::int32_t previous = current_cell;
  if (std::llabs(std::int64_t(u.dest_x) - u.x) <= move_step_x &&
      std::llabs(std::int64_t(u.dest_y) - u.y) <= move_step_y)
    return arrived;
  if (u.side == 2) step_along_facing(unit);
  else step_in_direction(u.facing, unit);
  current_cell = centre_cell_of(u);
  if (current_cell < 0 || !can_enter_cell(unit, previous)) return refused;
  if (occupied_blocks && occupancy_plane[current_cell] != 0) return refused;
  probe_cell = current_cell;
  return (u.x == u.dest_x && u.y == u.dest_y) ? arrived : keep_going;
}

}  // namespace

int straight_walk_step(int unit) { return walk_step(unit, false); }
int straight_walk_step_blocking(int unit) { return walk_step(unit, true); }

int simulate_straight_walk(int unit, bool occupied_blocks) {
  current_cell = centre_cell_of(unit_table[std::size_t(unit)]);
  for (int n = 0; n < step_limit; ++n) {
    const int r = walk_step(unit, occupied_blocks);
    if (r == refused) return 1;
    if (r == arrived) return 0;
  }
  return 1;
}

int test_straight_walk(int unit) {
  planner::put_probe_entry(waypoint_count);
  set_move_speed(unit);
  const unit_record& u = unit_table[std::size_t(unit)];
  const bool blocking = (network_mode == 0 && u.side == 1 && u.task != 2) || u.side == 2;
  return simulate_straight_walk(unit, blocking);
}
