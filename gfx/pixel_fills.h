// Surface fills for pixels of either program's format: the surface in raw
// rows (no caption offset: 100/101 the back buffer, 0 to 34 a window's front
// surface), every write cut to the surface.
#pragma once
#include <algorithm>
#include <cstddef>

#include "gfx/surface_target.h"

namespace pixel_fills {

// Fills a rectangle with one pixel value, cut to the surface.
template <typename Pixel>
void fill_box(const pixel_target<Pixel>& t, int x, int y, int w, int h, Pixel value) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = int(std::min<long long>((long long)x + std::max(w, 0), t.width));
  const int y1 = int(std::min<long long>((long long)y + std::max(h, 0), t.height));
  if (x1 <= x0 || y1 <= y0) return;
  for (int r = y0; r < y1; ++r) std::fill_n(t.bits + std::ptrdiff_t(r) * t.pitch + x0, x1 - x0, value);
}

// fill_rows and fill_rect_colour: w pixels of each of h rows.
template <typename Pixel>
void fill(int surface, int x, int y, int w, int h, Pixel value) {
  pixel_target<Pixel> t;
  if (resolve_surface(surface, false, &t)) fill_box(t, x, y, w, h, value);
}

// The pairs of a checkerboard row: `even` on the first row and every second
// one after it, `odd` on the others.
template <typename Pixel>
struct pixel_pair {
  Pixel first, second;
};

// fill_rect_pattern: flags 1 or 2 with 8 a checkerboard of w / 2 pairs a row
// from x (an odd last column stays as it was); 1 or 2 a plain fill; 4 alone
// a plain fill of rows y, y - 1, ... y - h + 1; anything else a plain fill.
template <typename Pixel>
void fill_pattern(int surface, int x, int y, int w, int h, int flags, Pixel colour, pixel_pair<Pixel> even,
                  pixel_pair<Pixel> odd) {
  pixel_target<Pixel> t;
  if (!resolve_surface(surface, false, &t)) return;
  if ((flags & 3) && (flags & 8)) {
    for (int r = 0; r < h; ++r) {
      const long long ty = (long long)y + r;
      if (ty < 0 || ty >= t.height) continue;
      Pixel* row = t.bits + std::ptrdiff_t(ty) * t.pitch;
      const pixel_pair<Pixel> p = (r & 1) ? odd : even;
      for (int k = 0; k < w / 2; ++k) {
        const long long tx = (long long)x + 2 * k;
        if (tx >= 0 && tx < t.width) row[tx] = p.first;
        if (tx + 1 >= 0 && tx + 1 < t.width) row[tx + 1] = p.second;
      }
    }
    return;
  }
  if (!(flags & 3) && (flags & 4)) {
    fill_box(t, x, y - h + 1, w, h, colour);  // rows y, y - 1, ... y - h + 1
    return;
  }
  fill_box(t, x, y, w, h, colour);
}

}  // namespace pixel_fills
