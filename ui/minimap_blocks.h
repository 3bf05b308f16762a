// The map panel's cell blocks: the 2 x 2 pixels of one cell drawn from the
// tile's picture, in each program's own pixel format.
#pragma once
#include <cstdint>

// Cell block at (x, y) of window 2 (below the caption) from the pixels of
// column 0, rows 12, 13, 14 and 15 of the tile's 25 x 25 picture (top-left,
// top-right, bottom-left, bottom-right). Nothing is written outside the
// window's surface or for a tile the tile set does not hold.
void paint_minimap_block(int x, int y, int tile);
