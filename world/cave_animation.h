// The animated tiles of the cave map (rivers, lava, light stones). Until the
// caves' animation is built they draw nothing.
#pragma once
#include <cstdint>

void draw_animated_tile_a(std::int32_t cell);  // tiles 473 to 522
void draw_animated_tile_b(std::int32_t cell);  // tiles 1114 to 1148
void draw_animated_tile_c(std::int32_t cell);  // tiles 1054 to 1113
void draw_animated_tile_d(std::int32_t cell);  // tiles 692 to 705
