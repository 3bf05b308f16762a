// The fixed cannons of a level.
#pragma once
#include <array>
#include <cstdint>

// The cannon records: 20 slots of 56 bytes of which the first 3 are used,
// saved whole with the game; kept until the cannons fire.
constexpr int cannon_area_bytes = 1120;
constexpr int cannon_record_size = 56;
constexpr int level_cannon_slots = 3;
extern std::array<std::uint8_t, cannon_area_bytes> cannon_area;
// The cannon the player is aiming (0 to 2), -1 none.
extern std::int8_t aimed_cannon;
// The aim cell (record offset 28) of cannon 0 to 2; other numbers change
// nothing and read -1.
void set_cannon_aim_cell(int cannon, std::int32_t cell);
std::int32_t cannon_aim_cell(int cannon);

// Finds up to three cannons (tiles 835..850) in the tile plane.
void find_level_cannons();
// 1 to 4 for the four tile groups of a cannon (tiles 835..850), 0 for other tiles.
int cannon_facing_at(std::int32_t cell);
// The left click on a cannon tile: true when a manned cannon was selected
// for aiming. The right click on one puts a selected gunner on it; the
// outline of an aimed cannon is erased. Until cannons are manned these note
// their calls and the selection answers manned_cannon_answer.
bool select_manned_cannon(int orientation);
extern bool manned_cannon_answer;
void assign_cannon_crew();
void restore_cannon_aim(int cannon);
// The cannon's tile in its state, and its aim when it is being aimed; no
// cannon is manned until combat exists.
void draw_cannon_tile(std::int32_t cell);
void redraw_cannon_aim_at_tile(std::int32_t cell);
// One world step of the fixed cannons; until they are manned, notes the call.
void update_cannons();
