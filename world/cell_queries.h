// The map-cell questions of movement, path finding, sight and drawing.
#pragma once
#include <array>
#include <cstdint>

#include "world/level_state.h"
#include "world/map_planes.h"

// The unit on whose behalf a cell is asked (its side, task and order select
// rules); 199 for none. Callers set it before the passability tests.
extern std::int32_t ignored_unit;
// Set by the path planner while it plans one unit: bit 0 makes the tiles
// 669..722 and 411..426 blocking, bit 1 every cell of a building region.
extern std::uint8_t path_avoid_flags;
// The 8 neighbours clockwise from the north-west, then the ring at distance 2.
extern std::array<std::array<std::int32_t, 2>, 24> neighbour_offsets;
void fill_neighbour_offsets();

std::uint8_t is_cell_blocked(std::int32_t cell);
// A step between two cells of the map whose heights differ by more than 5
// on the surface (both cells must lie in the planes).
inline bool step_heights_refused(std::int32_t from, std::int32_t to) {
  if (underground) return false;
  const int dh = int(height_plane[from]) - int(height_plane[to]);
  return dh > 5 || dh < -5;
}
// 1 when a step from one cell to the next is refused, 0 when possible (cells
// outside the map count as possible). Also called can_step_between.
std::uint8_t is_step_blocked(std::int32_t from, std::int32_t to);
std::uint8_t is_cell_usable(std::int32_t cell);
std::uint8_t is_cell_sight_blocking(std::int32_t cell);
std::int8_t cell_height(std::int32_t cell);  // 0 outside the planes
std::uint8_t tile_class_of_cell(std::int32_t cell);
std::uint8_t is_on_screen(int unit);
