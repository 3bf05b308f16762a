#include "gfx/fills.h"

#include <algorithm>

#include "gfx/colour_table.h"
#include "gfx/surface_target.h"
#include "platform/gdi.h"

std::array<bevel_colours, bevel_colour_rows> bevel_colour_table{};

namespace {

// The surface in raw rows (no caption offset). False when nothing is drawn.
bool raw_surface(int surface, surface_target* t) { return resolve_surface(surface, false, t); }

// Fills a rectangle with one pixel value, cut to the surface.
void fill_box(const surface_target& t, int x, int y, int w, int h, std::uint16_t value) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + std::max(w, 0), int(t.width)), y1 = std::min(y + std::max(h, 0), int(t.height));
  if (x1 <= x0 || y1 <= y0) return;
  for (int r = y0; r < y1; ++r) std::fill_n(t.bits + std::ptrdiff_t(r) * t.pitch + x0, x1 - x0, value);
}

std::uint16_t colour(int index) { return colour_table[std::size_t(index & 255)]; }

struct frame_colours {
  int outer_top_left, outer_bottom_right, inner_top_left, inner_bottom_right;
};

void raised_frame(const surface_target& t, int X, int Y, int W, int H, const frame_colours& c) {
  fill_box(t, X, Y, W - 1, 1, colour(c.outer_top_left));
  fill_box(t, X + W - 1, Y, 1, H, colour(c.outer_bottom_right));
  fill_box(t, X, Y + H - 1, W, 1, colour(c.outer_bottom_right));
  fill_box(t, X, Y, 1, H - 1, colour(c.outer_top_left));
  fill_box(t, X + 1, Y + 1, W - 3, 1, colour(c.inner_top_left));
  fill_box(t, X + W - 2, Y + 1, 1, H - 2, colour(c.inner_bottom_right));
  fill_box(t, X + 1, Y + H - 2, W - 2, 1, colour(c.inner_bottom_right));
  fill_box(t, X + 1, Y + 1, 1, H - 3, colour(c.inner_top_left));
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
  if (old) plat::select_object(dc, old);
  plat::delete_object(pen);
}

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
  draw_bevel_dc(dc, x, y, w - 1, h - 1, n, e.light, e.dark);
}

void swap_colour_pairs(std::uint16_t* bits, int pitch, int rows, int x, int y, int w, int h, colour_pair p,
                       colour_pair q) {
  if (bits == nullptr) return;
  const int x0 = std::max(x, 0), x1 = int(std::min<long long>((long long)x + std::max(w, 0), pitch));
  const int y0 = std::max(y, 0), y1 = int(std::min<long long>((long long)y + std::max(h, 0), rows));
  for (int r = y0; r < y1; ++r) {
    std::uint16_t* row = bits + std::ptrdiff_t(r) * pitch;
    for (int k = x0; k < x1; ++k) {
      const std::uint16_t v = row[k];
      if (v == p.first) row[k] = p.second;
      else if (v == p.second) row[k] = p.first;
      else if (v == q.first) row[k] = q.second;
      else if (v == q.second) row[k] = q.first;
    }
  }
}

void fill_rect_colour(int surface, int x, int y, int h, int w, int index) {
  surface_target t;
  if (raw_surface(surface, &t)) fill_box(t, x, y, w, h, colour(index));
}

void fill_rows(int surface, int x, int y, int w, int h, int index) {
  surface_target t;
  if (raw_surface(surface, &t)) fill_box(t, x, y, w, h, colour(index));
}

void fill_rect_pattern(int surface, int x, int y, int w, int h, int index, int flags) {
  surface_target t;
  if (!raw_surface(surface, &t)) return;
  if ((flags & 3) && (flags & 8)) {
    // Greyed checkerboard: pairs (colour, 47) on the first row and every
    // second one after it, (0, colour) on the others; an odd last column stays.
    const std::uint16_t c = colour(index), c47 = colour(47), c0 = colour(0);
    for (int r = 0; r < h; ++r) {
      const int ty = y + r;
      if (ty < 0 || ty >= t.height) continue;
      std::uint16_t* row = t.bits + std::ptrdiff_t(ty) * t.pitch;
      const std::uint16_t a = (r & 1) ? c0 : c, b = (r & 1) ? c : c47;
      for (int k = 0; k < w / 2; ++k) {
        const int tx = x + 2 * k;
        if (tx >= 0 && tx < t.width) row[tx] = a;
        if (tx + 1 >= 0 && tx + 1 < t.width) row[tx + 1] = b;
      }
    }
    return;
  }
  if (!(flags & 3) && (flags & 4)) {
    fill_box(t, x, y - h + 1, w, h, colour(index));  // rows y, y - 1, ... y - h + 1
    return;
  }
  fill_box(t, x, y, w, h, colour(index));
}

void draw_bevel_frame(int surface, int x, int y, int w, int h) {
  surface_target t;
  if (!raw_surface(surface, &t)) return;
  raised_frame(t, std::max(x - 2, 0), std::max(y - 2, 0), w, h, {136, 127, 128, 151});
}

void draw_filled_bevel_frame(int surface, int x, int y, int w, int h) {
  surface_target t;
  if (!raw_surface(surface, &t)) return;
  raised_frame(t, x, y, w, h, {224, 31, 30, 240});
  fill_box(t, x + 2, y + 2, w - 4, h - 4, colour(31));
}

void draw_filled_inset_frame(int surface, int x, int y, int w, int h) {
  surface_target t;
  if (!raw_surface(surface, &t)) return;
  fill_box(t, x + 2, y + 2, w - 3, h - 3, colour(240));
  fill_box(t, x, y, w - 1, 1, colour(224));
  fill_box(t, x, y, 1, h - 1, colour(224));
  fill_box(t, x + w - 1, y, 1, h, colour(31));
  fill_box(t, x, y + h - 1, w, 1, colour(31));
  fill_box(t, x + 1, y + 1, w - 3, 1, colour(30));
  fill_box(t, x + 1, y + 1, 1, h - 3, colour(30));
}
