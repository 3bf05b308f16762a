// The markers the game screen draws over the view: the dashed ellipses of
// the selection's range and the footprints of followed units.
#pragma once
#include <cstdint>

// 0 off; 1 on; 2 and 3 on with a full redraw pending.
extern std::uint8_t range_display;
extern std::uint8_t follow_markers_display;
// Nothing shows them until the game screen's input exists.
void draw_selection_ellipses();
void draw_follow_markers();
// One world step of the markers while a display is on: 1 when they changed
// and the view must be redrawn in full. Until they are shown: 0, and the
// call is noted.
int tick_selection_markers();
