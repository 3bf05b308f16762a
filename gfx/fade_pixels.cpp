// One step of an area fade on 16-bit 5-5-5 pixels (bit 15 is kept).
#include <algorithm>
#include <cstring>

#include "gfx/draw_primitives.h"
#include "platform/no_coverage.h"

namespace {

KSN_NO_COVERAGE_HELPER int brighter(int c) { return c < 31 ? c + 1 : c; }
KSN_NO_COVERAGE_HELPER int darker(int c) { return c > 0 ? c - 1 : c; }
KSN_NO_COVERAGE_HELPER int toward(int c, int want) { return c < want ? c + 1 : (c > want ? c - 1 : c); }

KSN_NO_COVERAGE_HELPER std::uint16_t pack(std::uint16_t p, int r, int g, int b) {
  return std::uint16_t((p & 0x8000) | (r << 10) | (g << 5) | b);
}

// Four pixels at once, each channel one step darker (down) or brighter (up)
// unless at its end. A channel's lowest bit marks a channel that is not at
// its end; taking or adding 1 there never carries into the next channel.
KSN_NO_COVERAGE_HELPER std::uint64_t step_four(std::uint64_t four, bool down) {
  constexpr std::uint64_t channels = 0x7FFF7FFF7FFF7FFFull, lowest = 0x0421042104210421ull;
  const std::uint64_t c = (down ? four : ~four) & channels;
  const std::uint64_t movable = (c | c >> 1 | c >> 2 | c >> 3 | c >> 4) & lowest;
  return down ? four - movable : four + movable;
}

// The pixels of the area, one step each. A fade steps every pixel of the
// screen 32 times, and each step only stops a channel at its end: the fuzz
// build does not trace it pixel by pixel, and fades up and down step four
// pixels at a time.
KSN_NO_COVERAGE void fade_area(std::uint16_t* target, int pitch, const std::uint16_t* reference, int reference_pitch,
                               const plat::Rect& a, std::uint32_t mode) {
  const bool whole_words = (mode & (FADE_UP | FADE_DOWN)) != 0;
  for (int y = a.top; y <= a.bottom; ++y) {
    std::uint16_t* row = target + std::ptrdiff_t(y) * pitch;
    int x = a.left;
    for (; whole_words && x + 3 <= a.right; x += 4) {
      std::uint64_t four;
      std::memcpy(&four, row + x, sizeof four);
      four = step_four(four, (mode & FADE_UP) == 0);
      std::memcpy(row + x, &four, sizeof four);
    }
    for (; x <= a.right; ++x) {
      std::uint16_t& p = row[x];
      const int r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
      if (mode & FADE_UP) {
        p = pack(p, brighter(r), brighter(g), brighter(b));
      } else if (mode & FADE_DOWN) {
        if (p != 0) p = pack(p, darker(r), darker(g), darker(b));
      } else if (mode & FADE_TOWARD_REFERENCE) {
        const std::uint16_t ref = reference[std::ptrdiff_t(y) * reference_pitch + x];
        p = pack(p, toward(r, (ref >> 10) & 31), toward(g, (ref >> 5) & 31), toward(b, ref & 31));
      }
    }
  }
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
  if (a.left <= a.right && (mode & (FADE_UP | FADE_DOWN | FADE_TOWARD_REFERENCE)) != 0)
    fade_area(target, pitch, reference, reference_pitch, a, mode);
  return 1;
}
