// Copies between a surface and its save copy (the save buffer for the main
// view, a window's save surface).
#include <algorithm>
#include <cstring>

#include "app/floating_windows.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"

namespace {

// Rows of w pixels between two buffers; the caller has checked the bounds.
void copy_rows(const std::uint16_t* src, int src_pitch, std::uint16_t* dst, int dst_pitch, int w, int h) {
  for (int r = 0; r < h; ++r) {
    std::memcpy(dst, src, std::size_t(w) * sizeof(std::uint16_t));
    src += src_pitch;
    dst += dst_pitch;
  }
}

// A rectangle of a whole buffer (pitch x rows) that lies fully inside it.
bool inside_buffer(int x, int y, int w, int h, int pitch, int rows) {
  return x >= 0 && y >= 0 && w > 0 && h > 0 && x <= pitch - w && y <= rows - h;
}

// Copies between the front and the save copy of a surface; rows are raw
// rows of the two buffers. Whole rectangles only.
void copy_between(int surface, bool to_save, int x, int y, int w, int h, int sx, int sy) {
  surface_target front, save;
  if (!resolve_surface(surface, false, &front) || !resolve_save_surface(surface, false, &save)) return;
  const int rows = front.window ? front.height : buffer_height;
  if (!inside_buffer(x, y, w, h, front.pitch, rows) || !inside_buffer(sx, sy, w, h, save.pitch, rows)) return;
  if (to_save)
    copy_rows(front.bits + std::ptrdiff_t(y) * front.pitch + x, front.pitch,
              save.bits + std::ptrdiff_t(sy) * save.pitch + sx, save.pitch, w, h);
  else
    copy_rows(save.bits + std::ptrdiff_t(sy) * save.pitch + sx, save.pitch,
              front.bits + std::ptrdiff_t(y) * front.pitch + x, front.pitch, w, h);
}

}  // namespace

void copy_rect_rows(const std::uint16_t* src, std::uint16_t* dst, int x, int y, int w, int h) {
  if (src == nullptr || dst == nullptr) return;
  if (!inside_buffer(x, y, w, h, surface_pitch, buffer_height)) return;
  const std::ptrdiff_t start = std::ptrdiff_t(y) * surface_pitch + x;
  copy_rows(src + start, surface_pitch, dst + start, surface_pitch, w, h);
}

void copy_rect_from_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  if (surface == surface_panel) return;
  const int oy = surface == surface_main_view ? 0 : window_y_offset[std::size_t(std::clamp(surface, 0, 103))];
  copy_between(surface, false, x, y + oy, w, h, sx, sy + oy);
}

void copy_rect_to_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  if (surface == surface_panel) return;
  const int oy = surface == surface_main_view ? 0 : window_y_offset[std::size_t(std::clamp(surface, 0, 103))];
  copy_between(surface, true, x, y + oy, w, h, sx, sy);
}

void save_surface(int surface) {
  if (surface == surface_main_view) {
    if (back_buffer && save_buffer) std::memcpy(save_buffer, back_buffer, std::size_t(buffer_pixels) * 2);
    return;
  }
  // 101 would keep the open in-view panel's image; no panel is ever opened.
  if (surface == surface_panel) return;
  surface_target front, save;
  if (surface == surface_main_view_present || !resolve_surface(surface, false, &front) ||
      !resolve_save_surface(surface, false, &save))
    return;
  std::memcpy(save.bits, front.bits, std::size_t(front.pitch) * std::size_t(front.height) * 2);
}

void restore_rect(int surface, int x, int y, int w, int h, int flags) {
  if (surface == surface_main_view || surface == surface_main_view_present) {
    surface_target t;
    if (!resolve_surface(surface, true, &t) || !rect_inside(t, x, y, w, h)) return;
    copy_rect_rows(save_buffer, back_buffer, x, y, w, h);
    if (flags & 1) present_rect(surface, x, y, w, h);
    return;
  }
  if (surface == surface_panel) {
    draw_bitmap_copy(surface_panel, 3, x, y, w, h, x, y);
    if (flags & 1) present_rect(surface, x, y, w, h);
    return;
  }
  surface_target t;
  if (!resolve_surface(surface, false, &t)) return;
  if (x < 0 || y < 0 || x > t.width - w || y + t.y_offset > t.height - h) return;
  copy_rect_from_save(surface, x, y, w, h, x, y);
  if (flags & 1) present_rect(surface, x, y, w, h);
}

void restore_surface(int surface, int flags) {
  surface_target t;
  if (surface == surface_main_view || surface == surface_main_view_present) {
    if (!resolve_surface(surface, true, &t)) return;
    restore_rect(surface, 0, 0, t.width, t.height, flags);
    return;
  }
  if (!resolve_surface(surface, false, &t)) return;
  copy_rect_from_save(surface, 0, 0, t.width, t.height - t.y_offset, 0, 0);
  if (flags & 1) present_rect(surface, 0, 0, t.width, t.height - t.y_offset);
}
