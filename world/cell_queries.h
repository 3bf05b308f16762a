// The map-cell questions of movement, path finding, sight and drawing.
#pragma once
#include <array>
#include <cstdint>

// The unit on whose behalf a cell is asked (its side, task and order select
// rules); 199 for none. Callers set it before the passability tests.
extern std::int32_t ignored_unit;
// Set by the path planner while it plans one unit: bit 0 building interiors
// count as blocked, bit 1 every building cell does.
extern std::uint8_t path_avoid_flags;
// The 8 neighbours clockwise from the north-west, then the ring at distance 2.
extern std::array<std::array<std::int32_t, 2>, 24> neighbour_offsets;
void fill_neighbour_offsets();

std::uint8_t is_cell_blocked(std::int32_t cell);
// 1 when a step from one cell to the next is refused, 0 when possible (cells
// outside the map count as possible). Also called can_step_between.
std::uint8_t is_step_blocked(std::int32_t from, std::int32_t to);
std::uint8_t is_cell_usable(std::int32_t cell);
std::uint8_t is_cell_sight_blocking(std::int32_t cell);
std::int8_t cell_height(std::int32_t cell);  // 0 outside the planes
std::uint8_t tile_class_of_cell(std::int32_t cell);
std::uint8_t is_on_screen(int unit);
