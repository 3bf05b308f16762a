// Colour operations on one 5-5-5 pixel (bit 15 clear): the lights of night
// maps and caves, and the darkening under shadows.
#pragma once
#include <cstdint>

// 1 brighten; 2 flicker (dark pixels get random red and green, drawn from
// random_below); 3 darken (each channel down 4, not below 0); 4 halve
// towards red; 5 darken more (each channel down 13). Other codes leave the
// pixel as it is.
std::uint16_t tint_pixel(std::uint16_t pixel, int operation);

// Operation 3 for the shadow drawers' inner loops: each 5-bit channel down
// by 4, not below 0.
inline std::uint16_t darken_pixel(std::uint16_t pixel) {
  const int r = (pixel >> 10) & 31, g = (pixel >> 5) & 31, b = pixel & 31;
  const int r2 = r > 4 ? r - 4 : 0, g2 = g > 4 ? g - 4 : 0, b2 = b > 4 ? b - 4 : 0;
  return std::uint16_t((r2 << 10) | (g2 << 5) | b2);
}
