#include "view/view_scrolling.h"

std::int32_t scroll_direction = 0;
std::uint8_t key_scrolling = 0;
std::int32_t scroll_pointer_x = 0;
std::int32_t scroll_pointer_y = 0;
std::int32_t tutorial_map_width = 47;

// The view does not scroll until the map view exists.
void update_edge_scroll() {}
void scroll_step() { scroll_direction = 0; }
