// Turning a unit about, as the duellists of a parley do.
#pragma once

// The unit's facing turns half round (facing + 8, wrapping past 15).
// Unless stay is set it then walks one cell on in its new facing (a
// follower's path to the neighbour in front).
void turn_unit_around(int unit, int stay);
