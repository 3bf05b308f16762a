// The animated tiles of the cave map (rivers, lava, light stones), drawn by
// the renderer for a cell in view: the tile sheet's frame in phase 0, then a
// frame of the first or the second frame set of the tile's animation sheet.
#pragma once
#include <cstdint>

void draw_animated_tile_a(std::int32_t cell);  // tiles 473 to 522, by phase3_counter
void draw_animated_tile_b(std::int32_t cell);  // tiles 1114 to 1148, by phase9_counter
void draw_animated_tile_c(std::int32_t cell);  // tiles 1054 to 1113
void draw_animated_tile_d(std::int32_t cell);  // tiles 692 to 705
