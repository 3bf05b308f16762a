// The static attributes of the 1625 tile codes.
#pragma once
#include <array>
#include <cstdint>

constexpr int tile_code_count = 1625;

// Bit 0 blocks movement; the other bits are ground kinds for sounds.
extern std::array<std::uint8_t, tile_code_count> tile_ground_types;

// All entries 0, then bit 0 for the 587 blocking codes.
void init_tile_attributes();
// The tile stops a line of sight on the surface.
bool tile_sight_blocking(int code);
// Building number 1..5 of a surface tile code, 0 for others.
int building_of_tile(int code);
