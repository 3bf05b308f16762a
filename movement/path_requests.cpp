#include "movement/path_requests.h"

#include "app/call_log.h"
#include "movement/unit_side_record.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::int32_t path_target_cell = 0;
std::uint8_t long_path_done = 0;
std::uint8_t path_forced = 0;
std::int8_t path_in_formation = 0;
std::int8_t path_group_leader = 0;
std::uint8_t avoid_occupied_cells = 0;

namespace {

// The straight walk of the stand-in: destination, goal and target cell.
void walk_straight(int unit, std::int32_t goal) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0 || !cell_in_map(goal)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  u.dest_x = u.step_x = (goal % map_width) * 25;
  u.dest_y = u.step_y = (goal / map_width) * 25;
  u.target_cell = goal;
  u.moving = 1;
}

// The goal of a group member: path_target_cell moved by the member's
// formation offset from the leader, unless that leaves 2..size - 2.
std::int32_t goal_in_formation(int unit) {
  const std::int32_t goal = path_target_cell;
  if (path_in_formation == 0 || path_group_leader < 0 || path_group_leader >= unit_slots || map_width <= 0)
    return goal;
  const unit_record& u = unit_table[std::size_t(unit)];
  const unit_record& leader = unit_table[std::size_t(path_group_leader)];
  const std::int64_t dx = std::int64_t(u.formation_index) - leader.formation_index;
  const std::int64_t dy = std::int64_t(u.formation_leader) - leader.formation_leader;
  const std::int64_t x = goal % map_width + dx, y = goal / map_width + dy;
  if (x < 2 || x > map_width - 2 || y < 2 || y > map_height - 2) return goal;
  return std::int32_t(y * map_width + x);
}

}  // namespace

void plan_unit_path(int unit) {
  note_call("plan_unit_path", unit);
  walk_straight(unit, path_target_cell);
}

void plan_path_from_position(int unit) {
  note_call("plan_path_from_position", unit);
  if (unit < 0 || unit >= unit_slots) return;
  walk_straight(unit, goal_in_formation(unit));
}

void plan_follower_path(int unit) { plan_unit_path(unit); }

void run_deferred_path() {
  note_call("run_deferred_path");
  long_path_done = 0;
  for (int s = 0; s < unit_slots; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    unit_side_record& r = unit_side_records[std::size_t(s)];
    if (u.status != 0 || u.side == 1 || r.pending_path != 1) continue;
    r.pending_path = 0;
    path_target_cell = r.pending_goal;
    if (r.forced_grid_search != 0) path_forced = 1;
    plan_unit_path(s);
    path_forced = 0;
    return;
  }
}

void snap_unit_to_cell(int unit) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!cell_in_map(u.cell)) return;
  u.dest_x = u.step_x = (u.cell % map_width) * 25;
  u.dest_y = u.step_y = (u.cell / map_width) * 25;
}
