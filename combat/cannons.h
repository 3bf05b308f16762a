// The fixed cannons of a level.
#pragma once
#include <array>
#include <cstdint>

// The cannon records: 20 slots of 56 bytes of which the first 3 are used,
// saved whole with the game; kept until the cannons fire.
constexpr int cannon_area_bytes = 1120;
extern std::array<std::uint8_t, cannon_area_bytes> cannon_area;

// Finds up to three cannons (tiles 835..850) in the tile plane.
void find_level_cannons();
// 1 to 4 for the four tile groups of a cannon (tiles 835..850), 0 for other tiles.
int cannon_facing_at(std::int32_t cell);
// The cannon's tile in its state, and its aim when it is being aimed; no
// cannon is manned until combat exists.
void draw_cannon_tile(std::int32_t cell);
void redraw_cannon_aim_at_tile(std::int32_t cell);
// One world step of the fixed cannons; until they are manned, notes the call.
void update_cannons();
