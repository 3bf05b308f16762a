// Colour operations on one 5-5-5 pixel (bit 15 clear): the lights of night
// maps and caves, and the darkening under shadows.
#pragma once
#include <cstdint>
#include <cstring>

// 1 brighten; 2 flicker (dark pixels get random red and green, drawn from
// random_below); 3 darken (each channel down 4, not below 0); 4 halve
// towards red; 5 darken more (each channel down 13). Other codes leave the
// pixel as it is.
std::uint16_t tint_pixel(std::uint16_t pixel, int operation);

// Operation 2 over the pixels of a row where `mask` is 0, its numbers drawn
// from a local copy of the generator's state (in the order tint_pixel draws
// them, pixel by pixel, red before green).
void flicker_row(std::uint16_t* row, const std::uint8_t* mask, int w, std::uint32_t* state);

// Operation 3 for the shadow drawers' inner loops: each 5-bit channel down
// by 4, not below 0.
inline std::uint16_t darken_pixel(std::uint16_t pixel) {
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  const int r2 = r > 4 ? r - 4 : 0, g2 = g > 4 ? g - 4 : 0, b2 = b > 4 ? b - 4 : 0;
  return std::uint16_t((r2 << 10) | (g2 << 5) | b2);
}

// darken_pixel over a row of n target pixels where the frame's indices are
// not 0; blocks of 8 are selected without a branch.
inline void darken_covered(std::uint16_t* dst, const std::uint8_t* src, int n) {
  constexpr int block = 8;
  int c = 0;
  for (; c + block <= n; c += block) {
    std::uint8_t i[block];
    std::uint16_t d[block];
    std::memcpy(i, src + c, sizeof i);
    std::memcpy(d, dst + c, sizeof d);
    for (int k = 0; k < block; ++k) d[k] = i[k] ? darken_pixel(d[k]) : d[k];
    std::memcpy(dst + c, d, sizeof d);
  }
  for (; c < n; ++c)
    if (src[c] != 0) dst[c] = darken_pixel(dst[c]);
}
