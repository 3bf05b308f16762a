// The per-level cave entrances: where a party going down arrives in the
// cave, and where one coming up arrives on the surface.
#pragma once
#include <cstdint>

// The cave arrival cell for a descent from a surface cell; `current` when
// the level or cell is not listed (levels 6 and 7 have their own defaults:
// 890, and the cell of the entrance unit, passed as unit_cell).
std::int32_t cave_arrival_for(int level, std::int32_t entrance, std::int32_t current, std::int32_t unit_cell);
// The surface arrival cell for an ascent from a cave cell; the cell itself
// when not listed.
std::int32_t surface_arrival_for(int level, std::int32_t cave_cell);
