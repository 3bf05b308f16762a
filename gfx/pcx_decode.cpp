// Decoding PCX pictures from memory.
#include <algorithm>

#include "gfx/pcx.h"

namespace {
// Reads a PCX header and palette from memory and decodes rows through the caller's colour table,
// which must be filled before decoding.
int read_i16(const std::uint8_t* p) { return std::int16_t(std::uint16_t(p[0] | (p[1] << 8))); }
int read_u16(const std::uint8_t* p) { return int(p[0] | (p[1] << 8)); }
}  // namespace

bool read_pcx_header(const std::uint8_t* file, std::size_t size, pcx_header_info* out) {
  if (file == nullptr || size < pcx_header_size + pcx_palette_size) return false;
  if (file[1] != 5) return false;
  // The maximum is signed: 0xFFFF reads as -1 and gives width 0.
  out->width = read_i16(file + 8) + 1;
  out->height = read_i16(file + 10) + 1;
  // A line length below the width is raised to it: 98 against 100 gives 100.
  out->stored_width = std::max(read_u16(file + 66), out->width);
  return true;
}

void decode_pcx_rows(const std::uint8_t* file, std::size_t size, const pcx_header_info& info,
                     const pcx_placement& place, const std::uint16_t* table) {
  decode_pcx_rows_into(file, size, info, place, [table](std::uint8_t i) { return table[i]; });
}

void pcx_palette_to_555(const std::uint8_t* file, std::size_t size, std::uint16_t* table) {
  if (file == nullptr || size < pcx_header_size + pcx_palette_size) return;
  const std::uint8_t* pal = file + (size - pcx_palette_size);
  for (int i = 10; i <= 245; ++i) {
    const std::uint8_t* e = pal + 3 * i;
    // Keeps the top five bits of each channel: (255, 128, 8) becomes 31, 16, 1, or 0x7E01.
    table[i] = std::uint16_t(((e[0] >> 3) << 10) | ((e[1] >> 3) << 5) | (e[2] >> 3));
  }
}
