// Retained images: resizing keeps the part both sizes share.
#include <algorithm>
#include <cstring>
#include "platform/surface.h"

namespace plat {

void Surface::resize(std::int32_t w, std::int32_t h, int bits) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  if (bits != 8) bits = 16;
  std::int32_t new_stride = dib_row_bytes(w, bits);
  const std::size_t bytes_needed = std::size_t(new_stride) * std::size_t(h);
  if (width <= 0 || height <= 0 || bits != bpp) {
    // Nothing to keep: the storage the surface holds (a spare one a new
    // window was given) is cleared and used again when it is large enough.
    pixels.assign(bytes_needed, 0);
    width = w;
    height = h;
    bpp = bits;
    stride = new_stride;
    return;
  }
  std::vector<std::uint8_t> fresh(bytes_needed, 0);
  if (bits == bpp && stride >= 0 && pixels.size() >= std::size_t(stride) * std::size_t(std::max(height, 0))) {
    std::int32_t rows = std::min(h, height);
    std::size_t bytes = std::size_t(std::min(w, width)) * std::size_t(bits / 8);
    for (std::int32_t y = 0; y < rows; ++y)
      std::memcpy(fresh.data() + std::size_t(y) * std::size_t(new_stride),
                  pixels.data() + std::size_t(y) * std::size_t(stride), bytes);
  }
  pixels = std::move(fresh);
  width = w;
  height = h;
  bpp = bits;
  stride = new_stride;
}

}  // namespace plat
