// TGA pictures: uncompressed 16, 24 and 32-bit, and run-length coded
// 16-bit. Bit 15 of a 16-bit pixel marks a transparent one.
#include <algorithm>

#include "gfx/byte_reader.h"
#include "gfx/colour_convert.h"
#include "gfx/image_reader.h"

namespace {
constexpr std::uint32_t tga_header_size = 18;
}  // namespace

int decode_tga(image_info* info) {
  const std::uint8_t* f = info->file_data;
  if (f == nullptr || info->file_size < tga_header_size || info->pixels == nullptr) return 0;
  const int type = f[2];
  if (type == 9 || type == 11) return 0;
  const int w = info->width, h = info->height;
  const int depth = f[16];
  const bool top_down = (f[17] & 0x20) != 0;
  std::size_t offset = tga_header_size + f[0];
  if (f[1] != 0) offset += std::size_t(f[5] | (f[6] << 8)) * std::size_t((f[7] + 7) / 8);
  if (offset > info->file_size) return 1;  // no pixel data: the picture stays transparent
  byte_reader in{f + offset, f + info->file_size};
  auto row_start = [&](int r) { return info->pixels + std::ptrdiff_t(top_down ? r : h - 1 - r) * w; };

  if (type == 2) {
    const int bytes = depth >= 24 ? (depth >= 32 ? 4 : 3) : 2;
    for (int r = 0; r < h; ++r) {
      std::uint16_t* dst = row_start(r);
      for (int x = 0; x < w; ++x) {
        if (!in.has(std::size_t(bytes))) return 1;
        if (bytes == 2) {
          dst[x] = in.u16();
        } else {
          bgr_to_555(&dst[x], std::uint32_t(in.p[0]) | (std::uint32_t(in.p[1]) << 8) | (std::uint32_t(in.p[2]) << 16));
          in.p += bytes;
        }
      }
    }
    return 1;
  }
  if (type == 10) {
    // Packets never carry over to the next row: a raw packet crossing the
    // row end is read whole and only its writes are cut; a run's surplus is dropped.
    for (int r = 0; r < h; ++r) {
      std::uint16_t* dst = row_start(r);
      int x = 0;
      while (x < w) {
        if (!in.has(1)) return 1;
        const int head = *in.p++;
        const int n = (head & 127) + 1;
        if (head >= 128) {
          if (!in.has(2)) return 1;
          const std::uint16_t v = in.u16();
          std::fill_n(dst + x, std::min(n, w - x), v);
          x += n;
        } else {
          for (int i = 0; i < n; ++i) {
            if (!in.has(2)) return 1;
            const std::uint16_t v = in.u16();
            if (x < w) dst[x] = v;
            ++x;
          }
        }
      }
    }
    return 1;
  }
  return 1;  // other types produce no pixels
}
