/*
 * Draws boxes, lines and bevels by two routes. The GDI forms build on fill_rect_dc and draw_line,
 * which make a brush or pen for the call and delete it again. The surface forms lay one-pixel
 * strips and fills through fill_rect_colour and fill_rows.
 */
#include "gfx/fills.h"

#include <algorithm>

#include "platform/gdi.h"

std::array<bevel_colours, bevel_colour_rows> bevel_colour_table{};

namespace {

struct frame_colours {
  int outer_top_left, outer_bottom_right, inner_top_left, inner_bottom_right;
};

// Horizontal edges one row of fill_rect_colour, vertical ones one column of fill_rows.
void row_edge(int surface, int x, int y, int w, int index) { fill_rect_colour(surface, x, y, 1, w, index); }
void column_edge(int surface, int x, int y, int h, int index) { fill_rows(surface, x, y, 1, h, index); }

// Two nested one-pixel rings. Top and left edges stop one pixel short, so the bottom-right colour
// takes the top-right and bottom-left corners: with W 10 the outer top covers X to X+8 and the
// right edge X+9.
void raised_frame(int surface, int X, int Y, int W, int H, const frame_colours& c) {
  row_edge(surface, X, Y, W - 1, c.outer_top_left);
  column_edge(surface, X + W - 1, Y, H, c.outer_bottom_right);
  row_edge(surface, X, Y + H - 1, W, c.outer_bottom_right);
  column_edge(surface, X, Y, H - 1, c.outer_top_left);
  row_edge(surface, X + 1, Y + 1, W - 3, c.inner_top_left);
  column_edge(surface, X + W - 2, Y + 1, H - 2, c.inner_bottom_right);
  row_edge(surface, X + 1, Y + H - 2, W - 2, c.inner_bottom_right);
  column_edge(surface, X + 1, Y + 1, H - 3, c.inner_top_left);
}

}  // namespace

void fill_rect_dc(plat::Hdc dc, int x, int y, int w, int h, plat::ColorRef c) {
  plat::Hbrush brush = plat::create_solid_brush(c);
  if (brush == nullptr) return;
  plat::fill_rect(dc, plat::Rect{x, y, x + w, y + h}, brush);
  plat::delete_object(brush);
}

void draw_line(plat::Hdc dc, int x1, int y1, int x2, int y2, plat::ColorRef c, int pen_style, int pen_width) {
  plat::Hpen pen = plat::create_pen(pen_style, pen_width, c);
  if (pen == nullptr) return;
  plat::Hgdiobj old = plat::select_object(dc, pen);
  plat::move_to(dc, x1, y1, nullptr);
  plat::line_to(dc, x2, y2);
  // GDI does not delete a pen that is still selected, so the old one goes back first.
  if (old) plat::select_object(dc, old);
  plat::delete_object(pen);
}

// Ring i lies i pixels inside the box. A line leaves out its end point, which the next line draws,
// so the top-right corner is dark and the bottom-left light.
void draw_bevel_dc(plat::Hdc dc, int x, int y, int w, int h, int n, plat::ColorRef light, plat::ColorRef dark) {
  for (int i = 0; i < n; ++i) {
    draw_line(dc, x + i, y + i, x + w - i, y + i, light, plat::PEN_SOLID, 1);
    draw_line(dc, x + w - i, y + i, x + w - i, y + h - i, dark, plat::PEN_SOLID, 1);
    draw_line(dc, x + w - i, y + h - i, x + i, y + h - i, dark, plat::PEN_SOLID, 1);
    draw_line(dc, x + i, y + h - i, x + i, y + i, light, plat::PEN_SOLID, 1);
  }
}

void draw_bevel_box_dc(plat::Hdc dc, int x, int y, int w, int h, int n, int entry) {
  if (entry < 0 || entry >= bevel_colour_rows) return;
  const bevel_colours& e = bevel_colour_table[std::size_t(entry)];
  fill_rect_dc(dc, x, y, w, h, e.fill);
  // The bevel's far edges lie at x + w and y + h, hence one less to stay on the fill.
  draw_bevel_dc(dc, x, y, w - 1, h - 1, n, e.light, e.dark);
}

void draw_bevel_frame(int surface, int x, int y, int w, int h) {
  raised_frame(surface, std::max(x - 2, 0), std::max(y - 2, 0), w, h, {136, 127, 128, 151});
}

void draw_filled_bevel_frame(int surface, int x, int y, int w, int h) {
  raised_frame(surface, x, y, w, h, {224, 31, 30, 240});
  fill_rect_colour(surface, x + 2, y + 2, h - 4, w - 4, 31);
}

void draw_filled_inset_frame(int surface, int x, int y, int w, int h) {
  // Only the top and left have an inner edge, so the fill runs up to the outer right one: w 20
  // fills x+2 to x+18.
  fill_rect_colour(surface, x + 2, y + 2, h - 3, w - 3, 240);
  row_edge(surface, x, y, w - 1, 224);
  column_edge(surface, x, y, h - 1, 224);
  column_edge(surface, x + w - 1, y, h, 31);
  row_edge(surface, x, y + h - 1, w, 31);
  row_edge(surface, x + 1, y + 1, w - 3, 30);
  column_edge(surface, x + 1, y + 1, h - 3, 30);
}
