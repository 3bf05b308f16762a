// The pixels of a surface as RGB: 5-5-5 pixels in the high-colour program,
// palette indices through the game's colour table in the 256-colour one
// (KSN_PALETTE8).
#include <algorithm>

#include "app/floating_windows.h"
#include "frontend/printing.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"

namespace {

constexpr int view_w = 800, view_h = 600;

#if KSN_PALETTE8
std::uint32_t rgb_of(std::uint8_t index) {
  const plat::RgbQuad& q = dib_colour_table[index];
  return (std::uint32_t(q.red) << 16) | (std::uint32_t(q.green) << 8) | q.blue;
}
using pixel = std::uint8_t;
const pixel* view_pixels() { return back_buffer8; }
const pixel* window_pixels(int id) { return window_bits8(id); }
#else
std::uint32_t rgb_of(std::uint16_t v) {
  // Each 5-bit channel moves to the top of its byte and its low three bits stay zero, so 0x7FFF
  // becomes 0xF8F8F8; bit 15 is ignored.
  return (std::uint32_t((v >> 10) & 31) << 19) | (std::uint32_t((v >> 5) & 31) << 11) | (std::uint32_t(v & 31) << 3);
}
using pixel = std::uint16_t;
const pixel* view_pixels() { return back_buffer; }
const pixel* window_pixels(int id) { return window_bits(id); }
#endif

}  // namespace

// On false, pixels keeps its old contents, though width and height may already have been
// overwritten.
bool surface_rgb(int surface, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  const pixel* source = nullptr;
  int pitch = 0;
  if (surface == 100) {
    source = view_pixels();
    pitch = surface_pitch;
    // The pitch counts pixels, not bytes, and caps the width so that a row never runs into the
    // next one.
    width = std::min(view_w, surface_pitch);
    height = std::min(view_h, buffer_height);
  } else if (surface >= 0 && surface < floating_window_count && window_exists(surface)) {
    source = window_pixels(surface);
    width = surface_width(surface);
    pitch = surface_stride(surface);
    height = surface_height(surface);
  }
  if (source == nullptr || width <= 0 || height <= 0) return false;
  pixels.assign(std::size_t(width) * std::size_t(height), 0);
  // The source steps by pitch and the result by width, which drops any padding at the row ends:
  // with width 3 and pitch 4, pixel x 1 of row 2 is read at index 9 and stored at 7.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = rgb_of(
          source[std::size_t(y) * std::size_t(pitch) + std::size_t(x)]);
  return true;
}
