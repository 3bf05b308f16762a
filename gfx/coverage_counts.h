// The coverage counts under masking controls: one counter per back-buffer
// pixel (row length surface_pitch), 16-bit in the high-colour program and
// one byte in the 256-colour one. Rectangles are cut to the buffers.
#pragma once
#include <algorithm>
#include <cstddef>

#include "gfx/surface_target.h"
#include "gfx/surfaces.h"

namespace coverage_counts {

// The rectangle cut to the buffers; false when nothing is left.
inline bool clip(int* x, int* y, int* w, int* h) {
  const int x0 = std::max(*x, 0), y0 = std::max(*y, 0);
  const long long x1 = std::min<long long>((long long)*x + *w, surface_pitch);
  const long long y1 = std::min<long long>((long long)*y + *h, buffer_height);
  if (x1 <= x0 || y1 <= y0) return false;
  *x = x0;
  *y = y0;
  *w = int(x1 - x0);
  *h = int(y1 - y0);
  return true;
}

template <typename Count>
void add(Count* mask, int x, int y, int w, int h) {
  if (mask == nullptr || !clip(&x, &y, &w, &h)) return;
  for (int r = 0; r < h; ++r) {
    Count* p = mask + std::ptrdiff_t(y + r) * surface_pitch + x;
    for (int c = 0; c < w; ++c) p[c] = Count(p[c] + 1);
  }
}

// Counts already at 0 stay 0.
template <typename Count>
void remove(Count* mask, int x, int y, int w, int h) {
  if (mask == nullptr || !clip(&x, &y, &w, &h)) return;
  for (int r = 0; r < h; ++r) {
    Count* p = mask + std::ptrdiff_t(y + r) * surface_pitch + x;
    for (int c = 0; c < w; ++c)
      if (p[c]) --p[c];
  }
}

// The save buffer's pixels into the drawing target where no control covers
// them; 0 and nothing copied when the rectangle leaves the main view's client
// area, or when the target is a window's surface, which the counts and the
// save buffer do not measure.
template <typename Count, typename Pixel>
int restore_unmasked(const Count* mask, const Pixel* save, int x, int y, int w, int h) {
  pixel_target<Pixel> t;
  if (mask == nullptr || save == nullptr || !resolve_draw_target(&t) || t.window) return 0;
  Pixel* const target = t.bits;
  if (!resolve_surface(surface_main_view, false, &t) || !rect_inside(t, x, y, w, h)) return 0;
  for (int r = 0; r < h; ++r) {
    const std::ptrdiff_t row = std::ptrdiff_t(y + r) * surface_pitch + x;
    for (int c = 0; c < w; ++c)
      if (mask[row + c] == 0) target[row + c] = save[row + c];
  }
  return 1;
}

}  // namespace coverage_counts
