// The animated tiles of the surface map: fire, the cycling tile, bridges,
// water and shores. Each draws the cell's current phase and marks it.
// Until terrain animation is built they draw nothing: the tiles stand still
// as the full redraw left them.
#pragma once
#include <cstdint>

int is_animated_tile(std::int32_t cell);
void draw_animated_tile(std::int32_t cell);
void draw_fire_tile(std::int32_t cell);
void draw_cycling_tile(std::int32_t cell);
void draw_water_tile(std::int32_t cell);
void draw_water_edge_tile(std::int32_t cell);
