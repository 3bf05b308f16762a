// Copies between a surface and its save copy (the save buffer for the main
// view, a window's save surface), for pixels of either program's format.
// Each program defines the routines of surfaces.h (and its own header) over
// its own pixel type with these.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/copy16.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"
#include "platform/no_coverage.h"

namespace pixel_copies {

// One row of n bytes between two buffers that do not overlap. The boxes of
// the view's units and cells are rows of 25 to 100 bytes: for those a call
// to memcpy a row costs more than the copy, so they go in 16-byte chunks
// (the last one overlapping the one before) that the compiler keeps inline.
KSN_NO_COVERAGE_HELPER inline void copy_row_bytes(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) {
  constexpr std::size_t chunk = 16;
  if (n < chunk || n > 8 * chunk) {
    std::memcpy(dst, src, n);
    return;
  }
  std::size_t i = 0;
  for (; i + chunk < n; i += chunk) copy16(dst + i, src + i);
  copy16(dst + n - chunk, src + n - chunk);
}

// Rows of w pixels between two buffers; the caller has checked the bounds.
// A bulk loop, left out of the fuzz build's tracing.
template <typename Pixel>
KSN_NO_COVERAGE void copy_rows(const Pixel* src, std::ptrdiff_t src_pitch, Pixel* dst, std::ptrdiff_t dst_pitch, int w,
                               int h) {
  const std::size_t n = std::size_t(w) * sizeof(Pixel);
  for (int r = 0; r < h; ++r) {
    copy_row_bytes(reinterpret_cast<std::uint8_t*>(dst), reinterpret_cast<const std::uint8_t*>(src), n);
    src += src_pitch;
    dst += dst_pitch;
  }
}

// A rectangle of a whole buffer (pitch x rows) that lies fully inside it.
inline bool inside_buffer(int x, int y, int w, int h, int pitch, int rows) {
  return x >= 0 && y >= 0 && w > 0 && h > 0 && x <= pitch - w && y <= rows - h;
}

// Between two buffers of the back buffer's size, the same rectangle on both;
// a rectangle not wholly inside them copies nothing.
template <typename Pixel>
void copy_rect_rows(const Pixel* src, Pixel* dst, int x, int y, int w, int h) {
  if (src == nullptr || dst == nullptr) return;
  if (!inside_buffer(x, y, w, h, surface_pitch, buffer_height)) return;
  const std::ptrdiff_t start = std::ptrdiff_t(y) * surface_pitch + x;
  copy_rows(src + start, surface_pitch, dst + start, surface_pitch, w, h);
}

// Between the front and the save copy of a surface; rows are raw rows of
// the two buffers. Whole rectangles only.
template <typename Pixel>
void copy_between(int surface, bool to_save, int x, int y, int w, int h, int sx, int sy) {
  pixel_target<Pixel> front, save;
  if (!resolve_surface(surface, false, &front) || !resolve_save_surface(surface, false, &save)) return;
  // A window's rows are its width long, their padding aside.
  const int cols = front.window ? front.width : front.pitch, rows = front.window ? front.height : buffer_height;
  if (!inside_buffer(x, y, w, h, cols, rows) || !inside_buffer(sx, sy, w, h, cols, rows)) return;
  Pixel* at_front = front.bits + std::ptrdiff_t(y) * front.pitch + x;
  Pixel* at_save = save.bits + std::ptrdiff_t(sy) * save.pitch + sx;
  if (to_save) copy_rows(at_front, front.pitch, at_save, save.pitch, w, h);
  else copy_rows(at_save, save.pitch, at_front, front.pitch, w, h);
}

inline int caption_rows(int surface) {
  return surface == surface_main_view ? 0 : window_y_offset[std::size_t(std::clamp(surface, 0, 103))];
}

// Save copy at (sx, sy) to the front at (x, y); a window's rows both below its caption.
template <typename Pixel>
void copy_rect_from_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  if (surface == surface_panel) return;
  const int oy = caption_rows(surface);
  copy_between<Pixel>(surface, false, x, y + oy, w, h, sx, sy + oy);
}

// Front at (x, y), below a window's caption, to the save copy at (sx, sy) as given.
template <typename Pixel>
void copy_rect_to_save(int surface, int x, int y, int w, int h, int sx, int sy) {
  if (surface == surface_panel) return;
  copy_between<Pixel>(surface, true, x, y + caption_rows(surface), w, h, sx, sy);
}

template <typename Pixel>
void save_surface(int surface, Pixel* back, Pixel* save_copy) {
  if (surface == surface_main_view) {
    if (back && save_copy) std::memcpy(save_copy, back, std::size_t(buffer_pixels) * sizeof(Pixel));
    return;
  }
  // 101 would keep the open in-view panel's image; no panel is ever opened.
  if (surface == surface_panel) return;
  pixel_target<Pixel> front, save;
  if (surface == surface_main_view_present || !resolve_surface(surface, false, &front) ||
      !resolve_save_surface(surface, false, &save))
    return;
  std::memcpy(save.bits, front.bits, std::size_t(front.pitch) * std::size_t(front.height) * sizeof(Pixel));
}

}  // namespace pixel_copies
