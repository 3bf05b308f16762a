// One movement step of a walking unit and its arrival at a destination
// point. Until the pixel-by-pixel walk exists a step lands the unit on its
// destination at once.
#pragma once

// Moves the unit onto (dest_x, dest_y) and clears blocked_steps; when the
// destination's cell is blocked for the unit the unit stays and
// blocked_steps goes up by one (held at 255).
void move_unit_step(int unit);
// The unit stands on its destination while walking: path_active is
// cleared. True: the unit's turn ends.
bool arrive_at_waypoint(int unit);
// A unit at rest on its destination is sent beside an occupied goal. Never
// yet: false.
bool stop_short_of_occupied_goal(int unit);
// The unit's box lies inside the playable border: off the outer ring of
// cells (and, in the tutorial, left of the last column opened so far).
bool unit_inside_border(int unit);
