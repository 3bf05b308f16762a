// The 256-colour program's glyph blitters: glyph indices copied unchanged,
// index 0 left out.
#if KSN_PALETTE8
#include <algorithm>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/glyph_blits.h"
#include "gfx/surfaces.h"
#include "palette8/blitters8.h"
#include "palette8/surfaces8.h"
#include "view/view_rect.h"

namespace {
// Glyph indices 0 to 254 are accepted; 255 is turned away.
constexpr int glyph_cells = 255;
}  // namespace

// The glyph's own indices are its colours, so the colour argument has no effect here.
void blit_glyph16(int surface, int colour, int font) {
  (void)colour;
  glyph_blits::glyph_cell<std::uint8_t>(surface, glyph_blits::glyph_sheet(font), 16, 16, font == 16,
                                        index_unchanged{});
}

void blit_calig_glyph(int surface) {
  glyph_blits::glyph_cell<std::uint8_t>(surface, calig_glyphs, 20, 31, false, index_unchanged{});
}

// Draws the whole cell or nothing; unlike blit_glyph_mask it never cuts a glyph at an edge.
void blit_glyph16_wide(const std::uint8_t* cells) {
  const int x = glyph_position.x, y = glyph_position.y, g = glyph_position.index;
  surface_target8 t;
  if (cells == nullptr || g < 0 || g >= glyph_cells || !resolve_draw_target(&t)) return;
  // The back buffer is drawn within the main view's client area only.
  if (!t.window && !resolve_surface(surface_main_view, false, &t)) return;
  if (!rect_inside(t, x, y, 16, 16)) return;
  std::uint8_t* dst = t.bits + std::ptrdiff_t(y) * t.pitch + x;
  // A cell is 16 x 16 = 256 bytes, so glyph 3 starts at byte 768.
  const std::uint8_t* src = cells + std::ptrdiff_t(g) * 256;
  for (int r = 0; r < 16; ++r, dst += t.pitch, src += 16)
    for (int c = 0; c < 16; ++c)
      if (src[c] != 0) dst[c] = src[c];
}

void blit_glyph_mask(int surface, int colour, int font) {
  (void)font;  // always font 0
  const int g = glyph_position.index;
  if (font16_glyphs == nullptr || g < 0 || g >= glyph_cells) return;
  surface_target8 t;
  // The three main surfaces share one target; any other number must be a window that exists.
  if (surface == surface_main_view || surface == surface_panel || surface == surface_main_view_present) {
    if (!resolve_raw_surface(surface_main_view, &t)) return;
  } else if (!window_exists(surface) || !resolve_raw_surface(surface, &t)) {
    return;
  }
  // Wide integers keep sums such as y + 16 from overflowing at extreme positions.
  const long long x = glyph_position.x, y = glyph_position.y;
  const long long left = view_rect.left, top = view_rect.top, right = view_rect.right, bottom = view_rect.bottom;
  long long rows = 16, first_row = 0, cols = 16, first_col = 0;
  // With y 6 above bottom, 6 rows remain from row 0; with y 5 above top, 11 remain from row 5.
  if (y + 16 > bottom) {
    rows = 16 - (y + 16 - bottom);
  } else if (y < top) {
    rows = 16 - (top - y);
    first_row = top - y;
  }
  if (x < left) {
    cols = 16 - (left - x);
    first_col = left - x;
  } else if (x + 16 > right) {
    cols = 16 - (x + 16 - right);
  }
  // World position to surface position. A glyph cut at the left or top starts at 0, since
  // first_col and first_row already skip its hidden part.
  const long long dx = std::max(x - left, 0LL), dy = std::max(y - top, 0LL);
  // What lies outside the surface is not written either.
  rows = std::min(rows, (long long)t.height - dy);
  cols = std::min(cols, (long long)t.width - dx);
  // A glyph wholly outside gives counts of 0 or less: 20 pixels above top, rows is -4.
  if (rows <= 0 || cols <= 0 || first_row >= 16 || first_col >= 16) return;
  const std::uint8_t* src = font16_glyphs + std::ptrdiff_t(g) * 256 + first_row * 16 + first_col;
  std::uint8_t* dst = t.bits + std::ptrdiff_t(dy) * t.pitch + dx;
  // The glyph serves as a stencil: its nonzero indices choose the pixels, and their values are not
  // used.
  const std::uint8_t value = std::uint8_t(colour);
  for (long long r = 0; r < rows; ++r, src += 16, dst += t.pitch)
    for (long long c = 0; c < cols; ++c)
      if (src[c] != 0) dst[c] = value;
}
#endif
