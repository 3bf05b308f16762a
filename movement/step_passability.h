// Whether a unit may stand where a tentative step put it: the leading
// corners on passable ground, no height step, the map border.
#pragma once
#include <cstdint>

// A cell free, or usable though blocked (water the unit may swim, a boat
// beside it).
bool cell_passable(std::int32_t cell);

// The corner cells leading in the unit's facing, at its present position,
// are free or usable (water it may swim, a boat beside it): all four for
// the facings 0, 4, 8 and 12 (and for a facing out of range), the
// bottom-left for 1 to 3, top-left 5 to 7, top-right 9 to 11, bottom-right
// 13 to 15. The unit becomes ignored_unit. Pixels off the map are blocked.
bool leading_corners_passable(int unit);

enum : int { STEP_REFUSED = 0, STEP_ALLOWED = 1, STEP_TOO_STEEP = 2 };
// The test of a step already applied to pos_x and pos_y: STEP_TOO_STEEP
// when, on the surface, the centre cells of the new position and of
// (step_x, step_y) differ in height by 6 or more; STEP_REFUSED for blocked
// leading corners, for a unit of kind 32 stepping onto a building tile the
// first time (it says so), and for a unit held inside the border that would
// leave it; else STEP_ALLOWED. A routed unit is not held to the border.
int test_unit_step(int unit);
// The path planner's form: the unit placed tentatively on a cell, coming
// from from_cell. False when its centre is off the map, the height step
// from from_cell is too big on the surface, the leading corners are
// blocked, or an own or allied unit (not under order 17) would leave the
// border.
bool can_enter_cell(int unit, std::int32_t from_cell);
// The unit's box lies one cell inside the map's edges (and, during the
// tutorial, inside the columns opened so far).
bool unit_inside_border(int unit);
