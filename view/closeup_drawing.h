// The close-up windows (hawk views): 5 x 5 cells of the map round a unit,
// drawn into floating window 11 + current_closeup below its caption, with
// the map drawers pointed at the window's surface (sprite_target). Nothing
// of it touches the main view's back or save buffer, and nothing is drawn
// outside the 125 x 125 area.
#pragma once
#include <cstdint>

constexpr int closeup_caption_rows = 18;

// The ground, items and foreground of the area, and the floors of the
// buildings whose roof a party member inside lifts. Building cells of the
// area lose their sight owner; cells under a lifted roof get 199.
void draw_closeup_terrain();
// Bodies, selection boxes and units of the area. Leaves view_origin_x/_y at
// the area's top-left (the game tick sets them back before each render).
void draw_closeup_units();
// One unit clipped to the area; 1 when drawn.
int draw_closeup_unit(int unit);
// The foreground of trees and posts over a unit in the area.
int draw_closeup_foreground(int unit);
// A swimmer or a sinking unit; 1 when its body was drawn.
int draw_closeup_swimming_unit(int unit);
// Clips the sprite box at the area's 125-pixel square: cut off at the left
// and top, ending at column and row 124; false when nothing is left.
bool clip_sprite_to_closeup();
