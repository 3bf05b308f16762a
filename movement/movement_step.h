// One movement step of a walking unit toward its destination point, and
// its arrival there.
#pragma once

// One step of a walking unit: a few pixels along its facing toward
// (dest_x, dest_y), or onto it when it lies within one step. A step the
// ground refuses leaves the unit where it was (blocked_steps + 1); a step
// up or down a cliff sends it back onto its cell to plan again; a step into
// another unit is handled as a collision; a goal held by a standing friend
// is moved beside it. A completed step clears blocked_steps.
void move_unit_step(int unit);
// The unit stands on its destination point while walking: the next
// waypoint, a looping route, or the end of the walk with its action (a
// pick-up, a trap, entering a building, turning to attack). True ends the
// unit's turn; false lets the world step go on with a movement step.
bool arrive_at_waypoint(int unit);
// Within 50 pixels of its goal, a unit whose goal cell is held by a
// standing friend is sent to the nearest usable cell beside it (of the 8
// round it when following or carrying a message, else of the 24), and its
// route ends there, unless it loops. True when it was sent.
bool stop_short_of_occupied_goal(int unit);
// The unit's route is over: its list is dropped (current and last waypoint
// 0), so that no point of it becomes the unit's target again.
void finish_route(int unit);
// A fight halted the unit, or ended: a member of the party's route list is
// dropped, wherever on it the fight caught him, so that none of its points
// sends him back there; a route he drew (a loop or not) stays his. Other
// units keep their routes. A move the player ordered him is not dropped
// with the list: he walks on with it once the fight is over
// (player_orders.h); a member who walks none (and has no task) ends his
// walk for good on the goal the fight left him.
void drop_route_for_fight(int unit);
