// The map panel (floating window 2) as the window layer sees it. The panel
// itself is not built yet.
#pragma once
#include <cstdint>

// The map panel shows a scrolling 72 x 72-cell part of the map in a
// 144 x 144-pixel window (a setting, on by default).
extern std::uint8_t scrolling_map_option;
// Whether window 2 is in that form now: the option, unless a network game
// chose the whole map.
bool scrolling_map_in_use();

// While paused: the visible part of a large mini-map, copied into window 2.
void update_minimap_window();
void blit_scrolled_minimap();
// Saves the visible part of a large mini-map again (its save copy).
void save_minimap_area();
// The view's rectangle on the map panel. Until the panel exists, notes the
// call.
void draw_map_view_rectangle();
