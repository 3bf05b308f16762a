// BMP pictures: 24 bits a pixel, uncompressed, bottom row first.
#include <algorithm>

#include "gfx/byte_reader.h"
#include "gfx/colour_convert.h"
#include "gfx/image_reader.h"

namespace {
constexpr std::uint32_t bmp_headers_size = 54;
}  // namespace

int decode_bmp(image_info* info) {
  const std::uint8_t* f = info->file_data;
  if (f == nullptr || info->pixels == nullptr || info->file_size < bmp_headers_size) return 0;
  if (le16_at(f + 28) != 24) return 0;
  const std::uint32_t offset = le32_at(f + 10);
  if (offset > info->file_size) return 0;
  const int w = info->width, h = info->height;
  // Rows are padded to 4 bytes, except in files of the old form, whose rows
  // follow each other directly: exactly offset + 3 x w x h bytes long.
  const std::uint64_t packed = 3 * std::uint64_t(w);
  const std::uint64_t padded = (packed + 3) & ~std::uint64_t(3);
  const bool unpadded = std::uint64_t(info->file_size) == offset + packed * std::uint64_t(h);
  const std::uint64_t stride = unpadded ? packed : padded;
  const std::uint8_t* const end = f + info->file_size;
  for (int r = 0; r < h; ++r) {
    const std::uint64_t at = offset + stride * std::uint64_t(r);
    if (at >= info->file_size) break;
    byte_reader in{f + at, end};
    std::uint16_t* dst = info->pixels + std::ptrdiff_t(h - 1 - r) * w;
    const int n = int(std::min<std::uint64_t>(std::uint64_t(w), in.left() / 3));
    for (int x = 0; x < n; ++x) {
      bgr_to_555(&dst[x], std::uint32_t(in.p[0]) | (std::uint32_t(in.p[1]) << 8) | (std::uint32_t(in.p[2]) << 16));
      in.p += 3;
    }
  }
  return 1;
}
