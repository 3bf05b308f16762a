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

// The five cells of a 25 x 25 box whose top-left pixel is (x, y), each -1
// when off the map.
struct box_cells {
  std::int32_t top_left, top_right, bottom_left, bottom_right, centre;
};
// Inlined wherever it is called, so that the cells a caller does not use
// are never looked up.
[[gnu::always_inline]] inline box_cells cells_of_box(std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0)
    return {cell_at_pixel(x, y), cell_at_pixel(x + 24, y), cell_at_pixel(x, y + 24), cell_at_pixel(x + 24, y + 24),
            cell_at_pixel(x + 12, y + 12)};
  // One division an axis: the other points lie 0 or 1 column (row) further,
  // as the remainder says.
  const std::int64_t col = x / 25, row = y / 25, dx = x % 25, dy = y % 25;
  const std::int64_t right = col + (dx != 0), below = row + (dy != 0);
  const std::int64_t centre_col = col + (dx >= 13), centre_row = row + (dy >= 13);
  // The bottom-right cell is the box's highest: with it on the map, so is
  // every other.
  std::int64_t last = -1;
  if (grid_cell_in_map(right, below, &last)) {
    const std::int64_t top = row * map_width, bottom = below * map_width;
    return {std::int32_t(top + col), std::int32_t(top + right), std::int32_t(bottom + col), std::int32_t(last),
            std::int32_t(centre_row * map_width + centre_col)};
  }
  const auto cell = [](std::int64_t c, std::int64_t r) {
    std::int64_t i = -1;
    return grid_cell_in_map(c, r, &i) ? std::int32_t(i) : -1;
  };
  return {cell(col, row), cell(right, row), cell(col, below), -1, cell(centre_col, centre_row)};
}

// After a unit moved: its corner cells, its centre cell (a change of centre
// settles over two calls: previous_cell and the slope follow one call
// behind), the cover of its corners, the end of the cave-entrance mark off
// a trigger, its mark in the occupancy plane and, for the selected unit
// whose centre changed, the fuse button. Nothing for a position off the map.
void update_unit_cells(int slot);
// The cell of the unit's pixel goal (goal_x, goal_y), -1 off the map.
std::int32_t goal_pixel_cell(int unit);
