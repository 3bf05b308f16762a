// The points of a line as the drawing calls walk them (see line_dda in
// gdi.h), for callers that visit many short lines: the visitor is inlined
// where a callback through a pointer would cost a call a point.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace plat {

// A visitor's answer for one point: false ends the walk; a visitor that
// returns nothing never ends it.
template <class F>
inline bool visit_point(F& f, std::int64_t x, std::int64_t y, std::int64_t i) {
  if constexpr (std::is_same_v<decltype(f(x, y, i)), bool>) {
    return f(x, y, i);
  } else {
    f(x, y, i);
    return true;
  }
}

// The points i_from <= i < i_to of the line from (x1, y1) towards (x2, y2),
// the end point left out, one at a time: the point (x, y), its number i from
// the start and, in a plane of rows of `stride` points, its index
// y * stride + x. Ties round towards the start. Each step is additions only,
// so a caller that walks a plane needs no multiplication a point.
class line_cursor {
 public:
  line_cursor(int x1, int y1, int x2, int y2, std::int64_t stride = 0, std::int64_t i_from = 0,
              std::int64_t i_to = INT64_MAX) {
    const std::int64_t dx = std::llabs(std::int64_t(x2) - x1), dy = std::llabs(std::int64_t(y2) - y1);
    const bool x_major = dx >= dy;
    const std::int64_t dmaj = x_major ? dx : dy, dmin = x_major ? dy : dx;
    const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    i = std::max<std::int64_t>(i_from, 0);
    end_ = std::min(i_to, dmaj);
    if (i >= end_) return;
    // Minor steps taken before point i: ceil((2 dmin i - dmaj) / (2 dmaj)), at
    // least 0; at most 1 while the numerator is within one denominator (the
    // first two points), without the wide division.
    const __int128 num = __int128(2) * dmin * i - dmaj, den = __int128(2) * dmaj;
    const std::int64_t k = num <= 0 ? 0 : num <= den ? 1 : std::int64_t((num + den - 1) / den);
    err_ = std::int64_t(__int128(2) * dmin * (i + 1) - dmaj - den * k);
    up_ = 2 * dmin;
    down_ = 2 * dmaj;
    x = x1 + (x_major ? sx * i : sx * k);
    y = y1 + (x_major ? sy * k : sy * i);
    index = y * stride + x;
    major_x_ = x_major ? sx : 0;
    major_y_ = x_major ? 0 : sy;
    minor_x_ = x_major ? 0 : sx;
    minor_y_ = x_major ? sy : 0;
    major_index_ = major_y_ * stride + major_x_;
    minor_index_ = minor_y_ * stride + minor_x_;
  }
  bool more() const { return i < end_; }
  // The points left, this one included.
  std::int64_t remaining() const { return end_ - i; }
  void next() {
    if (err_ > 0) {
      x += minor_x_;
      y += minor_y_;
      index += minor_index_;
      err_ -= down_;
    }
    err_ += up_;
    x += major_x_;
    y += major_y_;
    index += major_index_;
    ++i;
  }

  std::int64_t x = 0, y = 0, i = 0, index = 0;

 private:
  std::int64_t end_ = 0, err_ = 0, up_ = 0, down_ = 0;
  std::int64_t major_x_ = 0, major_y_ = 0, minor_x_ = 0, minor_y_ = 0, major_index_ = 0, minor_index_ = 0;
};

// Calls f(x, y, i) for the points line_cursor gives. A visitor that returns a
// bool ends the walk by returning false.
template <class F>
inline void walk_line(int x1, int y1, int x2, int y2, F f, std::int64_t i_from = 0, std::int64_t i_to = INT64_MAX) {
  for (line_cursor p(x1, y1, x2, y2, 0, i_from, i_to); p.more(); p.next())
    if (!visit_point(f, p.x, p.y, p.i)) return;
}

}  // namespace plat
