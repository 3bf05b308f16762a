/*
 * Passes planning requests to calculate_waypoints through globals. The caller sets
 * path_target_cell, then plan_unit_path settles the formation switch, and run_request saves the
 * position and facing that the planner's simulated walks alter. The planner lets one long
 * computation through, sets long_path_done and parks later ones of sides 0 and 3 in their side
 * records. run_deferred_path lifts that limit again and serves one parked request.
 */
#include "movement/path_requests.h"

#include <algorithm>
#include <cstdio>

#include "app/call_log.h"
#include "movement/free_neighbour_cell.h"
#include "movement/path_planner.h"
#include "movement/unit_side_record.h"
#include "movement/wading.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t path_target_cell = 0;
std::int8_t path_in_formation = 0;
std::int8_t path_group_leader = 0;
std::uint8_t avoid_occupied_cells = 0;
std::int32_t long_path_done = 0;
std::uint8_t path_forced = 0;

namespace {

// Stands in leader_slot instead of a slot number and marks the unit itself as a leader.
constexpr std::uint8_t leads_a_group = 200;
constexpr std::uint8_t attacking = 3, following = 4;

bool map_ready() { return tile_plane && map_width > 0 && map_height > 0 && map_cell_count > 0; }

// Frees the unit's cell (when `occupancy`), keeps its position and facing,
// plans, then puts the position back and marks the cell again. The facing
// stays as the planner left it.
void run_request(int unit, bool occupancy) {
  // A member held on water is planned from the dry cell beside it.
  wade_ashore(unit);
  unit_record& u = unit_table[std::size_t(unit)];
  const bool own_cell = occupancy && cell_in_map(u.cell);
  // Otherwise the unit's own mark would make its cell count as occupied when that cell is the
  // goal.
  if (own_cell) occupancy_plane[u.cell] = 0;
  avoid_occupied_cells = 1;
  saved_pos_x = u.x;
  saved_pos_y = u.y;
  saved_facing = u.facing;
  calculate_waypoints(unit);
  u.x = saved_pos_x;
  u.y = saved_pos_y;
  // 0 means an empty cell, so slot 0 is written as 1.
  if (own_cell) occupancy_plane[u.cell] = std::uint8_t(unit + 1);
}

// Enemies keep formation: a group leader re-plans its followers (those not
// fighting) first; a follower of an enemy is planned with its offset.
void set_formation_switch(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.side != 1) {
    path_in_formation = 0;
    return;
  }
  if (u.leader_slot == leads_a_group) {
    const int people = std::clamp<std::int32_t>(people_count, 0, unit_slots);
    for (int s = 0; s < people; ++s) {
      const unit_record& f = unit_table[std::size_t(s)];
      if (s == unit || f.status != 0 || f.side != 1 || f.leader_slot != unit) continue;
      if (f.action == attacking || f.action == following) continue;
      path_in_formation = 1;
      // Re-enters plan_unit_path, but only one level deep: a follower's leader_slot holds this
      // unit's slot, not 200.
      plan_follower_path(s);
    }
    return;
  }
  const int leader = u.leader_slot;
  path_in_formation = (leader < unit_slots && unit_table[std::size_t(leader)].side == 1) ? 1 : 0;
}

}  // namespace

void plan_unit_path(int unit) {
  note_call("plan_unit_path", unit);
  if (unit < 0 || unit >= unit_slots || !map_ready()) return;
  set_formation_switch(unit);
  run_request(unit, true);
}

void plan_follower_path(int unit) { plan_unit_path(unit); }

// Leaves the occupancy plane and path_in_formation alone, so the formation switch keeps the value
// it had before the call.
void plan_path_from_position(int unit) {
  note_call("plan_path_from_position", unit);
  if (unit < 0 || unit >= unit_slots || !map_ready()) return;
  run_request(unit, false);
}

void run_deferred_path() {
  note_call("run_deferred_path");
  long_path_done = 0;
  for (int s = 0; s < unit_slots; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    unit_side_record& r = unit_side_records[std::size_t(s)];
    if (u.status != 0 || u.side == 1 || r.pending_path != 1) continue;
    r.pending_path = 0;
    path_target_cell = r.pending_goal;
    if (r.pending_forced != 0) path_forced = 1;
    plan_unit_path(s);
    path_forced = 0;
    // One request a call, lowest slot first; the rest stay parked for later calls.
    return;
  }
}

void clear_parked_path_requests() {
  for (unit_side_record& r : unit_side_records) r.pending_path = r.pending_forced = 0;
}

// True only when a neighbour cell was found; false also covers a destination that is off the map
// or already free.
bool find_free_cell_near_target(int unit) {
  if (unit < 0 || unit >= unit_slots || !map_ready()) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  ignored_unit = unit;
  std::int64_t cell = -1;
  if (!pixel_cell_in_map(u.dest_x, u.dest_y, &cell)) return false;
  const auto c = std::int32_t(cell);
  const bool blocked = is_cell_blocked(c) && !is_cell_usable(c);
  // An occupied goal counts as taken only while avoid_occupied_cells is set; a blocked one does
  // regardless, unless it is usable.
  if (!blocked && !(avoid_occupied_cells != 0 && occupancy_plane[c] != 0)) return false;
  if (u.side == 2 && nearest_free_neighbour_cell(unit, planned_target_cell, 4)) return true;
  return nearest_free_neighbour_cell(unit, planned_target_cell, avoid_occupied_cells != 0 ? 4 : 1);
}

void snap_unit_to_cell(int unit) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!cell_in_map(u.cell)) return;
  // Sets the destination, not the position: on a map 100 cells wide, cell 205 is column 5, row 2,
  // so pixel (125, 50).
  u.dest_x = u.step_x = (u.cell % map_width) * 25;
  u.dest_y = u.step_y = (u.cell / map_width) * 25;
}
