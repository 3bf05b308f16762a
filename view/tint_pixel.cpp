#include "view/tint_pixel.h"

#include "world/level_state.h"
#include "world/random.h"

namespace {

// A channel on the 8-bit scale less `by`, not below 0, back to 5 bits.
int lowered(int channel5, int by) {
  const int v = channel5 * 8 - by;
  return v < 0 ? 0 : v >> 3;
}

std::uint16_t pack(int r5, int g5, int b5) { return std::uint16_t(((r5 << 10) | (g5 << 5) | b5) & 0xFFFF); }

}  // namespace

std::uint16_t tint_pixel(std::uint16_t pixel, int operation) {
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  switch (operation) {
    case 1: return std::uint16_t((((pixel & 0x3DEF) << 1) + 0x421) & 0xFFFF);
    case 2: {
      int r8 = r * 8, g8 = g * 8;
      const int b8 = b * 8;
      if (r8 > 100 || g8 > 100 || b8 > 100) return pixel;
      if (underground) {
        r8 += 5 + random_below(20);
        g8 += 5 + random_below(20);
      } else {
        r8 += 10 + random_below(50);
        g8 += 10 + random_below(50);
      }
      return pack(r8 >> 3, g8 >> 3, b8 >> 3);
    }
    case 3: return darken_pixel(pixel);
    case 4: return std::uint16_t((((pixel >> 1) & 0x1DEF) + 0x400) & 0xFFFF);
    case 5: return pack(lowered(r, 100), lowered(g, 100), lowered(b, 100));
    default: return pixel;
  }
}
