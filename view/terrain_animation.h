// The animated tiles: fire, the cycling tile, bridges, water and shores.
// Each draws the cell's current phase (the world step's clocks) at the
// sprite position of the cell being rendered, into the back and the save
// buffer, and marks the cell; a tile it does not animate is left alone.
#pragma once
#include <cstdint>

// 1 for the 15 bridge-sheet tiles (724 to 726, 739 to 741, 744 to 746,
// 749 to 751, 759 to 761), else 0.
int is_animated_tile(std::int32_t cell);
void draw_animated_tile(std::int32_t cell);    // the bridge-sheet tiles; still on snow
void draw_fire_tile(std::int32_t cell);        // 763 to 796 (779 to 796 still on snow)
void draw_cycling_tile(std::int32_t cell);     // 997
void draw_water_tile(std::int32_t cell);       // 797 to 834; still on snow or under an item
void draw_water_edge_tile(std::int32_t cell);  // shores 1082 to 1148, caves 523 to 659
