// Pens, lines, fills, rectangles and single pixels. Lines leave out their end
// point and walk the same points as line_dda, so a shape drawn from joined
// lines closes without drawing a corner twice.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "platform/gdi_internal.h"
#include "platform/line_walk.h"

namespace plat::gdi {
namespace {

constexpr ColorRef kInvalidColour = 0xFFFFFFFFu;

// The steps i of a line from m1 (step direction s) whose major coordinate
// m1 + s i lies in [lo, hi).
void major_range(std::int64_t m1, int s, std::int64_t lo, std::int64_t hi, std::int64_t* from, std::int64_t* to) {
  if (s > 0) {
    *from = lo - m1;
    *to = hi - m1;
  } else {
    *from = m1 - hi + 1;
    *to = m1 - lo + 1;
  }
}

bool pen_draws(int style, std::int64_t i) {
  switch (style) {
    case PEN_DOT: return i % 2 == 0;
    case PEN_DASH: return i % 24 < 18;
    default: return true;
  }
}

bool draw_inside(const Target& t, std::int64_t x, std::int64_t y) {
  return x >= t.clip.left && y >= t.clip.top && x < t.clip.right && y < t.clip.bottom;
}

// Grows r to hold the rectangle [x, x + w) x [y, y + h).
void extend(Rect& r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  if (r.right <= r.left) {
    r = Rect{x, y, x + w, y + h};
    return;
  }
  r.left = std::min(r.left, x);
  r.top = std::min(r.top, y);
  r.right = std::max(r.right, x + w);
  r.bottom = std::max(r.bottom, y + h);
}

// Draws a line with the DC's pen onto a resolved target; the end point is
// left out. A styled pen's pattern starts at `step` and the step after the
// line is returned, so joined lines continue the pattern.
std::int64_t pen_line(Dc& d, const Target& t, int x1, int y1, int x2, int y2, Rect& dirty, std::int64_t step = 0) {
  const Object& pen = object_at(d.pen);
  std::int64_t steps = std::max(std::llabs(std::int64_t(x2) - x1), std::llabs(std::int64_t(y2) - y1));
  if (pen.style == PEN_NULL) return step + steps;
  std::uint32_t value = colour_value(d, t, pen.colour);
  int w = pen.pen_width;
  constexpr int kNear = 1 << 30;  // the span's ends stay far from overflow
  const bool near = std::abs(x1) < kNear && std::abs(x2) < kNear && std::abs(y1) < kNear && std::abs(y2) < kNear;
  if (w == 1 && pen.style != PEN_DOT && pen.style != PEN_DASH && near && (x1 == x2 || y1 == y2)) {
    // A level or upright solid line: its points (end left out) as one span.
    if (steps == 0) return step;
    Rect r{x1, y1, x1 + 1, y1 + 1};
    if (y1 == y2) {
      r.left = x2 > x1 ? x1 : x2 + 1;
      r.right = x2 > x1 ? x2 : x1 + 1;
    } else {
      r.top = y2 > y1 ? y1 : y2 + 1;
      r.bottom = y2 > y1 ? y2 : y1 + 1;
    }
    if (clip_rect(t, r)) {
      fill_clipped(t, r, value);
      extend(dirty, r.left, r.top, r.width(), r.height());
    }
    return step + steps;
  }
  // Only the steps that can reach the clip are walked.
  bool x_major = std::llabs(std::int64_t(x2) - x1) >= std::llabs(std::int64_t(y2) - y1);
  std::int64_t from, to;
  if (x_major)
    major_range(x1, x2 >= x1 ? 1 : -1, std::int64_t(t.clip.left) - w, std::int64_t(t.clip.right) + w, &from, &to);
  else major_range(y1, y2 >= y1 ? 1 : -1, std::int64_t(t.clip.top) - w, std::int64_t(t.clip.bottom) + w, &from, &to);
  plat::walk_line(
      x1, y1, x2, y2,
      [&](std::int64_t x, std::int64_t y, std::int64_t i) {
        if (!pen_draws(pen.style, step + i)) return;
        if (w == 1) {
          if (!draw_inside(t, x, y)) return;
          Rect r{std::int32_t(x), std::int32_t(y), std::int32_t(x) + 1, std::int32_t(y) + 1};
          fill_clipped(t, r, value);
          extend(dirty, r.left, r.top, 1, 1);
          return;
        }
        // A wide pen is a square centred on the point.
        std::int64_t left = x - w / 2, top = y - w / 2;
        const Rect& c = t.clip;
        if (left >= c.right || top >= c.bottom || left + w <= c.left || top + w <= c.top) return;
        Rect r{std::int32_t(std::max<std::int64_t>(left, c.left)), std::int32_t(std::max<std::int64_t>(top, c.top)),
               std::int32_t(std::min<std::int64_t>(left + w, c.right)),
               std::int32_t(std::min<std::int64_t>(top + w, c.bottom))};
        fill_clipped(t, r, value);
        extend(dirty, r.left, r.top, r.width(), r.height());
      },
      from, to);
  return step + steps;
}

void fill_colour(Dc& d, const Target& t, Rect r, ColorRef colour, Rect& dirty) {
  if (!clip_rect(t, r)) return;
  fill_clipped(t, r, colour_value(d, t, colour));
  extend(dirty, r.left, r.top, r.width(), r.height());
}

// The columns [*from, *to] of row y inside the ellipse of centre (cx, cy) and
// radii (a, b); false when the row misses it.
bool ellipse_span(double cx, double cy, double a, double b, std::int32_t y, std::int32_t* from, std::int32_t* to) {
  if (a <= 0 || b <= 0) return false;
  double dy = y - cy;
  if (std::fabs(dy) > b) return false;
  double half = a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b)));
  // Far-off columns are held within reach of int arithmetic; the clip cuts them anyway.
  constexpr double kFar = 1 << 30;
  *from = std::int32_t(std::clamp(std::ceil(cx - half - 1e-9), -kFar, kFar));
  *to = std::int32_t(std::clamp(std::floor(cx + half + 1e-9), -kFar, kFar));
  return *from <= *to;
}

// The DC and target of a shape drawn in a box, with the box's corners put in order.
Dc* shape_target(Hdc h, int& left, int& top, int& right, int& bottom, Target& t) {
  Dc* d = dc(h);
  if (!d) return nullptr;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return target_of(*d, t) ? d : nullptr;
}

}  // namespace
}  // namespace plat::gdi

namespace plat {
using namespace gdi;

bool line_dda(int x1, int y1, int x2, int y2, LineDdaProc proc, void* user) {
  if (!proc) return false;
  plat::walk_line(x1, y1, x2, y2, [&](std::int64_t x, std::int64_t y, std::int64_t) { proc(int(x), int(y), user); });
  return true;
}

bool move_to(Hdc h, int x, int y, Point* previous) {
  Dc* d = dc(h);
  if (!d) return false;
  if (previous) *previous = d->position;
  d->position = Point{x, y};
  d->style_step = 0;  // a styled pattern starts afresh after a move
  return true;
}

bool line_to(Hdc h, int x, int y) {
  Dc* d = dc(h);
  if (!d) return false;
  Point from = d->position;
  d->position = Point{x, y};
  Target t;
  if (!target_of(*d, t)) return false;
  Rect dirty{};
  d->style_step = pen_line(*d, t, from.x, from.y, x, y, dirty, d->style_step);
  notify_changed(*d, dirty);
  return true;
}

int fill_rect(Hdc h, const Rect& rect, Hbrush brush) {
  Dc* d = dc(h);
  if (!d) return 0;
  ColorRef colour;
  std::uintptr_t v = reinterpret_cast<std::uintptr_t>(brush);
  if (const Object* b = object(brush, Kind::brush)) {
    if (b->null_brush) return 1;
    colour = b->colour;
  } else if (v >= 1 && v <= 19) {
    colour = get_sys_color(int(v) - 1);  // a system colour index + 1 stands for its brush
  } else {
    return 0;
  }
  Target t;
  if (!target_of(*d, t)) return 0;
  Rect dirty{};
  fill_colour(*d, t, rect, colour, dirty);
  notify_changed(*d, dirty);
  return 1;
}

bool rectangle(Hdc h, int left, int top, int right, int bottom) {
  Target t;
  Dc* d = shape_target(h, left, top, right, bottom, t);
  if (!d) return false;
  Rect dirty{};
  const Object& brush = object_at(d->brush);
  bool outline = object_at(d->pen).style != PEN_NULL;
  if (outline) {
    // The outline covers left..right-1 and top..bottom-1; the inside is filled within it.
    if (right > left && bottom > top) {
      int r = right - 1, b = bottom - 1;
      if (r == left || b == top) {
        // One row or one column: a line that reaches the far edge.
        pen_line(*d, t, left, top, r + (b == top ? 1 : 0), b + (b == top ? 0 : 1), dirty);
      } else {
        std::int64_t step = pen_line(*d, t, left, top, r, top, dirty);
        step = pen_line(*d, t, r, top, r, b, dirty, step);
        step = pen_line(*d, t, r, b, left, b, dirty, step);
        pen_line(*d, t, left, b, left, top, dirty, step);
      }
    }
    if (!brush.null_brush) fill_colour(*d, t, Rect{left + 1, top + 1, right - 1, bottom - 1}, brush.colour, dirty);
  } else if (!brush.null_brush) {
    // Without a pen the filled area is one pixel smaller each way.
    fill_colour(*d, t, Rect{left, top, right - 1, bottom - 1}, brush.colour, dirty);
  }
  notify_changed(*d, dirty);
  return true;
}

bool ellipse(Hdc h, int left, int top, int right, int bottom) {
  Target t;
  Dc* d = shape_target(h, left, top, right, bottom, t);
  if (!d) return false;
  if (right <= left || bottom <= top) return true;
  const Object& pen = object_at(d->pen);
  const Object& brush = object_at(d->brush);
  int w = pen.style == PEN_NULL ? 0 : pen.pen_width;
  // A pixel belongs to the ellipse inscribed in the box when its centre lies
  // inside; the outline is the ring between it and the one w pixels inside.
  double cx = (double(left) + right - 1) / 2.0, cy = (double(top) + bottom - 1) / 2.0;
  double a = (double(right) - left) / 2.0, b = (double(bottom) - top) / 2.0;
  Rect dirty{};
  for (std::int32_t y = std::max(top, t.clip.top); y < std::min(bottom, t.clip.bottom); ++y) {
    std::int32_t o0, o1, i0, i1;
    if (!ellipse_span(cx, cy, a, b, y, &o0, &o1)) continue;
    bool inner = ellipse_span(cx, cy, a - w, b - w, y, &i0, &i1);
    if (!w) i0 = o0, i1 = o1;
    if (inner && !brush.null_brush) fill_colour(*d, t, Rect{i0, y, i1 + 1, y + 1}, brush.colour, dirty);
    if (!w) continue;
    if (inner) {
      fill_colour(*d, t, Rect{o0, y, i0, y + 1}, pen.colour, dirty);
      fill_colour(*d, t, Rect{i1 + 1, y, o1 + 1, y + 1}, pen.colour, dirty);
    } else {
      fill_colour(*d, t, Rect{o0, y, o1 + 1, y + 1}, pen.colour, dirty);
    }
  }
  notify_changed(*d, dirty);
  return true;
}

ColorRef set_pixel(Hdc h, int x, int y, ColorRef colour) {
  Dc* d = dc(h);
  Target t;
  if (!d || !target_of(*d, t) || !draw_inside(t, x, y)) return kInvalidColour;
  std::uint32_t value = colour_value(*d, t, colour);
  fill_clipped(t, Rect{x, y, x + 1, y + 1}, value);
  notify_changed(*d, Rect{x, y, x + 1, y + 1});
  return pixel_colour(t, value);
}

ColorRef get_pixel(Hdc h, int x, int y) {
  Dc* d = dc(h);
  Target t;
  if (!d || !target_of(*d, t) || !draw_inside(t, x, y)) return kInvalidColour;
  const std::uint8_t* p = t.row(y);
  std::uint32_t value = t.bpp == 16 ? std::uint32_t(p[2 * x] | (p[2 * x + 1] << 8)) : p[x];
  return pixel_colour(t, value);
}

}  // namespace plat
