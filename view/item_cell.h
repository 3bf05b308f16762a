// Redrawing one map cell whose item changed.
#pragma once
#include <cstdint>

// Redraws the cell's terrain, item and foreground when it lies in the view
// (the building-interior tiles when the unit stands inside a building), into
// the back and the save buffer, and presents it; what the last frame drew
// over the ground (units, fog, the grey of a paused game) stays.
void redraw_item_cell(std::int32_t cell, int unit);
