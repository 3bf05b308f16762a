// Off-screen copies of surface areas (the view under a drop-down list, the
// panel images), each a top-down DIB in its own memory DC.
#include <algorithm>
#include <array>
#include <cstring>

#include "app/error_boxes.h"
#include "app/panels.h"
#include "gfx/palette.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"

namespace {

struct bitmap_copy_slot {
  plat::Hbitmap old_bitmap = nullptr;
  plat::Hbitmap dib = nullptr;
  plat::Hdc dc = nullptr;
  std::uint16_t* bits = nullptr;
  int width = 0, height = 0, pitch = 0;  // pitch: the stored row, w rounded up to even
};

std::array<bitmap_copy_slot, bitmap_copy_slots> slots{};

int slot_index(int slot) { return (slot == 0 || slot == 3) ? slot + panel_depth : slot; }

// The pixels a copy reads from or writes to: raw rows, no caption offset.
bool raw_target(int surface, surface_target* t) {
  if (!resolve_surface(surface, false, t)) return false;
  if (t->window) t->y_offset = 0;
  else {
    t->width = t->pitch;  // raw buffer rows of the main view
    t->height = buffer_height;
  }
  return true;
}

}  // namespace

int copy_bitmap_area(int surface, int slot, int x, int y, int w, int h) {
  const int s = slot_index(slot);
  if (s < 0 || s >= bitmap_copy_slots || slots[std::size_t(s)].dc != nullptr) return 0;
  surface_target t;
  if (!raw_target(surface, &t) || w <= 0 || h <= 0) return 0;
  bitmap_copy_slot& c = slots[std::size_t(s)];
  plat::Hdc dc = plat::create_compatible_dc(back_buffer_dc);
  if (dc == nullptr) {
    error_box("CreateCompatibleDC copy_bitmap_area");
    return 0;
  }
  void* bits = nullptr;
  plat::Hbitmap dib = CreateTDDIB(dc, dib_colour_table.data(), w, h, &bits);
  if (dib == nullptr) {
    error_box("CreateTDDIB copy_bitmap_area");
    plat::delete_dc(dc);
    return 0;
  }
  plat::Hgdiobj old = plat::select_object(dc, dib);
  if (old == nullptr) {
    error_box("SelectObject copy_bitmap_area");
    plat::delete_object(dib);
    plat::delete_dc(dc);
    return 0;
  }
  c.dc = dc;
  c.dib = dib;
  c.old_bitmap = old;
  c.bits = static_cast<std::uint16_t*>(bits);
  c.width = w;
  c.height = h;
  c.pitch = (w + 1) & ~1;
  // Each stored row is filled over its full width where the surface has pixels.
  for (int r = 0; r < h; ++r) {
    const int sy = y + r;
    if (sy < 0 || sy >= t.height) continue;
    const int x0 = std::max(x, 0);
    const int x1 = std::min(x + c.pitch, int(t.pitch));
    if (x1 <= x0) continue;
    std::memcpy(c.bits + std::ptrdiff_t(r) * c.pitch + (x0 - x), t.bits + std::ptrdiff_t(sy) * t.pitch + x0,
                std::size_t(x1 - x0) * 2);
  }
  return 1;
}

int draw_bitmap_copy(int surface, int slot, int x, int y, int w, int h, int sx, int sy) {
  if (slot < 0 || slot >= bitmap_copy_slots) return 0;
  const bitmap_copy_slot& c = slots[std::size_t(slot)];
  if (c.dc == nullptr) return 0;
  surface_target t;
  if (!raw_target(surface, &t)) return 0;
  // Only the part inside both the copy and the surface is drawn.
  for (int r = 0; r < h; ++r) {
    const int src_row = sy + r, dst_row = y + r;
    if (src_row < 0 || src_row >= c.height || dst_row < 0 || dst_row >= t.height) continue;
    int c0 = std::max({0, -sx, -x});
    int c1 = std::min({w, c.pitch - sx, int(t.pitch) - x});
    if (c1 <= c0) continue;
    std::memcpy(t.bits + std::ptrdiff_t(dst_row) * t.pitch + x + c0,
                c.bits + std::ptrdiff_t(src_row) * c.pitch + sx + c0, std::size_t(c1 - c0) * 2);
  }
  return 1;
}

int free_bitmap_copy(int slot) {
  if (slot < 0 || slot >= bitmap_copy_slots) return 0;
  bitmap_copy_slot& c = slots[std::size_t(slot)];
  if (c.dc == nullptr) return 0;
  if (plat::select_object(c.dc, c.old_bitmap) == nullptr) {
    error_box("free_bitmap_copy SelectObject");
    return 0;
  }
  if (!plat::delete_object(c.dib)) {
    error_box("free_bitmap_copy DeleteObject");
    return 0;
  }
  if (!plat::delete_dc(c.dc)) {
    error_box("free_bitmap_copy DeleteDC");
    return 0;
  }
  c = bitmap_copy_slot{};
  return 1;
}

void free_all_bitmap_copies() {
  for (int i = 0; i < bitmap_copy_slots; ++i) free_bitmap_copy(i);
}
