// Where a glyph of a font sheet has ink: the tests that look for a drawn
// text on a surface look at its first inked pixel.
#pragma once
#include <cstdint>

struct glyph_ink {
  int x = 0, y = 0;  // in the glyph's cell
};

// The first inked pixel of the character's glyph, row by row; (0, 0) for a
// blank glyph. Sheets hold 255 cells from code 32.
inline glyph_ink first_glyph_ink(const std::uint8_t* sheet, int code, int cell_w = 16, int cell_h = 16) {
  if (sheet == nullptr || code < 32 || code > 255) return {};
  const std::uint8_t* g = sheet + (code - 32) * cell_w * cell_h;
  for (int y = 0; y < cell_h; ++y)
    for (int x = 0; x < cell_w; ++x)
      if (g[y * cell_w + x] != 0) return {x, y};
  return {};
}
