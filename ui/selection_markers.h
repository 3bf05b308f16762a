// The markers the game screen draws over the view: the dashed ellipses of
// the selection's range and the footprints of followed units.
#pragma once
#include <cstdint>

// 0 off; 1 on; 2 and 3 on with a full redraw pending.
extern std::uint8_t range_display;
extern std::uint8_t follow_markers_display;
// The dashed range ellipse of every selected unit standing in view (of the
// steersman when a boat is selected), drawn into the back buffer within the
// view; the full redraw calls it while range_display is on.
void draw_selection_ellipses();
// The footprints between each idle own tracker and the unit it tracks
// (+227, a slot below 150) while its countdown (+214) runs: prints on the
// fully seen cells of its simulated walk toward it, ten pixels a step, into
// the back buffer. Each pass lowers the countdowns of the trackers drawn;
// the display goes off when no present own person tracks any more.
void draw_follow_markers();
// After a load: the display is on while a present own person still tracks.
void resume_follow_markers();
// One world step of the markers while a display is on: a pending redraw
// counts down, and 1 (with the display at 3) asks for a full redraw while a
// selected unit stands (range) or an own unit follows a track (footprints).
// The call is noted for the tick's order.
int tick_selection_markers();
