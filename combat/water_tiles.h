// Water by tile: surface water and the still water of ponds.
#pragma once
#include <cstdint>

// 1 for the water tiles 797 to 834 (817 to 831 excepted), 2 for the ponds
// 1082 to 1148, 0 for any other tile and for cells off the map.
int water_tile_class(std::int32_t cell);
// The nearest pond cell: k = 0 to 99 cells left, right, above and below, in
// that order, each only on the map (left and right on the cell's own row);
// -1 when none.
std::int32_t find_water_near(std::int32_t cell);
