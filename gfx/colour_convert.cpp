#include "gfx/colour_convert.h"

namespace {
int clamp_channel(int c) { return c > 254 ? 255 : (c < 1 ? 0 : c); }
}  // namespace

std::uint16_t rgb_to_555(int r, int g, int b) {
  r = clamp_channel(r);
  g = clamp_channel(g);
  b = clamp_channel(b);
  return std::uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

std::uint32_t pack_rgb(int r, int g, int b) {
  return std::uint32_t(r & 255) | (std::uint32_t(g & 255) << 8) | (std::uint32_t(b & 255) << 16);
}

int bgr_to_555(std::uint16_t* out, std::uint32_t v) {
  *out = rgb_to_555(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255));
  return 1;
}
