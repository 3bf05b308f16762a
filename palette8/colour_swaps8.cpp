// The 256-colour program's highlights: the palette indices themselves
// swapped.
#if KSN_PALETTE8
#include "app/list_widgets.h"
#include "gfx/colour_swaps.h"
#include "gfx/text.h"

int toggle_list_highlight(int surface, int x, int y, int w, int h) {
  colour_swaps::swap_in_surface<std::uint8_t>(surface, x, y, w, h, {115, 119}, {30, 27});
  // The height comes back as it was given, whatever was drawn.
  return h;
}

// Takes two corners, not a size, and works on the current draw target instead of a named surface.
void swap_colour_in_rect(int x0, int y0, int x1, int y1) {
  colour_swaps::swap_in_draw_target<std::uint8_t>(x0, y0, x1, y1, {113, 115}, {114, 116});
}
#endif
