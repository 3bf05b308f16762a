// Copying rows of 16-bit pixels past a colour key. The select is written
// over blocks of 8 pixels, loaded and stored whole, so that the compiler
// makes it vector compares and blends: a transparent pixel costs no branch,
// and a keyed copy runs near a plain one whatever the share of keyed pixels.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gfx/copy16.h"
#include "platform/no_coverage.h"

// Transparent tests, written without branches.
struct key_equals {
  std::uint16_t key;
  bool operator()(std::uint16_t p) const { return p == key; }
};
// Pictures: bit 15 set, or pure green.
struct picture_key {
  // Bit 15 as the sign of a signed compare, which vectorises best.
  bool operator()(std::uint16_t p) const { return (std::int16_t(p) < 0) | (p == 0x3E0); }
};

template <typename Transparent>
KSN_NO_COVERAGE_HELPER inline void copy_row_keyed(std::uint16_t* dst, const std::uint16_t* src, int w,
                                                  Transparent transparent) {
  constexpr int block = 8;
  int c = 0;
  for (; c + block <= w; c += block) {
    std::uint16_t s[block], d[block];
    copy16(s, src + c);
    copy16(d, dst + c);
    for (int k = 0; k < block; ++k) d[k] = transparent(s[k]) ? d[k] : s[k];
    copy16(dst + c, d);
  }
  for (; c < w; ++c)
    if (!transparent(src[c])) dst[c] = src[c];
}

// Left out of the fuzz build's tracing: its steps follow the pixels.
template <typename Transparent>
KSN_NO_COVERAGE void copy_rows_keyed(std::uint16_t* dst, std::ptrdiff_t dst_pitch, const std::uint16_t* src,
                                     std::ptrdiff_t src_pitch, int w, int h, Transparent transparent) {
  for (int r = 0; r < h; ++r) {
    copy_row_keyed(dst, src, w, transparent);
    dst += dst_pitch;
    src += src_pitch;
  }
}
