// Centring the map view on a unit or a cell.
#pragma once
#include <cstdint>

// Puts the unit in the middle of the view, the scroll position kept within
// 1 .. map size - view size - 1 (in the tutorial the columns it has opened
// count as the map's width; the lower bound is taken last, so a map
// narrower than the view gives 1). With redraw 1 the view is redrawn. A
// number that is not a unit slot does nothing.
void centre_view_on_unit(int unit, int redraw);
// The same for a map cell by its column and row.
void centre_view_on_cell(std::int64_t column, std::int64_t row, int redraw);
