// Redrawing one map cell whose item changed.
#pragma once
#include <cstdint>

// Redraws the cell's terrain, item and foreground when it lies in the view
// (the building-interior tiles when the unit stands inside a building) and
// marks a seen cell for redraw.
void redraw_item_cell(std::int32_t cell, int unit);
