// The 30 bitmap-copy slots: off-screen copies of surface areas (the view
// under a drop-down list, the panel images), each a top-down section of the
// program's pixel format in its own memory DC. The slot table and the GDI
// steps are shared; each program copies its own pixels with the templates
// below.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gfx/surface_target.h"
#include "gfx/surfaces.h"
#include "platform/types.h"

struct bitmap_copy_slot {
  plat::Hbitmap old_bitmap = nullptr;
  plat::Hbitmap dib = nullptr;
  plat::Hdc dc = nullptr;
  void* bits = nullptr;
  int width = 0, height = 0;
  int row_bytes = 0;  // the section's own row length, a multiple of 4 bytes
};

// The slot a number names (0 and 3 are taken relative to the panel depth),
// or null out of range.
bitmap_copy_slot* bitmap_copy_for_area(int slot);
// The slot as numbered, without the panel depth; null out of range.
bitmap_copy_slot* bitmap_copy_at(int slot);
// Makes the slot's DC and w x h section; on a failed GDI call the box naming
// it, nothing kept, false.
bool open_bitmap_copy(bitmap_copy_slot* c, int w, int h);

namespace bitmap_copies {

template <typename Pixel>
Pixel* slot_row(const bitmap_copy_slot& c, int r) {
  return reinterpret_cast<Pixel*>(static_cast<std::uint8_t*>(c.bits) + std::ptrdiff_t(r) * c.row_bytes);
}

// The w x h rectangle at (x, y) of the surface into a new copy in the slot:
// 1, or 0 when the slot is in use, the surface has no pixels of this kind or
// a GDI call fails. Each stored row is filled over its full length where the
// surface has pixels.
template <typename Pixel>
int copy_bitmap_area(int surface, int slot, int x, int y, int w, int h) {
  bitmap_copy_slot* c = bitmap_copy_for_area(slot);
  if (c == nullptr || c->dc != nullptr) return 0;
  pixel_target<Pixel> t;
  if (!resolve_raw_surface(surface, &t) || w <= 0 || h <= 0 || !open_bitmap_copy(c, w, h)) return 0;
  const int row_pixels = c->row_bytes / int(sizeof(Pixel));
  for (int r = 0; r < h; ++r) {
    const int sy = y + r;
    if (sy < 0 || sy >= t.height) continue;
    const int x0 = std::max(x, 0);
    const int x1 = int(std::min<long long>((long long)x + row_pixels, t.width));
    if (x1 <= x0) continue;
    std::memcpy(slot_row<Pixel>(*c, r) + (x0 - x), t.bits + std::ptrdiff_t(sy) * t.pitch + x0,
                std::size_t(x1 - x0) * sizeof(Pixel));
  }
  return 1;
}

// n rows of w pixels from (sx, sy) of the slot's copy to (x, y) of the
// surface; only the part inside both is drawn. 0 when the slot is empty or
// the surface does not exist.
template <typename Pixel>
int draw_bitmap_copy(int surface, int slot, int x, int y, int w, int h, int sx, int sy) {
  const bitmap_copy_slot* c = bitmap_copy_at(slot);
  if (c == nullptr || c->dc == nullptr) return 0;
  pixel_target<Pixel> t;
  if (!resolve_raw_surface(surface, &t)) return 0;
  const int row_pixels = c->row_bytes / int(sizeof(Pixel));
  for (int r = 0; r < h; ++r) {
    const int src_row = sy + r, dst_row = y + r;
    if (src_row < 0 || src_row >= c->height || dst_row < 0 || dst_row >= t.height) continue;
    const long long c0 = std::max({0LL, -(long long)sx, -(long long)x});
    const long long c1 = std::min({(long long)w, (long long)row_pixels - sx, (long long)t.width - x});
    if (c1 <= c0) continue;
    std::memcpy(t.bits + std::ptrdiff_t(dst_row) * t.pitch + x + c0, slot_row<Pixel>(*c, src_row) + sx + c0,
                std::size_t(c1 - c0) * sizeof(Pixel));
  }
  return 1;
}

}  // namespace bitmap_copies
