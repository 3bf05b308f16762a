// Highlights drawn by swapping fixed pairs of palette colours in a
// rectangle, for pixels of either program's format: a swap done twice puts
// the rectangle back. Every rectangle is cut to its surface.
#pragma once
#include <algorithm>
#include <cstddef>

#include "app/floating_windows.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"

namespace colour_swaps {

template <typename Pixel>
struct swap_pair {
  Pixel first, second;
};

// Each pixel of the rectangle (raw rows of the surface) equal to one of a
// pair becomes its partner.
template <typename Pixel>
void swap_pairs(const pixel_target<Pixel>& t, int x, int y, int w, int h, swap_pair<Pixel> p, swap_pair<Pixel> q) {
  if (t.bits == nullptr) return;
  const int x0 = std::max(x, 0), x1 = int(std::min<long long>((long long)x + std::max(w, 0), t.width));
  const int y0 = std::max(y, 0), y1 = int(std::min<long long>((long long)y + std::max(h, 0), t.height));
  for (int r = y0; r < y1; ++r) {
    Pixel* row = t.bits + std::ptrdiff_t(r) * t.pitch;
    for (int k = x0; k < x1; ++k) {
      const Pixel v = row[k];
      if (v == p.first) row[k] = p.second;
      else if (v == p.second) row[k] = p.first;
      else if (v == q.first) row[k] = q.second;
      else if (v == q.second) row[k] = q.first;
    }
  }
}

// A rectangle of a surface in raw rows (toggle_list_highlight).
template <typename Pixel>
void swap_in_surface(int surface, int x, int y, int w, int h, swap_pair<Pixel> p, swap_pair<Pixel> q) {
  pixel_target<Pixel> t;
  if (resolve_raw_surface(surface, &t)) swap_pairs(t, x, y, w, h, p, q);
}

// Columns x0 to x1 - 1 of rows y0 to y1 - 1 of the drawing target: the
// current window's front surface inside a window context, else the back
// buffer (swap_colour_in_rect).
template <typename Pixel>
void swap_in_draw_target(int x0, int y0, int x1, int y1, swap_pair<Pixel> p, swap_pair<Pixel> q) {
  pixel_target<Pixel> t;
  if (resolve_draw_target(&t)) swap_pairs(t, x0, y0, x1 - x0, y1 - y0, p, q);
}

}  // namespace colour_swaps
