// Asking for a unit's path: the caller puts the goal cell in
// path_target_cell and calls plan_unit_path (plan_follower_path is the same
// request under its second name). Until the path planner exists a request
// walks straight: the goal cell becomes the unit's destination and goal.
#pragma once
#include <cstdint>

extern std::int32_t path_target_cell;  // the goal cell of the next request
extern std::uint8_t long_path_done;    // a long computation ran in this world step
extern std::uint8_t path_forced;       // the next request must use the grid search

// For a goal cell of the map: destination and goal at its top-left pixel,
// target_cell the goal, path_active 1. A goal outside the map, or a number
// that is not a unit slot, changes nothing.
void plan_unit_path(int unit);
void plan_follower_path(int unit);
// Runs the first parked request of a present unit that is not an enemy,
// after clearing the long-computation gate. Once per world step.
void run_deferred_path();
// Destination and goal on the top-left pixel of the unit's centre cell
// (nothing when that cell is not on the map).
void snap_unit_to_cell(int unit);
