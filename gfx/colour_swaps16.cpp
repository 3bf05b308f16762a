// The high-colour program's highlights: the colours of the palette indices
// (their colour_table values) swapped.
#if !KSN_PALETTE8
#include "app/list_widgets.h"
#include "gfx/colour_swaps.h"
#include "gfx/colour_table.h"
#include "gfx/text.h"

namespace {
colour_swaps::swap_pair<std::uint16_t> colours(int a, int b) {
  return {colour_table[std::size_t(a)], colour_table[std::size_t(b)]};
}
}  // namespace

int toggle_list_highlight(int surface, int x, int y, int w, int h) {
  colour_swaps::swap_in_surface(surface, x, y, w, h, colours(115, 119), colours(30, 27));
  return h;
}

void swap_colour_in_rect(int x0, int y0, int x1, int y1) {
  colour_swaps::swap_in_draw_target(x0, y0, x1, y1, colours(113, 115), colours(114, 116));
}
#endif
