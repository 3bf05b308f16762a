// The torch flicker of one lit pixel as the view draws it, pixel by pixel
// with view_random_below: a pixel whose channels are all at most 100 on the 8-bit
// scale gets red then green lifted; any other stays.
#pragma once
#include <cstdint>

#include "world/level_state.h"
#include "view/view_random.h"

inline std::uint16_t plain_flicker(std::uint16_t pixel) {
  const int base = underground ? 5 : 10, spread = underground ? 20 : 50;
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  if (r * 8 > 100 || g * 8 > 100 || b * 8 > 100) return pixel;
  const int r8 = r * 8 + base + view_random_below(spread);
  const int g8 = g * 8 + base + view_random_below(spread);
  return std::uint16_t(((r8 >> 3) << 10) | ((g8 >> 3) << 5) | b);
}
