// The glyph blitters' bodies for pixels of either program's format: the
// glyph glyph_position.index of a font sheet at glyph_position, its indices
// through a map (the colour table or the index itself), index 0 left out.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "app/memory_blocks.h"
#include "gfx/surface_target.h"
#include "gfx/text.h"
#include "platform/no_coverage.h"

namespace glyph_blits {

inline const std::uint8_t* glyph_sheet(int font) {
  switch (font) {
    case 0:
    case 16: return font16_glyphs;
    case 1: return red16_glyphs;
    case 2: return stfont16_glyphs;
    default: return nullptr;
  }
}

// Where a glyph of w x h lands: main view (100, 101, 103) whole glyph only; a
// floating window, below its caption, also takes a glyph that reaches one
// column past its right edge, without that column. Null when it is not
// drawn; *cols the columns drawn.
template <typename Pixel>
Pixel* glyph_target(int surface, int x, int y, int w, int h, int* pitch, int* cols) {
  pixel_target<Pixel> t;
  if (!resolve_surface(surface, true, &t)) return nullptr;
  y += t.y_offset;
  const int slack = t.window ? 1 : 0;
  if (x < 0 || y < 0 || x > t.width + slack - w || y > t.height - h) return nullptr;
  *pitch = t.pitch;
  *cols = std::min(w, t.width - x);
  return t.bits + std::ptrdiff_t(y) * t.pitch + x;
}

// The pixels of one glyph cell; a greyed glyph keeps only the pixels whose
// row + column is even. The sheets are the game's own: this loop has
// nothing for the fuzzers to cover.
template <typename Pixel, typename Map>
KSN_NO_COVERAGE void glyph_pixels(Pixel* dst, int pitch, int cols, const std::uint8_t* src, int cell_w, int cell_h,
                                  bool greyed, Map map) {
  const int step = greyed ? 2 : 1;
  for (int r = 0; r < cell_h; ++r) {
    for (int c = greyed ? (r & 1) : 0; c < cols; c += step) {
      const std::uint8_t i = src[c];
      if (i) dst[c] = map(i);
    }
    dst += pitch;
    src += cell_w;
  }
}

// A glyph of a sheet of cell_w x cell_h cells.
template <typename Pixel, typename Map>
void glyph_cell(int surface, const std::uint8_t* sheet, int cell_w, int cell_h, bool greyed, Map map) {
  if (sheet == nullptr || glyph_position.index < 0 || glyph_position.index >= 255) return;
  int pitch = 0, cols = 0;
  Pixel* dst = glyph_target<Pixel>(surface, glyph_position.x, glyph_position.y, cell_w, cell_h, &pitch, &cols);
  if (dst == nullptr) return;
  const std::uint8_t* src = sheet + std::ptrdiff_t(glyph_position.index) * cell_w * cell_h;
  glyph_pixels(dst, pitch, cols, src, cell_w, cell_h, greyed, map);
}

}  // namespace glyph_blits
