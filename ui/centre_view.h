// Centring the map view on a unit.
#pragma once

// Puts the unit in the middle of the view, the scroll position kept within
// 1 .. map size - view size - 1 (in the tutorial the columns it has opened
// count as the map's width); with redraw 1 the view is redrawn. A number
// that is not a unit slot does nothing.
void centre_view_on_unit(int unit, int redraw);
