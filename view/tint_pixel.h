// Colour operations on one 5-5-5 pixel (bit 15 clear): the lights of night
// maps and caves, and the darkening under shadows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// 1 brighten; 2 flicker (dark pixels get random red and green, drawn from
// the view's generator, view_random_below); 3 darken (each channel down 4, not below 0); 4 halve
// towards red; 5 darken more (each channel down 13). Other codes leave the
// pixel as it is.
std::uint16_t tint_pixel(std::uint16_t pixel, int operation);

// Operation 2 over the pixels of h rows of w pixels where `mask` (w bytes a
// row) is 0, its numbers drawn from a local copy of a generator's state
// (in the order tint_pixel draws them, row by row and pixel by pixel, red
// before green). The pixels are read from `from` (the rows themselves, or
// their clean copy; rows `pitch` pixels apart in both) and all written to
// `row`.
void flicker_rows(std::uint16_t* row, const std::uint16_t* from, std::ptrdiff_t pitch, const std::uint8_t* mask, int w,
                  int h, std::uint32_t* state);
// flicker_rows works on 8 pixels at a time, in 256-bit lanes where the
// processor has them (AVX2), else in 128-bit ones; both draw the same. The
// tests force the 128-bit lanes to check them on a processor that has both.
void force_narrow_flicker_lanes(bool narrow);

// Operation 3 for the shadow drawers' inner loops: each 5-bit channel down
// by 4, not below 0. Red and blue are lowered together and green alone, each
// channel with a guard bit above it: the guard survives the subtraction
// exactly when the channel was at least 4, and becomes the channel's mask.
// No branch and no compare, so that a row of them is done in vector lanes.
inline std::uint16_t darken_pixel(std::uint16_t pixel) {
  const unsigned rb = (unsigned(pixel & 0x7C1F) | 0x8020u) - 0x1004u;  // guards at bits 15 and 5
  const unsigned g = (unsigned(pixel & 0x03E0) | 0x0400u) - 0x0080u;   // guard at bit 10
  const unsigned rb_keep = rb & 0x8020u, g_keep = g & 0x0400u;
  return std::uint16_t((rb & (rb_keep - (rb_keep >> 5))) | (g & (g_keep - (g_keep >> 5))));
}

// darken_pixel over `block` target pixels where the frame's indices are not
// 0, selected by a mask without a branch; false (nothing done) when none is
// covered. Blocks of 16 let the compiler widen the indices in vector lanes.
template <int block>
bool darken_block(std::uint16_t* dst, const std::uint8_t* src) {
  static_assert(block % 8 == 0);
  std::uint8_t i[block];
  std::memcpy(i, src, sizeof i);
  std::uint64_t words[block / 8], any = 0;
  std::memcpy(words, i, sizeof words);
  for (std::uint64_t w : words) any |= w;
  if (any == 0) return false;
  std::uint16_t d[block];
  std::memcpy(d, dst, sizeof d);
  for (int k = 0; k < block; ++k) {
    const std::uint16_t covered = std::uint16_t(std::int16_t(0 - std::uint16_t(i[k])) >>
                                                15);  // all ones where i is not 0
    d[k] = std::uint16_t((darken_pixel(d[k]) & covered) | (d[k] & ~covered));
  }
  std::memcpy(dst, d, sizeof d);
  return true;
}

// darken_pixel over a row of n target pixels where the frame's indices are
// not 0: blocks of 16, the rest pixel by pixel (a block of 8 there was
// measured slower: its indices are widened one by one).
inline void darken_covered(std::uint16_t* dst, const std::uint8_t* src, int n) {
  int c = 0;
  for (; c + 16 <= n; c += 16) darken_block<16>(dst + c, src + c);
  for (; c < n; ++c)
    if (src[c] != 0) dst[c] = darken_pixel(dst[c]);
}
