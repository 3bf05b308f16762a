// Decoding PCX pictures from memory.
#include <algorithm>

#include "gfx/pcx.h"

namespace {
int read_i16(const std::uint8_t* p) { return std::int16_t(std::uint16_t(p[0] | (p[1] << 8))); }
int read_u16(const std::uint8_t* p) { return int(p[0] | (p[1] << 8)); }
}  // namespace

bool read_pcx_header(const std::uint8_t* file, std::size_t size, pcx_header_info* out) {
  if (file == nullptr || size < pcx_header_size + pcx_palette_size) return false;
  if (file[1] != 5) return false;
  out->width = read_i16(file + 8) + 1;
  out->height = read_i16(file + 10) + 1;
  out->stored_width = std::max(read_u16(file + 66), out->width);
  return true;
}

void decode_pcx_rows(const std::uint8_t* file, std::size_t size, const pcx_header_info& info,
                     const pcx_placement& place, const std::uint16_t* table) {
  if (file == nullptr || size < pcx_header_size + pcx_palette_size || place.target == nullptr) return;
  const std::uint8_t* p = file + pcx_header_size;
  const std::uint8_t* const end = file + (size - pcx_palette_size);
  const int stored = info.stored_width;
  // Columns of the picture that land inside the target row.
  const int col_lo = std::max(0, -place.x);
  const int col_hi = std::min(place.columns, place.pitch - place.x);
  for (int row = 0; row < place.rows; ++row) {
    const int ty = place.y + row;
    std::uint16_t* dst = (ty >= 0 && ty < place.target_rows && col_hi > col_lo)
                             ? place.target + std::ptrdiff_t(ty) * place.pitch + place.x
                             : nullptr;
    int col = 0;
    while (col < stored) {
      if (p >= end) return;
      std::uint8_t value = *p++;
      int count = 1;
      if ((value & 0xC0) == 0xC0) {
        count = value & 0x3F;
        if (p >= end) return;
        value = *p++;
      }
      const int n = std::min(count, stored - col);
      if ((value != 0 || !place.index0_keyed) && dst != nullptr) {
        const int a = std::max(col, col_lo), b = std::min(col + n, col_hi);
        const std::uint16_t colour = table[value];
        for (int c = a; c < b; ++c) dst[c] = colour;
      }
      col += n;
    }
  }
}

void pcx_palette_to_555(const std::uint8_t* file, std::size_t size, std::uint16_t* table) {
  if (file == nullptr || size < pcx_header_size + pcx_palette_size) return;
  const std::uint8_t* pal = file + (size - pcx_palette_size);
  for (int i = 10; i <= 245; ++i) {
    const std::uint8_t* e = pal + 3 * i;
    table[i] = std::uint16_t(((e[0] >> 3) << 10) | ((e[1] >> 3) << 5) | (e[2] >> 3));
  }
}
