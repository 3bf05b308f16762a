// The objects of trigger cells and the overlay animations of the map, as
// the renderer draws them (the renderer's sprite box stands on the cell).
#pragma once
#include <cstdint>

// Advances and draws the object of trigger entry `trigger`, carrying out
// what happens while it is shown; 1 when the renderer must present the cell.
int draw_trigger_object(int trigger);
// Draws the object in its current state into a freshly drawn static layer;
// 1 when something was drawn for the caller to copy.
int redraw_trigger_object(int trigger);
// Draws the overlay frame of the cell (1..109 smoke, 128..135 rubble,
// 200..231 crater; other values draw nothing) and marks it for redraw.
void draw_overlay_cell(std::int32_t cell);
// Ends a finished overlay animation (110, 136, 224 to 231 become 0); with
// mark 1 the cell is marked for redraw.
void clear_overlay_cell(std::int32_t cell, int mark);
