// The high-colour program's glyph blitters: glyph indices through colour_table.
#if !KSN_PALETTE8
#include "gfx/colour_table.h"
#include "gfx/glyph_blits.h"

// Both blitters pass one glyph cell to the shared glyph_cell template with 16-bit pixels and
// through_colour_table; they differ in sheet and cell size, and colour is ignored.
void blit_glyph16(int surface, int colour, int font) {
  (void)colour;
  glyph_blits::glyph_cell<std::uint16_t>(surface, glyph_blits::glyph_sheet(font), 16, 16, font == 16,
                                         through_colour_table{});
}

void blit_calig_glyph(int surface) {
  glyph_blits::glyph_cell<std::uint16_t>(surface, calig_glyphs, 20, 31, false, through_colour_table{});
}
#endif
