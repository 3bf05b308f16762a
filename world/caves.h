// The cave map's tile rules.
#pragma once
#include <cstdint>

bool cave_tile_open(int code);
// The cave rule of the passability and sight tests; cells outside the
// planes block.
bool cave_tile_blocked(std::int32_t cell);
