// Turning a unit about, as the duellists of a parley do.
#pragma once
#include <cstdint>

// The unit's facing turns half round (facing + 8, wrapping past 15).
// Unless stay is set it then walks one cell on in its new facing (a
// follower's path to the neighbour in front).
void turn_unit_around(int unit, int stay);
// The neighbour of a cell in front of a facing (0 south, 4 west, 8 north,
// 12 east; the diagonals between); no bounds are checked.
std::int64_t cell_in_front(std::int64_t cell, int facing);
