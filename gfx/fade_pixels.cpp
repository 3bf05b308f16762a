// One step of an area fade on 16-bit 5-5-5 pixels (bit 15 is kept).
#include <algorithm>

#include "gfx/draw_primitives.h"

namespace {

template <typename Step>
std::uint16_t each_channel(std::uint16_t p, Step step) {
  const int r = step((p >> 10) & 31, 10), g = step((p >> 5) & 31, 5), b = step(p & 31, 0);
  return std::uint16_t((p & 0x8000) | (r << 10) | (g << 5) | b);
}

}  // namespace

int fade_pixels(std::uint16_t* target, int pitch, int height, const std::uint16_t* reference, int reference_pitch,
                int reference_height, const plat::Rect* area, int unused, std::uint32_t mode) {
  if (target == nullptr || pitch <= 0 || height <= 0) return 1;
  plat::Rect a = area ? *area : plat::Rect{0, 0, pitch - 1, height - 1};
  a.left = std::max(a.left, 0);
  a.top = std::max(a.top, 0);
  a.right = std::min(a.right, pitch - 1);
  a.bottom = std::min(a.bottom, height - 1);
  if (reference != nullptr && reference_pitch > 0 && reference_height > 0) {
    a.right = std::min(a.right, reference_pitch - 1);
    a.bottom = std::min(a.bottom, reference_height - 1);
  } else {
    reference = nullptr;
    mode &= ~FADE_TOWARD_REFERENCE;
  }
  for (int y = a.top; y <= a.bottom; ++y) {
    std::uint16_t* row = target + std::ptrdiff_t(y) * pitch;
    for (int x = a.left; x <= a.right; ++x) {
      std::uint16_t& p = row[x];
      if (mode & FADE_UP) {
        p = each_channel(p, [](int c, int) { return c < 31 ? c + 1 : c; });
      } else if (mode & FADE_DOWN) {
        if (p != 0) p = each_channel(p, [](int c, int) { return c > 0 ? c - 1 : c; });
      } else if (mode & FADE_TOWARD_REFERENCE) {
        const std::uint16_t ref = reference[std::ptrdiff_t(y) * reference_pitch + x];
        p = each_channel(p, [ref](int c, int shift) {
          const int want = (ref >> shift) & 31;
          return c < want ? c + 1 : (c > want ? c - 1 : c);
        });
      }
    }
  }
  return 1;
}
