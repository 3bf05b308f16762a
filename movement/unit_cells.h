// Keeping a unit's cells in step with its pixel position.
#pragma once
#include <cstdint>

// The cell of a pixel, -1 for a pixel off the map.
std::int32_t cell_at_pixel(std::int64_t x, std::int64_t y);

// The five cells of a 25 x 25 box whose top-left pixel is (x, y), each -1
// when off the map.
struct box_cells {
  std::int32_t top_left, top_right, bottom_left, bottom_right, centre;
};
box_cells cells_of_box(std::int64_t x, std::int64_t y);

// After a unit moved: its corner cells, its centre cell (a change of centre
// settles over two calls: previous_cell and the slope follow one call
// behind), the cover of its corners, the end of the cave-entrance mark off
// a trigger, its mark in the occupancy plane and, for the selected unit
// whose centre changed, the fuse button. Nothing for a position off the map.
void update_unit_cells(int slot);
// The cell of the unit's pixel goal (goal_x, goal_y), -1 off the map.
std::int32_t goal_pixel_cell(int unit);
