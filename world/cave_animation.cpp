#include "world/cave_animation.h"

void draw_animated_tile_a(std::int32_t) {}
void draw_animated_tile_b(std::int32_t) {}
void draw_animated_tile_c(std::int32_t) {}
void draw_animated_tile_d(std::int32_t) {}
