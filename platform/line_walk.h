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

// Calls f(x, y, i) for the points i_from <= i < i_to of the line from
// (x1, y1) towards (x2, y2), the end point left out; i counts the points
// from the start. Ties round towards the start. A visitor that returns a
// bool ends the walk by returning false.
template <class F>
inline void walk_line(int x1, int y1, int x2, int y2, F f, std::int64_t i_from = 0, std::int64_t i_to = INT64_MAX) {
  std::int64_t dx = std::llabs(std::int64_t(x2) - x1), dy = std::llabs(std::int64_t(y2) - y1);
  bool x_major = dx >= dy;
  std::int64_t dmaj = x_major ? dx : dy, dmin = x_major ? dy : dx;
  int smaj = (x_major ? x2 >= x1 : y2 >= y1) ? 1 : -1;
  int smin = (x_major ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  i_from = std::max<std::int64_t>(i_from, 0);
  i_to = std::min(i_to, dmaj);
  if (i_from >= i_to) return;
  // Minor steps taken before point i: ceil((2 dmin i - dmaj) / (2 dmaj)), at
  // least 0; at most 1 while the numerator is within one denominator (the
  // first two points), without the wide division.
  __int128 num = __int128(2) * dmin * i_from - dmaj, den = __int128(2) * dmaj;
  std::int64_t k = num <= 0 ? 0 : num <= den ? 1 : std::int64_t((num + den - 1) / den);
  auto err = std::int64_t(__int128(2) * dmin * (i_from + 1) - dmaj - den * k);
  std::int64_t major = std::int64_t(x_major ? x1 : y1) + smaj * i_from;
  std::int64_t minor = std::int64_t(x_major ? y1 : x1) + smin * k;
  // One loop for each major axis, so that the choice is not made a point.
  const auto walk = [&](auto along_x) {
    for (std::int64_t i = i_from; i < i_to; ++i) {
      const std::int64_t x = along_x ? major : minor, y = along_x ? minor : major;
      if (!visit_point(f, x, y, i)) return;
      if (err > 0) {
        minor += smin;
        err -= 2 * dmaj;
      }
      err += 2 * dmin;
      major += smaj;
    }
  };
  if (x_major)
    walk(std::true_type{});
  else
    walk(std::false_type{});
}

}  // namespace plat
