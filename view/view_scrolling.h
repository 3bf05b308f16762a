// Edge and key scrolling of the map view as the window layer drives it.
#pragma once
#include <cstdint>

extern std::int32_t scroll_direction;    // not 0 while the view scrolls
extern std::uint8_t key_scrolling;       // the view scrolls by keys
extern std::int32_t scroll_pointer_x;    // pointer position for the edge scrolling
extern std::int32_t scroll_pointer_y;
// In the tutorial, the map columns open to the player: it stands for the map
// width in the scroll limits and in the map panel.
extern std::int32_t tutorial_map_width;

void update_edge_scroll();  // starts or stops edge scrolling from the pointer position
void scroll_step();         // one step of a running scroll
