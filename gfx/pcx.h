// PCX pictures (version 5, run-length coded, one plane of 8-bit indices,
// palette in the last 768 bytes) and the loader that draws them.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/surface_target.h"

constexpr std::size_t pcx_header_size = 128;
constexpr std::size_t pcx_palette_size = 768;

struct pcx_header_info {
  std::int32_t width = 0;         // xmax + 1 (may be 0 or less)
  std::int32_t height = 0;        // ymax + 1
  std::int32_t stored_width = 0;  // bytes a coded row holds: bytes per line, at least width
};

// False for a file shorter than header + palette or of another version.
bool read_pcx_header(const std::uint8_t* file, std::size_t size, pcx_header_info* out);

// Where and how much of a picture is drawn into a target of `pitch` pixels
// a row and `target_rows` rows (16-bit pixels, or palette indices).
template <typename Pixel>
struct pcx_placement_of {
  Pixel* target = nullptr;
  std::int32_t pitch = 0;
  std::int32_t target_rows = 0;
  std::int32_t x = 0, y = 0;  // top-left of the picture, may be negative
  std::int32_t rows = 0;      // rows of the picture drawn
  std::int32_t columns = 0;   // columns of each row drawn
  bool index0_keyed = true;   // index 0 leaves the target as it is
};
using pcx_placement = pcx_placement_of<std::uint16_t>;

// Decodes the coded rows, each index through `map` (index 0 leaves the
// target as it is unless the placement says otherwise). Every row is decoded
// to its stored width so the stream stays aligned; a run passing the row's
// end loses its surplus; writes are cut to the target; decoding stops where
// the palette begins.
template <typename Pixel, typename Map>
void decode_pcx_rows_into(const std::uint8_t* file, std::size_t size, const pcx_header_info& info,
                          const pcx_placement_of<Pixel>& place, Map map) {
  if (file == nullptr || size < pcx_header_size + pcx_palette_size || place.target == nullptr) return;
  const std::uint8_t* p = file + pcx_header_size;
  const std::uint8_t* const end = file + (size - pcx_palette_size);
  const int stored = info.stored_width;
  // Columns of the picture that land inside the target row.
  const int col_lo = std::max(0, -place.x);
  const int col_hi = int(std::min<long long>(place.columns, (long long)place.pitch - place.x));
  for (int row = 0; row < place.rows; ++row) {
    const long long ty = (long long)place.y + row;
    Pixel* dst = (ty >= 0 && ty < place.target_rows && col_hi > col_lo)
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
        const Pixel pixel = map(value);
        for (int c = a; c < b; ++c) dst[c] = pixel;
      }
      col += n;
    }
  }
}

// The same through a 256-entry table of 16-bit colours.
void decode_pcx_rows(const std::uint8_t* file, std::size_t size, const pcx_header_info& info,
                     const pcx_placement& place, const std::uint16_t* table);

// Entries 10 to 245 of the trailing palette as 5-5-5 colours into table.
void pcx_palette_to_555(const std::uint8_t* file, std::size_t size, std::uint16_t* table);

// Placement flags of load_pcx_picture.
enum : int {
  PCX_NO_PRESENT = 0x04,
  PCX_KEEP_PALETTE = 0x10,
  PCX_RIGHT = 0x0100,
  PCX_AT_XY = 0x0200,
  PCX_BOTTOM_RIGHT = 0x0800,
  PCX_BOTTOM_LEFT = 0x1000,
  PCX_CENTRE_ACROSS = 0x2000,
  PCX_CENTRE_DOWN = 0x4000,
};

// Draws a picture file into a surface (100/101 the back buffer, 0 to 34 a
// window below its caption); unless 0x10 its palette becomes the game
// palette (and in the high-colour program the colour table). 1, or 0
// (missing file: error box).
int load_pcx_picture(int surface, const char* path, int x, int y, int flags);

// The steps of load_pcx_picture that are the same in both programs.
struct pcx_picture {
  std::vector<std::uint8_t> file;
  pcx_header_info info;
  std::int32_t x = 0, y = 0;  // the placement's top-left pixel
  std::int32_t rows = 0, columns = 0;
  std::int32_t target_rows = 0;
};
// Reads the file (game folder, then the install folder; the box of text
// 21906 naming the path tried last when it is in neither), checks its
// header, cuts its size to the surface (of extent `t`, y already below a
// window's caption), places it by the flags and, unless 0x10, makes its
// palette the game palette and the colour table of the surface's sections.
// False, with nothing changed, when the picture is not drawn.
bool open_pcx_picture(int surface, const surface_extent& t, const char* path, int x, int y, int flags,
                      pcx_picture* out);
// Where an opened picture lands in the surface's pixels.
template <typename Pixel>
pcx_placement_of<Pixel> placement_of(const pcx_picture& p, const pixel_target<Pixel>& t) {
  pcx_placement_of<Pixel> place;
  place.target = t.bits;
  place.pitch = t.pitch;
  place.target_rows = p.target_rows;
  place.x = p.x;
  place.y = p.y;
  place.rows = p.rows;
  place.columns = p.columns;
  return place;
}
// Presents the surface unless flag 0x4.
void finish_pcx_picture(int surface, const surface_extent& t, const pcx_picture& p, int flags);
