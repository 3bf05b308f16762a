// The pixels of one movement step and the step itself along one of the 16
// headings. Shared by the movement step, the path planner's simulated walk,
// the route drawing, the creatures and the easing of remote units.
#pragma once
#include <cstdint>

// The pixels of one step along x and along y of the unit last given to
// set_move_speed (both always equal, at least 1).
extern std::int32_t move_step_x;
extern std::int32_t move_step_y;

// Sets move_step_x and move_step_y for the unit: a base by its kind, faster
// into a building, then one adjustment (led captives and leaders, snow,
// burdens, wounds, water, smoke, slopes and caves).
void set_move_speed(int unit);
// Moves pos_x and pos_y one step along the heading (0 south, 4 west,
// 8 north, 12 east); odd headings move one pixel less on the minor axis.
// Neither axis passes dest_x or dest_y: an axis that would, or that lies
// beyond it against the heading, lands on it. A heading above 15 moves
// nothing.
void step_in_direction(int heading, int unit);
