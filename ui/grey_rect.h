// The pixel loop of a greyed rectangle, for either program's pixels.
#pragma once
#include <algorithm>
#include <cstddef>

#include "gfx/surface_target.h"
#include "gfx/surfaces.h"

// Each pixel of the rectangle of a buffer of the main view's size, cut to
// it, through `grey`.
template <typename Pixel, typename Grey>
void grey_buffer_rect(Pixel* buffer, int x, int y, int w, int h, Grey grey) {
  if (buffer == nullptr) return;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, surface_pitch), y1 = std::min(y + h, buffer_height);
  for (int r = y0; r < y1; ++r) {
    Pixel* row = buffer + std::ptrdiff_t(r) * surface_pitch;
    for (int c = x0; c < x1; ++c) row[c] = grey(row[c]);
  }
}

// Every pixel of a window's front surface below its caption (`top` rows),
// row by row at the surface's stride, through `grey`.
template <typename Pixel, typename Grey>
void grey_window_rows(int window, int top, Grey grey) {
  pixel_target<Pixel> t;
  if (!resolve_raw_surface(window, &t) || t.width <= 0) return;
  for (int r = top; r < t.height; ++r) {
    Pixel* row = t.bits + std::ptrdiff_t(r) * t.pitch;
    for (int c = 0; c < t.width; ++c) row[c] = grey(row[c]);
  }
}
