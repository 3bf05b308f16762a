// The path planner: turns an order to go to a cell into a free straight
// walk to the destination, or into up to 25 waypoints in the unit's record.
// It tries the simulated straight walk, then the grid search (own units and
// allies near their goal, or a forced request), then the line-and-wall
// follower. Only the request routines of path_requests.h call it.
#pragma once
#include <array>
#include <cstdint>

constexpr int waypoint_list_slots = 200;

// One entry of the planner's route list; column and row are cells.
struct waypoint_list_entry {
  std::int32_t cell;  // 9999 empty
  std::int32_t column;
  std::int32_t row;
  std::int32_t position;  // the entry's own index once copied into a unit
};

extern std::int32_t planned_target_cell;  // the goal after the formation offset
extern std::array<waypoint_list_entry, waypoint_list_slots> waypoint_list;
extern std::int32_t waypoint_count;
extern std::int32_t probe_cell;  // last cell the straight walk entered
// Per unit slot, planning calls that ended without a route since the last
// success; at 21 report_unit_stuck runs. Also called path_unit_table.
extern std::array<std::int8_t, 150> planning_failures;
// The unit's position and facing before the call, put back by the planner
// after its simulations.
extern std::int32_t saved_pos_x, saved_pos_y, saved_facing;

// Plans one unit. The outcome is in the unit's record: path_active 1 with
// no waypoints (a straight walk to dest_x/dest_y) or with waypoints 0 to
// last_waypoint; else the unit stays on its cell.
void calculate_waypoints(int unit);
// 0 when a simulated walk from the unit's position to its destination
// gets through, 1 when it is refused (probe_cell then holds the last cell
// entered).
int test_straight_walk(int unit);
// The walk itself at the speed already set (move_step_x, move_step_y),
// stepping from the unit's position: 0 arrived, 1 refused or past 40000
// steps. The unit is left where the walk ended.
int simulate_straight_walk(int unit, bool occupied_blocks);
// One simulated step: 0 keep going, 1 arrived, 100 refused. The blocking
// form also refuses an occupied cell.
int straight_walk_step(int unit);
int straight_walk_step_blocking(int unit);
