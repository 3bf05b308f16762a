// The font sheets: the letter shapes of art/font_shapes.h fitted into each
// character's advance, so that a word reads as the game draws it.
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "gfx/text.h"
#include "tools/art/font_shapes.h"
#include "tools/art/graphics.h"

namespace gen {

namespace {

// A letter as its inked columns, left to right: bit r + 1 of a column is
// row r of the shape (bit 0 the row above the shape's, where a form may
// raise an accent).
using glyph_columns = std::vector<std::uint16_t>;
constexpr int glyph_rows = glyph_shape_rows + 1;

bool ink_at(const glyph_columns& g, int x, int r) {
  return x >= 0 && x < int(g.size()) && r >= 0 && r < glyph_rows && ((g[std::size_t(x)] >> r) & 1) != 0;
}

glyph_columns trimmed(glyph_columns g) {
  while (!g.empty() && g.back() == 0) g.pop_back();
  while (!g.empty() && g.front() == 0) g.erase(g.begin());
  return g;
}

glyph_columns columns_of(const std::array<std::uint8_t, glyph_shape_rows>& rows, std::uint8_t raised = 0) {
  glyph_columns g(8, 0);
  for (int x = 0; x < 8; ++x) {
    if ((raised >> x) & 1) g[std::size_t(x)] |= 1;
    for (int r = 0; r < glyph_shape_rows; ++r)
      if ((rows[std::size_t(r)] >> x) & 1) g[std::size_t(x)] |= std::uint16_t(2 << r);
  }
  return g;
}

int off_centre(const glyph_columns& g, int x) { return std::abs(2 * x - (int(g.size()) - 1)); }

// What leaving out column x costs the letter's look: a pixel that only
// shortens a stroke running across costs little; one that ends such a
// stroke of two, or stands alone in its row (a stem, a dot, a diagonal),
// takes a feature away; a gap between two inked pixels closes and merges
// two strokes. The outer columns hold the letter's outline: they go last.
int drop_cost(const glyph_columns& g, int x) {
  int cost = x == 0 || x == int(g.size()) - 1 ? 4 : 0;
  for (int r = 0; r < glyph_rows; ++r) {
    const bool left = ink_at(g, x - 1, r), right = ink_at(g, x + 1, r);
    if (!ink_at(g, x, r)) {
      cost += left && right ? 4 : 0;
    } else if (!left && !right) {
      cost += 4;
    } else {
      const bool long_run = (left && (ink_at(g, x - 2, r) || right)) || (right && ink_at(g, x + 2, r));
      cost += long_run ? 1 : 4;
    }
  }
  return cost;
}

// Whether repeating column x keeps the letter's look: each of its pixels
// must belong to a stroke of three or more running across, which the
// repeat lengthens; a stem would thicken, a diagonal or a joint of two
// strokes turn into a bar.
bool repeatable(const glyph_columns& g, int x) {
  for (int r = 0; r < glyph_rows; ++r) {
    if (!ink_at(g, x, r)) continue;
    int run = 1;
    for (int d = x - 1; ink_at(g, d, r); --d) ++run;
    for (int d = x + 1; ink_at(g, d, r); ++d) ++run;
    if (run < 3) return false;
  }
  return true;
}

// Narrower by leaving out the columns that cost least; `from`, when given,
// keeps the column of the letter each column comes from.
glyph_columns narrowed(glyph_columns g, int cols, std::vector<int>* from = nullptr) {
  while (int(g.size()) > std::max(cols, 1)) {
    int best = 0, best_cost = 0;
    for (int x = 0; x < int(g.size()); ++x) {
      const int cost = drop_cost(g, x);
      if (x == 0 || cost < best_cost || (cost == best_cost && off_centre(g, x) < off_centre(g, best))) {
        best = x;
        best_cost = cost;
      }
    }
    g.erase(g.begin() + best);
    if (from != nullptr) from->erase(from->begin() + best);
  }
  return g;
}

// Wider by repeating inner columns that hold only strokes running across,
// each in turn, so that the letter widens evenly; a letter without such
// columns keeps its width.
glyph_columns widened(glyph_columns g, int cols, std::vector<int>* from) {
  std::vector<int> repeats(g.size(), 0);  // per column of g
  while (int(g.size()) < cols) {
    int best = -1;
    for (int x = 1; x + 1 < int(g.size()); ++x) {
      if (!repeatable(g, x)) continue;
      const int r = repeats[std::size_t(x)], best_r = best < 0 ? 0 : repeats[std::size_t(best)];
      if (best < 0 || r < best_r || (r == best_r && off_centre(g, x) < off_centre(g, best))) best = x;
    }
    if (best < 0) break;
    g.insert(g.begin() + best, g[std::size_t(best)]);
    ++repeats[std::size_t(best)];
    repeats.insert(repeats.begin() + best, repeats[std::size_t(best)]);
    from->insert(from->begin() + best, (*from)[std::size_t(best)]);
  }
  return g;
}

// The rows of a letter's accents (the dot of "i" and "j" among them) and of
// its cedilla, as bits of glyph_columns: fitted apart from the letter.
std::uint16_t mark_rows(int code) {
  constexpr auto above = [](int rows) { return std::uint16_t((2 << rows) - 1); };
  if (code == 0xc7 || code == 0xe7) return std::uint16_t(3 << 9);  // the cedilla, rows 8 and 9
  if (code == 'i' || code == 'j' ||
      (code >= 0xe0 && code != 0xe6 && code != 0xf0 && code != 0xf7 && code != 0xf8 && code != 0xfe))
    return above(3);
  if ((code >= 0xc8 && code <= 0xcb)) return above(1);
  if ((code >= 0xc0 && code <= 0xc5) || (code >= 0xcc && code <= 0xcf) || (code >= 0xd1 && code <= 0xd6) ||
      (code >= 0xd9 && code <= 0xdd) || code == 0x9f)
    return above(2);
  return 0;
}

int first_inked(const glyph_columns& g) {
  int x = 0;
  while (x < int(g.size()) && g[std::size_t(x)] == 0) ++x;
  return x;
}

glyph_columns masked(const glyph_columns& g, std::uint16_t rows) {
  glyph_columns m(g.size());
  for (std::size_t x = 0; x < g.size(); ++x) m[x] = g[x] & rows;
  return m;
}

// The letter fitted into `room` columns: squeezed when its shape is wider,
// widened up to twice its width when the room is wider. Its accents keep
// their shape, over the column of the letter they stood over, squeezed
// only when wider than the room.
glyph_columns fitted(const glyph_columns& shape, std::uint16_t marks, int room) {
  glyph_columns body = masked(shape, std::uint16_t(~marks)), mark = masked(shape, marks);
  const int body_x0 = first_inked(body), mark_x0 = first_inked(mark);
  body = trimmed(body);
  mark = trimmed(mark);
  std::vector<int> from(body.size());
  for (std::size_t x = 0; x < from.size(); ++x) from[x] = body_x0 + int(x);
  glyph_columns g = int(body.size()) > room ? narrowed(body, room, &from)
                                            : widened(body, std::min(room, 2 * int(body.size())), &from);
  if (mark.empty()) return g;
  if (int(mark.size()) > std::max(room, int(g.size()))) mark = narrowed(mark, std::max(room, int(g.size())));
  // The column now nearest to the one under the accent's middle.
  const int half = (int(mark.size()) - 1) / 2, under = mark_x0 + half;
  int at = 0;
  for (int x = 0; x < int(from.size()); ++x)
    if (std::abs(from[std::size_t(x)] - under) < std::abs(from[std::size_t(at)] - under)) at = x;
  at = std::max(at - half, 0);
  if (int(g.size()) < at + int(mark.size())) g.resize(std::size_t(at + int(mark.size())), 0);
  for (std::size_t x = 0; x < mark.size(); ++x) g[std::size_t(at) + x] |= mark[x];
  return g;
}

const glyph_form* form_of(const auto& forms, int code, int room) {
  for (const glyph_form& f : forms)
    if (f.code == code && f.cols <= room) return &f;
  return nullptr;
}

// A character fitted into `room` columns: its narrow form where its shape
// does not fit and it has one, its wide form where that fits, else its
// shape fitted.
glyph_columns letter(int code, int room) {
  const glyph_columns shape = trimmed(columns_of(glyph_shapes[std::size_t(code - 32)]));
  if (int(shape.size()) > room) {
    const glyph_form* f = form_of(narrow_glyph_forms, code, room);
    if (f != nullptr) return trimmed(columns_of(f->rows, f->raised));
  } else if (const glyph_form* f = form_of(wide_glyph_forms, code, room)) {
    return fitted(trimmed(columns_of(f->rows)), 0, room);
  }
  return fitted(shape, mark_rows(code), room);
}

// One column bolder: each stroke also inks the column to its right where
// that keeps a clear column before the next stroke of its row.
glyph_columns emboldened(const glyph_columns& g) {
  glyph_columns b(g.size() + 1, 0);
  for (int x = 0; x < int(b.size()); ++x)
    for (int r = 0; r < glyph_rows; ++r)
      if (ink_at(g, x, r) || (ink_at(g, x - 1, r) && !ink_at(g, x + 1, r))) b[std::size_t(x)] |= std::uint16_t(1 << r);
  return b;
}

// A glyph of a font sheet: the letter fitted into the glyph's advance less
// one column (the clear column before the next letter) and centred there,
// doubled on the calligraphic sheets' tall cells. A letter the game draws
// some columns left of the pen starts that many columns into its cell,
// clear of the letter before.
void draw_glyph(std::uint8_t* cell, int cell_w, int cell_h, int code, int font, std::uint8_t colour) {
  if (code < 32 || code > 255) return;
  const bool tall = cell_h > 20;
  const int scale = tall ? 2 : 1, top = tall ? 6 : 3;
  const int lead = glyph_lead(code, font);
  const int space = std::min(glyph_width(code, font) - 1, cell_w) - lead;
  const int ink = int(trimmed(columns_of(glyph_shapes[std::size_t(code - 32)])).size());
  if (ink == 0) return;
  int scale_x = scale, room = std::max(space / scale, 1);
  glyph_columns g;
  if (!tall || 2 * ink <= space) {
    g = letter(code, room);
  } else {
    // On the tall cells a letter whose advance would squeeze it at double
    // width is drawn at single width, bold where it has the room, so that
    // its strokes are as thick as its neighbours' doubled ones.
    scale_x = 1;
    room = std::max(space, 1);
    g = space > ink ? emboldened(letter(code, space - 1)) : letter(code, room);
  }
  const int width = std::min(int(g.size()), room);
  const int left = lead + std::max(space - width * scale_x, 0) / 2;
  for (int c = 0; c < int(g.size()); ++c)
    for (int r = 0; r < glyph_rows; ++r) {
      if (!ink_at(g, c, r)) continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale_x; ++dx) {
          const int y = top + (r - 1) * scale + dy, x = left + c * scale_x + dx;
          if (y >= 0 && y < cell_h && x >= 0 && x < cell_w) cell[y * cell_w + x] = colour;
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
