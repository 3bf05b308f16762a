// Where a unit in range of its target finishes its step to fire.
#pragma once
#include <cstdint>

// The corner cell ahead of the unit, unless a friend stands on it or makes
// for it: then the nearest cell of the unit's own and the eight round it
// that no friend holds, that the unit may stand on and from which the
// target is still within attack_range; fire_where_standing when there is
// none. A corner outside the map (below 0) is given back as it is.
constexpr std::int32_t fire_where_standing = -2;
std::int32_t firing_cell(int unit, std::int32_t corner_ahead);
