// The 256-colour program's surface fills: the palette index itself.
#if KSN_PALETTE8
#include "gfx/fills.h"
#include "gfx/pixel_fills.h"

void fill_rect_colour(int surface, int x, int y, int h, int w, int index) {
  pixel_fills::fill(surface, x, y, w, h, std::uint8_t(index));
}

void fill_rows(int surface, int x, int y, int w, int h, int index) {
  pixel_fills::fill(surface, x, y, w, h, std::uint8_t(index));
}

// The greyed checkerboard: (colour, 47) on the first row, (47, colour) on the next.
void fill_rect_pattern(int surface, int x, int y, int w, int h, int index, int flags) {
  const std::uint8_t c = std::uint8_t(index);
  pixel_fills::fill_pattern<std::uint8_t>(surface, x, y, w, h, flags, c, {c, 47}, {47, c});
}
#endif
