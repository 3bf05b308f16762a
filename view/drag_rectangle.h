// The selection box dragged over the game view, drawn on the window only.
#pragma once
#include <cstdint>

// The anchor and the last corner in view coordinates; the game screen sets
// both to the pointer when the button goes down on the map.
extern std::int32_t drag_anchor_x, drag_anchor_y;
extern std::int32_t drag_corner_x, drag_corner_y;

// Puts back the edges last drawn from the back buffer and, when show is not
// 0, draws the rectangle from the anchor to the pointer (dotted).
void draw_drag_rectangle(int show);
