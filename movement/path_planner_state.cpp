/*
 * Storage for the planner's goal, route list and saved position, and for per-unit failure counts
 * kept between calls.
 */
#include "movement/path_planner.h"

std::int32_t planned_target_cell = 0;
std::array<waypoint_list_entry, waypoint_list_slots> waypoint_list{};
std::int32_t waypoint_count = 0;
std::int32_t probe_cell = 0;
std::array<std::int8_t, 150> planning_failures{};
std::int32_t saved_pos_x = 0, saved_pos_y = 0, saved_facing = 0;
