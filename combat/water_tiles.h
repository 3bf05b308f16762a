// The kinds of water a tile makes.
#pragma once
#include <cstdint>

// 1 for the water tiles 797 to 834 but 817 to 831; 2 for the tiles 1082 to
// 1148; 0 for every other tile and for a cell off the map.
int water_tile_class(std::int64_t cell);
