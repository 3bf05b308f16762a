// The frame blitters' bodies for pixels of either program's format. A frame
// is drawn whole or not at all; its 8-bit palette indices go through a map
// (the colour table in the high-colour program, the index itself in the
// 256-colour one) and index 0 is left out. Each program defines the named
// routines of blitters.h over its own pixel type with these.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/surface_target.h"
#include "platform/no_coverage.h"

namespace frame_blits {

// Where a frame of w x h lands; null when it is not drawn at all.
// `caption_band` lets an offset blitter reach a window's caption band
// (negative y down to the offset), as the window captions are drawn.
template <typename Pixel>
Pixel* frame_target(int surface, int x, int y, int w, int h, bool caption_offset, int* pitch,
                    bool caption_band = false) {
  pixel_target<Pixel> t;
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

#if defined(__SSE2__)
// A block of 8 indices through a table of 16-bit colours in vector lanes:
// the 8 colours are looked up whatever the indices and the lanes of index 0
// keep the target's pixels. (The generic select below is compiled to a
// branch a pixel, mispredicted along a frame's edges.)
KSN_NO_COVERAGE_HELPER inline void table_block(std::uint16_t* dst, const std::uint8_t (&i)[8],
                                               const std::uint16_t* table) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i clear = _mm_cmpeq_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(i)), zero),
                                        zero);
  const __m128i looked = _mm_setr_epi16(std::int16_t(table[i[0]]), std::int16_t(table[i[1]]),
                                        std::int16_t(table[i[2]]), std::int16_t(table[i[3]]),
                                        std::int16_t(table[i[4]]), std::int16_t(table[i[5]]),
                                        std::int16_t(table[i[6]]), std::int16_t(table[i[7]]));
  __m128i* at = reinterpret_cast<__m128i*>(dst);
  _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(clear, _mm_loadu_si128(at)), _mm_andnot_si128(clear, looked)));
}
#endif

// Rows of w indices through `map` into the target, index 0 left alone; the
// caller has checked both boxes. The select is written over blocks of 8
// pixels, loaded and stored whole, so that a transparent pixel costs no
// branch (every index is mapped, index 0's result is not used); a block
// with nothing to draw is passed over whole. A map that is a table of
// 16-bit colours (`table`) goes through table_block. Left out of the fuzz
// build's tracing: its steps follow the frame's pixels, not the input.
template <typename Pixel, typename Map>
KSN_NO_COVERAGE void indexed_rows(Pixel* dst, std::ptrdiff_t pitch, const std::uint8_t* src, std::ptrdiff_t src_stride,
                                  int w, int h, Map map) {
  constexpr int block = 8;
  for (int r = 0; r < h; ++r) {
    int c = 0;
    for (; c + block <= w; c += block) {
      std::uint8_t i[block];
      std::memcpy(i, src + c, sizeof i);
      std::uint64_t any = 0;  // a block that is all transparent is passed over
      std::memcpy(&any, i, sizeof any);
      if (any == 0) continue;
#if defined(__SSE2__)
      if constexpr (sizeof(Pixel) == 2 && requires { map.table; }) {
        table_block(dst + c, i, map.table);
        continue;
      }
#endif
      Pixel d[block];
      std::memcpy(d, dst + c, sizeof d);
      for (int k = 0; k < block; ++k) d[k] = i[k] ? map(i[k]) : d[k];
      std::memcpy(dst + c, d, sizeof d);
    }
    for (; c < w; ++c)
      if (src[c]) dst[c] = map(src[c]);
    dst += pitch;
    src += src_stride;
  }
}

inline const std::uint8_t* frame_start(const std::uint8_t* strip, int frame, int fw, int fh) {
  return strip + std::ptrdiff_t(frame) * fw * fh;
}

inline bool valid(const void* strip, int frame, int w, int h) {
  return strip != nullptr && frame >= 0 && w > 0 && h > 0;
}

// blit_frame8 (caption offset) and blit_frame8_raw (raw rows).
template <typename Pixel, typename Map>
void frame(int surface, int n, int x, int y, int w, int h, const std::uint8_t* strip, bool offset, Map map) {
  if (!valid(strip, n, w, h)) return;
  int pitch = 0;
  Pixel* dst = frame_target<Pixel>(surface, x, y, w, h, offset, &pitch);
  if (dst) indexed_rows(dst, pitch, frame_start(strip, n, w, h), w, w, h, map);
}

// The top-left w x h part of frame n of a strip of frame_w x frame_h frames.
template <typename Pixel, typename Map>
void window_of_frame(int surface, int n, int x, int y, int frame_w, int frame_h, int w, int h,
                     const std::uint8_t* strip, Map map) {
  if (!valid(strip, n, w, h) || frame_w <= 0 || frame_h <= 0) return;
  if (w > frame_w) return;  // a part of each row, never more than a row
  int pitch = 0;
  Pixel* dst = frame_target<Pixel>(surface, x, y, w, h, true, &pitch, true);
  if (dst) indexed_rows(dst, pitch, frame_start(strip, n, frame_w, frame_h), frame_w, w, h, map);
}

// Every second pixel of every second row; the parity of the target row picks
// the rows: an even y draws source rows 1, 3, 5 ..., an odd y rows 0, 2, 4 ...
template <typename Pixel, typename Map>
void half(int surface, int n, int x, int y, int w, int h, const std::uint8_t* strip, Map map) {
  if (!valid(strip, n, w, h)) return;
  pixel_target<Pixel> t;
  if (!resolve_surface(surface, false, &t) || y < 0) return;
  y += t.y_offset;
  // Rows drawn: the odd row numbers among y .. y + h - 1. The bounds test
  // uses that count so that an odd y with an odd h stays inside.
  const int first_odd = (y & 1) ? y : y + 1;
  const int rows = first_odd > y + h - 1 ? 0 : (y + h - 1 - first_odd) / 2 + 1;
  const int cols = w / 2;
  if (!rect_inside(t, x, y, cols, rows > h / 2 ? rows : h / 2)) return;
  const std::uint8_t* src = frame_start(strip, n, w, h);
  Pixel* dst = t.bits + std::ptrdiff_t(y) * t.pitch + x;
  for (int row = y; row < y + h; ++row) {
    if (row & 1) {
      for (int c = 0; c < cols; ++c) {
        const std::uint8_t i = src[2 * c];
        if (i) dst[c] = map(i);
      }
      dst += t.pitch;
    }
    src += w;
  }
}

}  // namespace frame_blits
