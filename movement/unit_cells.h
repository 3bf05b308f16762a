// Keeping a unit's cells in step with its pixel position.
#pragma once
#include <cstdint>

#include "world/map_planes.h"

// The cell of a pixel, -1 for a pixel off the map. Inline with the next: both
// run several times a unit a tick.
inline std::int32_t cell_at_pixel(std::int64_t x, std::int64_t y) {
  std::int64_t cell = -1;
  return pixel_cell_in_map(x, y, &cell) ? std::int32_t(cell) : -1;
}

// The map's size and planes as the cell look-ups read them. A caller that
// looks up many units in a row reads them once: a byte stored into a unit
// may alias any global, so they would be read again after each store.
struct map_view {
  std::int64_t width, height;
  std::int64_t cells;  // the cells both the map and its planes hold; 0 without planes
  const std::uint16_t* tiles;
  const std::int8_t* heights;
  std::uint8_t* occupancy;
  const std::uint8_t* triggers;
};
inline map_view current_map_view() {
  const std::int64_t cells = tile_plane == nullptr                  ? 0
                             : map_cell_count < plane_cell_capacity ? map_cell_count
                                                                    : plane_cell_capacity;
  return {map_width, map_height, cells, tile_plane, height_plane, occupancy_plane, trigger_plane};
}

// A column and row not negative: its cell, when on the map and held by the
// planes; else -1.
[[gnu::always_inline]] inline std::int32_t cell_of_view(std::int64_t c, std::int64_t r, const map_view& m) {
  if (c >= m.width || r >= m.height) return -1;
  const std::int64_t i = r * m.width + c;
  return i < m.cells ? std::int32_t(i) : -1;
}

// The five cells of a 25 x 25 box whose top-left pixel is (x, y), each -1
// when off the map.
struct box_cells {
  std::int32_t top_left, top_right, bottom_left, bottom_right, centre;
};
// Inlined wherever it is called, so that the cells a caller does not use
// are never looked up. m is current_map_view().
[[gnu::always_inline]] inline box_cells cells_of_box(std::int32_t x, std::int32_t y, const map_view& m) {
  if (x < 0 || y < 0) {
    const std::int64_t px = x, py = y;
    return {cell_at_pixel(px, py), cell_at_pixel(px + 24, py), cell_at_pixel(px, py + 24),
            cell_at_pixel(px + 24, py + 24), cell_at_pixel(px + 12, py + 12)};
  }
  // Divisions by a constant in 32 bits (x and y are not negative here, and
  // 24 more stays below 2^32): a multiplication and a shift each.
  const std::uint32_t ux = std::uint32_t(x), uy = std::uint32_t(y);
  const std::int64_t col = ux / 25, row = uy / 25, right = (ux + 24) / 25, below = (uy + 24) / 25;
  const std::int64_t centre_col = (ux + 12) / 25, centre_row = (uy + 12) / 25;
  const auto cell = [&m](std::int64_t c, std::int64_t r) { return cell_of_view(c, r, m); };
  // The bottom-right cell is the box's highest: with it on the map, so is
  // every other.
  const std::int32_t last = cell(right, below);
  if (last >= 0) {
    const std::int64_t top = row * m.width, bottom = below * m.width;
    return {std::int32_t(top + col), std::int32_t(top + right), std::int32_t(bottom + col), last,
            std::int32_t(centre_row * m.width + centre_col)};
  }
  return {cell(col, row), cell(right, row), cell(col, below), -1, cell(centre_col, centre_row)};
}
[[gnu::always_inline]] inline box_cells cells_of_box(std::int32_t x, std::int32_t y) {
  return cells_of_box(x, y, current_map_view());
}

// Only the top-left and centre cells of such a box, as cells_of_box gives
// them, for a caller that needs no other (the line of sight, twice a call):
// two divisions an axis fewer.
// The top-left cell's column and row come too (0 when it is off the map),
// for a caller that walks from it.
struct box_ends {
  std::int32_t top_left, centre;
  std::int64_t col, row;
};
[[gnu::always_inline]] inline box_ends box_top_left_and_centre(std::int32_t x, std::int32_t y, const map_view& m) {
  if (x < 0 || y < 0) return {cell_at_pixel(x, y), cell_at_pixel(std::int64_t(x) + 12, std::int64_t(y) + 12), 0, 0};
  const std::uint32_t ux = std::uint32_t(x), uy = std::uint32_t(y);
  const std::int64_t col = ux / 25, row = uy / 25;
  const std::int32_t top_left = cell_of_view(col, row, m);
  return {top_left, cell_of_view((ux + 12) / 25, (uy + 12) / 25, m), top_left >= 0 ? col : 0, top_left >= 0 ? row : 0};
}

// After a unit moved: its corner cells, its centre cell (a change of centre
// settles over two calls: previous_cell and the slope follow one call
// behind), the cover of its corners, the end of the cave-entrance mark off
// a trigger, its mark in the occupancy plane and, for the selected unit
// whose centre changed, the fuse button. Nothing for a position off the map.
void update_unit_cells(int slot);
// The cell of the unit's pixel goal (goal_x, goal_y), -1 off the map.
std::int32_t goal_pixel_cell(int unit);
