// Pictures of the group panel, read at start-up: the colour portraits of
// the 63 roster characters (string 3008, 54 x 60 pixels each).
#pragma once
#include <cstdint>

constexpr int portrait_width = 54, portrait_height = 60;
constexpr int portrait_count = 63;

void load_group_panel_pictures();
// The portrait strip (frame = roster id), null before it was read.
const std::uint8_t* colour_portraits();
// Draws the roster character's portrait at (x, y) of a surface; nothing for
// a roster id without a portrait.
void draw_colour_portrait(int surface, int roster_id, int x, int y);
