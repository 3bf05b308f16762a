// What lies on a map cell as the static layer draws it: the item picture,
// flagged object or body, and the foreground of a tree or post over it.
// The full redraw, the redraws after a scroll and the close-ups share it;
// each decides where the result is kept.
#pragma once
#include <cstdint>

// Draws the item of the cell (if any) at (x, y) of sprite_target. 1 when
// the cell holds an item code (an animated flag is drawn each frame, not
// here, but counts), else 0.
int draw_cell_item_picture(std::int32_t cell, int x, int y);
// The foreground frame drawn over an item on the cell, -1 for none: tiles
// 266 to 426 on the surface map, the posts 1535 and 1620 (on any map unless
// posts_surface_only).
int item_foreground_frame(std::int32_t cell, bool posts_surface_only);
// A foreground frame at (x, y) of sprite_target, colour 0x3E0 transparent;
// 1 when drawn.
int draw_foreground_frame(int frame, int x, int y);
