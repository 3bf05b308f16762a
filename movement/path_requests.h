// Asking for a unit's path: the caller puts the goal cell in
// path_target_cell and calls one of the request routines, which prepare the
// planner (free the unit's own cell, keep its position, set the switches),
// run it and put back what it disturbed. Only one long computation (grid
// search or wall following) runs per world step for own units and allies;
// their further requests are parked in the unit's side record and run one
// per world step by run_deferred_path.
#pragma once
#include <cstdint>

extern std::int32_t path_target_cell;  // the goal cell of the next request
// Non-zero while the unit is planned as a member of a moving group: its goal
// is offset by its formation place against path_group_leader's.
extern std::int8_t path_in_formation;
extern std::int8_t path_group_leader;  // leader of the last group move
// 1 during every request: occupied cells do not count as free when the
// planner picks a heading or moves a blocked goal. The group move clears it
// before its requests, which set it again.
extern std::uint8_t avoid_occupied_cells;
extern std::int32_t long_path_done;  // a long computation ran since the last queue run
extern std::uint8_t path_forced;     // the request must use the grid search

// The general request: an enemy group leader (leader byte 200) re-plans its
// followers first, with their formation offsets. Frees the unit's cell in
// the occupancy plane while planning and marks it again afterwards. A
// number that is not a unit slot, or a request without a map, does nothing.
void plan_unit_path(int unit);
// The same request under its second name.
void plan_follower_path(int unit);
// A request without the enemy-group handling and without touching the
// occupancy plane (the group move frees and marks the cells itself and sets
// path_in_formation).
void plan_path_from_position(int unit);
// Clears the long-computation gate and runs the first parked request of a
// present unit that is not an enemy. Once per world step.
void run_deferred_path();
// Parked requests of every slot dropped (a level starts).
void clear_parked_path_requests();

// True when the unit's destination was moved to a free neighbour of a
// blocked or occupied goal.
bool find_free_cell_near_target(int unit);
// Destination and goal on the top-left pixel of the unit's centre cell
// (nothing when that cell is not on the map).
void snap_unit_to_cell(int unit);
// After 21 failed planning calls: a person is nudged a cell up and left, an
// animal removed (off screen) or killed in view.
void report_unit_stuck(int unit);
// On the home-fort map a unit leaving the fort's boxes for a goal outside
// them keeps out of the fort's buildings (group_order bits 0x13).
void mark_home_fort_leaver(int unit);
