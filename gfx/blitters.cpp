// The frame blitters. Bounds are tested once per call; the inner loops run
// over raw pointers with one table look-up per drawn pixel.
#include "gfx/blitters.h"

#include <cstddef>

#include "gfx/colour_table.h"
#include "gfx/keyed_rows.h"
#include "gfx/surface_target.h"

namespace {

constexpr std::uint16_t green_key = 0x3E0;

// Where a frame of w x h lands; null when it is not drawn at all.
// `caption_band` lets an offset blitter reach a window's caption band
// (negative y down to the offset), as the window captions are drawn.
std::uint16_t* frame_target(int surface, int x, int y, int w, int h, bool caption_offset, int* pitch,
                            bool caption_band = false) {
  surface_target t;
  if (!resolve_surface(surface, false, &t)) return nullptr;
  // Otherwise the caption band is never drawn through the offset blitters.
  if (caption_offset) {
    if (y < 0 && !(caption_band && t.window)) return nullptr;
    y += t.y_offset;
  }
  if (!rect_inside(t, x, y, w, h)) return nullptr;
  *pitch = t.pitch;
  return t.bits + std::ptrdiff_t(y) * t.pitch + x;
}

}  // namespace

void indexed_rows(std::uint16_t* dst, int pitch, const std::uint8_t* src, int src_stride, int w, int h) {
  const std::uint16_t* table = colour_table.data();
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const std::uint8_t i = src[c];
      if (i) dst[c] = table[i];
    }
    dst += pitch;
    src += src_stride;
  }
}

namespace {

const std::uint8_t* frame_start(const std::uint8_t* strip, int frame, int fw, int fh) {
  return strip + std::ptrdiff_t(frame) * fw * fh;
}

bool valid(const void* strip, int frame, int w, int h) { return strip != nullptr && frame >= 0 && w > 0 && h > 0; }

void blit_indexed(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip, bool offset) {
  if (!valid(strip, frame, w, h)) return;
  int pitch = 0;
  std::uint16_t* dst = frame_target(surface, x, y, w, h, offset, &pitch);
  if (dst) indexed_rows(dst, pitch, frame_start(strip, frame, w, h), w, w, h);
}

}  // namespace

void blit_frame8(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  blit_indexed(surface, frame, x, y, w, h, strip, true);
}

void blit_frame8_raw(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  blit_indexed(surface, frame, x, y, w, h, strip, false);
}

void blit_window_of_frame8(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                           const std::uint8_t* strip) {
  if (!valid(strip, frame, w, h) || frame_w <= 0 || frame_h <= 0) return;
  int pitch = 0;
  if (w > frame_w) return;  // a part of each row, never more than a row
  std::uint16_t* dst = frame_target(surface, x, y, w, h, true, &pitch, true);
  if (dst) indexed_rows(dst, pitch, frame_start(strip, frame, frame_w, frame_h), frame_w, w, h);
}

void blit_frame_direct(int surface, int frame, int x, int y, int frame_w, int frame_h, int w, int h,
                       const std::uint16_t* strip) {
  if (!valid(strip, frame, w, h) || frame_w <= 0 || frame_h <= 0) return;
  int pitch = 0;
  std::uint16_t* dst = frame_target(surface, x, y, w, h, true, &pitch);
  if (dst) copy_rows_keyed(dst, pitch, strip + std::ptrdiff_t(frame) * frame_w * frame_h, frame_w, w, h, key_equals{0});
}

void blit_frame_direct_keyed(int surface, int frame, int x, int y, int w, int h, const std::uint16_t* strip) {
  if (!valid(strip, frame, w, h)) return;
  int pitch = 0;
  std::uint16_t* dst = frame_target(surface, x, y, w, h, false, &pitch);
  if (dst) copy_rows_keyed(dst, pitch, strip + std::ptrdiff_t(frame) * w * h, w, w, h, key_equals{green_key});
}

void blit_frame8_half(int surface, int frame, int x, int y, int w, int h, const std::uint8_t* strip) {
  if (!valid(strip, frame, w, h)) return;
  surface_target t;
  if (!resolve_surface(surface, false, &t) || y < 0) return;
  y += t.y_offset;
  // Rows drawn: the odd row numbers among y .. y + h - 1. The bounds test
  // uses that count so that an odd y with an odd h stays inside.
  const int first_odd = (y & 1) ? y : y + 1;
  const int rows = first_odd > y + h - 1 ? 0 : (y + h - 1 - first_odd) / 2 + 1;
  const int cols = w / 2;
  if (!rect_inside(t, x, y, cols, rows > h / 2 ? rows : h / 2)) return;
  const std::uint16_t* table = colour_table.data();
  const std::uint8_t* src = frame_start(strip, frame, w, h);
  std::uint16_t* dst = t.bits + std::ptrdiff_t(y) * t.pitch + x;
  for (int row = y; row < y + h; ++row) {
    if (row & 1) {
      for (int c = 0; c < cols; ++c) {
        const std::uint8_t i = src[2 * c];
        if (i) dst[c] = table[i];
      }
      dst += t.pitch;
    }
    src += w;
  }
}
