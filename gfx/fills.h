// Fills, lines and bevelled frames: GDI forms on any device context, and
// surface forms that write colour_table colours straight into a surface
// (100/101 the back buffer, 0 to 34 a window's front surface in raw rows,
// caption included). Unlike the blitters, the fills draw index 0 (black).
#pragma once
#include <array>
#include <cstdint>
#include "platform/types.h"

// A row of colours for bevelled boxes; a control's colour field picks it.
struct bevel_colours {
  std::uint8_t text_colour = 0;  // palette index
  plat::ColorRef fill = 0;
  plat::ColorRef light = 0;
  plat::ColorRef dark = 0;
};
static_assert(sizeof(bevel_colours) == 16);
constexpr int bevel_colour_rows = 64;
extern std::array<bevel_colours, bevel_colour_rows> bevel_colour_table;

void fill_rect_dc(plat::Hdc dc, int x, int y, int w, int h, plat::ColorRef colour);
void draw_line(plat::Hdc dc, int x1, int y1, int x2, int y2, plat::ColorRef colour, int pen_style, int pen_width);
void draw_bevel_dc(plat::Hdc dc, int x, int y, int w, int h, int n, plat::ColorRef light, plat::ColorRef dark);
void draw_bevel_box_dc(plat::Hdc dc, int x, int y, int w, int h, int n, int entry);

// Rows before columns.
void fill_rect_colour(int surface, int x, int y, int h, int w, int index);
// Columns before rows.
void fill_rows(int surface, int x, int y, int w, int h, int index);
// flags 1 or 2: plain fill; with 8: checkerboard with index 47; 4 alone: fill upward from y.
void fill_rect_pattern(int surface, int x, int y, int w, int h, int index, int flags);
void draw_bevel_frame(int surface, int x, int y, int w, int h);
void draw_filled_bevel_frame(int surface, int x, int y, int w, int h);
void draw_filled_inset_frame(int surface, int x, int y, int w, int h);
