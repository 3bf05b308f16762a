/*
 * Adds the scroll position to a view cell in 64 bits, so far-off positions give -1 instead of
 * overflowing.
 */
#include "view/scroll_position.h"
#include "view/view_renderer.h"
#include "world/map_planes.h"

std::int64_t view_cell_map(int column, int row) {
  const std::int64_t col = std::int64_t(scroll_x) + column, r = std::int64_t(scroll_y) + row;
  if (col < 0 || r < 0 || col >= map_width || r >= map_height) return -1;
  const std::int64_t cell = r * map_width + col;
  return cell_in_map(cell) ? cell : -1;
}
