// The objects of trigger cells and the overlay animations of the map, as
// the renderer draws them. Until the missions' triggers exist no trigger
// type has an object; overlays are only marked and ended.
#pragma once
#include <cstdint>

// Draws and advances the object of trigger entry `trigger`; 1 when its type
// has an object that was drawn.
int draw_trigger_object(int trigger);
// The same object in its current state, its box left in the sprite state.
int redraw_trigger_object(int trigger);
// Draws the overlay frame of the cell and marks it for redraw.
void draw_overlay_cell(std::int32_t cell);
// Ends a finished overlay animation (110, 136, 224 to 231 become 0); with
// mark 1 the cell is marked for redraw.
void clear_overlay_cell(std::int32_t cell, int mark);
