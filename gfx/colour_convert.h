// Colour conversions of the image library: 8-bit channels to 5-5-5 pixels
// (red bits 10-14, green 5-9, blue 0-4) and packed red | green << 8 | blue << 16.
#pragma once
#include <cstdint>

std::uint16_t rgb_to_555(int r, int g, int b);  // channels clamped to 0..255
std::uint32_t pack_rgb(int r, int g, int b);    // each taken as a byte
// v holds blue, green, red bytes read as one little-endian value (red in bits 16-23).
int bgr_to_555(std::uint16_t* out, std::uint32_t v);

// The storing forms: each writes through `out` and returns 1.
int rgb555_to_bgr_bytes(std::uint8_t* out, std::uint16_t p);  // blue << 3, green << 3, red << 3
int store_rgb_555(std::uint16_t* out, int r, int g, int b);
int store_packed_rgb(std::uint32_t* out, int r, int g, int b);
int packed_rgb_to_555(std::uint16_t* out, std::uint32_t c);
int rgb555_to_packed(std::uint32_t* out, std::uint16_t p);
// One-line forms: bgr_to_555 of a 32-bit value read through p, and the
// rgb555_to_bgr_bytes bytes of a pixel as one little-endian 32-bit value.
std::uint16_t bgr_value_to_555(const std::uint32_t* p);
std::uint32_t rgb555_to_bgr_value(std::uint16_t p);
