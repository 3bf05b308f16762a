// The high-colour program's surface fills: the colour_table colour of the
// index, index 0 drawn as black.
#if !KSN_PALETTE8
#include "gfx/colour_table.h"
#include "gfx/fills.h"
#include "gfx/pixel_fills.h"

namespace {
std::uint16_t colour(int index) { return colour_table[std::size_t(index & 255)]; }
}  // namespace

void fill_rect_colour(int surface, int x, int y, int h, int w, int index) {
  pixel_fills::fill(surface, x, y, w, h, colour(index));
}

void fill_rows(int surface, int x, int y, int w, int h, int index) {
  pixel_fills::fill(surface, x, y, w, h, colour(index));
}

// The greyed checkerboard: (colour, 47) on the first row, (0, colour) on the next.
void fill_rect_pattern(int surface, int x, int y, int w, int h, int index, int flags) {
  const std::uint16_t c = colour(index);
  pixel_fills::fill_pattern<std::uint16_t>(surface, x, y, w, h, flags, c, {c, colour(47)}, {colour(0), c});
}
#endif
