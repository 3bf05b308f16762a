// The ways a walking unit gets past a friend in its way: the friend steps
// aside, the two swap places, one gives up a target they share, or the
// walker waits and plans again.
#pragma once

// Exchanges the positions and centre cells of a and b; when both walk to
// the same target cell, a plans again to its new cell.
void swap_unit_positions(int a, int b);
// The direction (0 south, 2 south-west, ... 14 south-east) from a's centre
// cell to b's when they are neighbours, or two cells apart in a straight
// line; 99 otherwise.
int direction_to_unit(int a, int b);
// Asks colliding_unit, the friend in the unit's way, to step onto a free
// cell beside it, across the unit's way, and then walk on to where it was
// going; the unit waits 8 steps. False when the friend's route is full,
// no side cell is free, or the two are not neighbours (then both may walk
// through friends until they arrive).
bool ask_blocker_to_step_aside(int unit);
// Keeps the unit's present destination as its next waypoint (wait 20 for a
// unit without a route; the route's later entries move up one place and
// wait 8). False when the route has no room left.
bool push_current_destination(int unit);
// Plans the unit's path again and holds it 10 steps: mode 1 to its goal,
// modes 3 and 4 to its target unit's cell (its own target cell when it has
// no target unit), other modes to path_target_cell as it stands. True.
bool replan_and_hold(int unit, int mode);
// Two units walking to the same target cell, or whose pixel goals lie on
// one cell: each within 5 cells of its destination stops on its own cell.
// True when one of them stopped.
bool give_way_on_shared_target(int a, int b);
// The unit is within 5 cells of its destination point along both axes.
bool near_destination(int unit);
