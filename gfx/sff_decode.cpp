// Decoding SFF fonts into a sheet of grey glyphs.
#include <algorithm>

#include "gfx/image_reader.h"
#include "gfx/sff_font.h"

namespace {
// 0 is the background; other bytes are grey levels, capped at full white.
std::uint16_t grey_pixel(std::uint8_t b) {
  // In 5-5-5 this is full green with no red or blue. A grey has three equal channels, so no glyph
  // pixel can be mistaken for the background.
  if (b == 0) return 0x3E0;
  // Byte 1 gives 0 (black), 9 gives 3, and from 84 on the result is 31; without the cap, 255 would
  // give 95 and spill into the next channel.
  const int g = std::min(31, (3 * b - 3) / 8);
  return std::uint16_t(g | (g << 5) | (g << 10));
}
}  // namespace

int decode_sff(image_info* info) {
  const std::uint8_t* f = info->file_data;
  if (f == nullptr || info->pixels == nullptr || info->file_size < sff_header_size) return 0;
  const std::int64_t cw = info->frame_width, ch = info->frame_height, count = info->frame_count;
  if (cw <= 0 || ch <= 0 || cw > info->width || count < 0 || count > sff_max_glyphs) return 0;
  const std::uint64_t glyph_bytes = std::uint64_t(cw * ch);
  std::int64_t x = 0, y = 0;
  // frame_count is one past the last character code here, so 256 draws codes 32 to 255, and 32 or
  // less draws nothing but still returns 1.
  for (std::int64_t code = 32; code < count; ++code) {
    if (y + ch > info->height) break;
    const std::uint64_t at = sff_header_size + glyph_bytes * std::uint64_t(code - 32);
    // A file that ends early keeps the glyphs decoded so far, and the result is still 1.
    if (at + glyph_bytes > info->file_size) break;
    const std::uint8_t* src = f + at;
    for (std::int64_t r = 0; r < ch; ++r) {
      std::uint16_t* dst = info->pixels + (y + r) * info->width + x;
      for (std::int64_t c = 0; c < cw; ++c) dst[c] = grey_pixel(src[r * cw + c]);
    }
    x += cw;
    // Wraps when another whole cell would not fit: at width 100 and cell width 30, glyphs go to 0,
    // 30 and 60, then x = 90 exceeds 70.
    if (x > info->width - cw) {
      x = 0;
      y += ch;
    }
  }
  return 1;
}
