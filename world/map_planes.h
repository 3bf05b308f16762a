// The nine per-cell planes of the map, held in moveable memory. The plane
// pointers are valid while the planes are locked (the application active);
// they are null while unlocked or not allocated.
#pragma once
#include <cstdint>

constexpr std::int32_t small_plane_side = 200;
constexpr std::int32_t large_plane_side = 296;
constexpr std::int32_t small_plane_cells = small_plane_side * small_plane_side;  // 40000
constexpr std::int32_t large_plane_cells = large_plane_side * large_plane_side;  // 87616

extern std::uint16_t* tile_plane;
extern std::uint16_t* item_plane;
extern std::int8_t* height_plane;
extern std::uint8_t* region_plane;
extern std::uint8_t* occupancy_plane;
extern std::uint8_t* visibility_plane;
extern std::uint8_t* sight_owner_plane;
extern std::uint8_t* overlay_plane;
extern std::uint8_t* trigger_plane;

extern std::int32_t map_width;
extern std::int32_t map_height;
extern std::int32_t map_cell_count;
extern std::int32_t plane_cell_capacity;  // 0 before the first allocation

// Allocates or resizes all nine planes (contents kept, growth zeroed), then
// locks them. large 1 gives 87616 cells and leaves the home-fort map.
void alloc_map_planes(std::uint8_t large);
void lock_map_planes();
void unlock_map_planes();
void free_map_planes();
// The reset before a level file is read.
void clear_level_maps();

// The tests below are inline: nearly every file calls them, several
// times a unit a tick.

// True when cell is a valid index of the current map (0..map_cell_count-1)
// and the planes hold it.
inline bool cell_in_map(std::int64_t cell) {
  return cell >= 0 && cell < map_cell_count && cell < plane_cell_capacity && tile_plane != nullptr;
}

// True when column col of row row lies on the current map, both taken as
// not negative; the cell's index goes to *cell.
inline bool grid_cell_in_map(std::int64_t col, std::int64_t row, std::int64_t* cell) {
  if (col >= map_width || row >= map_height) return false;
  const std::int64_t c = row * map_width + col;
  if (!cell_in_map(c)) return false;
  if (cell != nullptr) *cell = c;
  return true;
}

// True when the pixel position (x, y) lies on the current map; its cell,
// x / 25 along row y / 25, goes to *cell.
inline bool pixel_cell_in_map(std::int64_t x, std::int64_t y, std::int64_t* cell) {
  // The column and row before any test, so that a caller that looks at
  // several points of one box computes each only once.
  const std::int64_t col = x / 25, row = y / 25;
  // Checked on the pixels: -24 / 25 is 0, and a negative column would reach
  // the end of the row above.
  if (x < 0 || y < 0) return false;
  return grid_cell_in_map(col, row, cell);
}
