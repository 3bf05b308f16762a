/*
 * Turns 8-bit channels and 32-bit colour values into 5-5-5 pixels and back. Every way in ends in
 * rgb_to_555, which drops the low three bits of each channel; the ways back share red8, green8 and
 * blue8, which leave those bits zero. A round trip therefore rounds down: 255 comes back as 248.
 */
#include "gfx/colour_convert.h"

namespace {
// Keeps a channel within its five bits after the shift: unclamped, 256 >> 3 is 32, which would
// spill into the neighbouring field.
int clamp_channel(int c) { return c > 254 ? 255 : (c < 1 ? 0 : c); }
}  // namespace

std::uint16_t rgb_to_555(int r, int g, int b) {
  r = clamp_channel(r);
  g = clamp_channel(g);
  b = clamp_channel(b);
  return std::uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

std::uint32_t pack_rgb(int r, int g, int b) {
  // Masked, not clamped: 256 becomes 0 here but full brightness in rgb_to_555.
  return std::uint32_t(r & 255) | (std::uint32_t(g & 255) << 8) | (std::uint32_t(b & 255) << 16);
}

int bgr_to_555(std::uint16_t* out, std::uint32_t v) {
  *out = rgb_to_555(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255));
  return 1;
}

namespace {
int red8(std::uint16_t p) { return ((p >> 10) & 31) << 3; }
int green8(std::uint16_t p) { return ((p >> 5) & 31) << 3; }
int blue8(std::uint16_t p) { return (p & 31) << 3; }
}  // namespace

int rgb555_to_bgr_bytes(std::uint8_t* out, std::uint16_t p) {
  out[0] = std::uint8_t(blue8(p));
  out[1] = std::uint8_t(green8(p));
  out[2] = std::uint8_t(red8(p));
  return 1;
}

int store_rgb_555(std::uint16_t* out, int r, int g, int b) {
  *out = rgb_to_555(r, g, b);
  return 1;
}

int store_packed_rgb(std::uint32_t* out, int r, int g, int b) {
  *out = pack_rgb(r, g, b);
  return 1;
}

int packed_rgb_to_555(std::uint16_t* out, std::uint32_t c) {
  *out = rgb_to_555(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
  return 1;
}

int rgb555_to_packed(std::uint32_t* out, std::uint16_t p) {
  *out = pack_rgb(red8(p), green8(p), blue8(p));
  return 1;
}

std::uint16_t bgr_value_to_555(const std::uint32_t* p) {
  std::uint16_t out = 0;
  bgr_to_555(&out, *p);
  return out;
}

std::uint32_t rgb555_to_bgr_value(std::uint16_t p) {
  return std::uint32_t(blue8(p)) | (std::uint32_t(green8(p)) << 8) | (std::uint32_t(red8(p)) << 16);
}
