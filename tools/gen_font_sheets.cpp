// The font sheets: the letter shapes of gen_font_shapes.h fitted into each
// character's advance.
#include <algorithm>
#include <cstdlib>

#include "gfx/text.h"
#include "tools/gen_font_shapes.h"
#include "tools/gen_graphics.h"

namespace gen {

namespace {

// The shape's column shown in column c of `cols`: a wide advance stretches
// the letter; a narrow one drops the columns with the least ink, the middle
// ones first on a tie.
int shape_column(const std::array<std::uint8_t, glyph_shape_rows>& shape, int x0, int ink, int cols, int c) {
  if (cols >= ink) return x0 + c * ink / cols;
  std::array<bool, 8> dropped{};
  for (int drop = 0; drop < ink - cols; ++drop) {
    int best = -1, best_ink = 0, best_off_centre = 0;
    for (int x = x0; x < x0 + ink; ++x) {
      if (dropped[std::size_t(x)]) continue;
      int n = 0;
      for (std::uint8_t row : shape) n += (row >> x) & 1;
      const int off_centre = std::abs(2 * (x - x0) - (ink - 1));
      if (best < 0 || n < best_ink || (n == best_ink && off_centre < best_off_centre)) {
        best = x;
        best_ink = n;
        best_off_centre = off_centre;
      }
    }
    dropped[std::size_t(best)] = true;
  }
  for (int x = x0; x < x0 + ink; ++x)
    if (!dropped[std::size_t(x)] && c-- == 0) return x;
  return x0;
}

// A glyph of a font sheet: the letter's shape fitted into the glyph's
// advance less one column, doubled on the calligraphic sheets' tall cells.
// A letter the game draws some columns left of the pen starts that many
// columns into its cell, clear of the letter before.
void draw_glyph(std::uint8_t* cell, int cell_w, int cell_h, int code, int font, std::uint8_t colour) {
  if (code < 32 || code > 255) return;
  const auto& shape = glyph_shapes[std::size_t(code - 32)];
  int x0 = 8, x1 = -1;
  for (std::uint8_t row : shape)
    for (int x = 0; x < 8; ++x)
      if ((row >> x) & 1) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  if (x1 < x0) return;
  const int scale = cell_h > 20 ? 2 : 1, top = cell_h > 20 ? 6 : 3;
  const int ink = x1 - x0 + 1;
  const int lead = glyph_lead(code, font);
  const int space = std::min(glyph_width(code, font) - 1, cell_w) - lead;
  // On the tall cells a letter whose advance would squeeze it at double
  // width ("c", "r", "s", "t") keeps its whole shape at single width.
  const int scale_x = scale == 2 && space / 2 < ink && space >= ink ? 1 : scale;
  const int room = std::max(space / scale_x, 1);
  // Letters a little narrower than their advance keep their shape.
  const int cols = room >= ink + 3 ? std::min(room, 2 * ink) : std::min(ink, room);
  // Such a letter at single width is drawn bold, one column more, so that
  // its strokes are as thick as its neighbours' doubled ones.
  const int thick = scale == 2 && scale_x == 1 && cols < 2 * ink && cols < space ? 2 : scale_x;
  for (int r = 0; r < glyph_shape_rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (((shape[std::size_t(r)] >> shape_column(shape, x0, ink, cols, c)) & 1) == 0) continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < thick; ++dx) {
          const int y = top + r * scale + dy, x = lead + c * scale_x + dx;
          if (y < cell_h && x < cell_w) cell[y * cell_w + x] = colour;
        }
    }
}

}  // namespace

bytes font_sheet(int cell_w, int cell_h, int font, std::uint8_t colour) {
  bytes sheet(std::size_t(255) * std::size_t(cell_w * cell_h), 0);
  for (int g = 1; g < 224; ++g)  // glyph 0 is the blank
    draw_glyph(sheet.data() + std::size_t(g) * std::size_t(cell_w * cell_h), cell_w, cell_h, g + 32, font, colour);
  return sheet;
}

bytes calig_sheet() {
  constexpr int w = 20, h = 31;
  const bytes plain = font_sheet(w, h, 4, calig_ink);
  bytes sheet(plain.size(), 0);
  for (std::size_t g = 0; g < plain.size() / (w * h); ++g) {
    const std::uint8_t* from = plain.data() + g * w * h;
    std::uint8_t* to = sheet.data() + g * w * h;
    // Each letter one column to the right, so that its outline fits left of it.
    auto inked = [from](int x, int y) { return x >= 1 && y >= 0 && x <= w && y < h && from[y * w + x - 1] != 0; };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (inked(x, y)) {
          to[y * w + x] = calig_ink;
          continue;
        }
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (inked(x + dx, y + dy)) to[y * w + x] = calig_outline;
      }
  }
  return sheet;
}

}  // namespace gen
