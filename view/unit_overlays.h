// Selection boxes and health bars over the units: one-pixel lines written
// into the back buffer's section (a close-up window's front for its boxes),
// the pixels a pen would draw, without a device context per frame.
#pragma once
#include "platform/types.h"

// The box of a unit in the main view, coloured by its side (or, in a network
// game, its owning player); present 1 copies it to the window.
void draw_selection_box(int unit, int present);
// The box of a unit in the current close-up window.
void draw_closeup_selection_box(int unit);
// The 15-pixel health gauge under a unit. A unit found at 0 health or less
// is finished off instead.
void draw_health_bar(int unit, int present);
// The box colour of a unit in the main view; 0 when its side or player has none.
plat::ColorRef selection_box_colour(int unit);
