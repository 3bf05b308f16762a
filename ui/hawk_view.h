// The hawk views: close-up windows 11 to 19 following a unit.
#pragma once

// Draws hawk view current_closeup into its window's surface: the 5 x 5
// cells round its unit (kept one cell inside the map's edges), the boats
// of the area and the units. Until the hawk windows are built, only the
// drawing: nothing is presented.
void render_hawk_view();
