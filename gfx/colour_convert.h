// Colour conversions of the image library: 8-bit channels to 5-5-5 pixels
// (red bits 10-14, green 5-9, blue 0-4) and packed red | green << 8 | blue << 16.
#pragma once
#include <cstdint>

std::uint16_t rgb_to_555(int r, int g, int b);  // channels clamped to 0..255
std::uint32_t pack_rgb(int r, int g, int b);    // each taken as a byte
// v holds blue, green, red bytes read as one little-endian value (red in bits 16-23).
int bgr_to_555(std::uint16_t* out, std::uint32_t v);
