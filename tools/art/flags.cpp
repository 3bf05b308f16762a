#include "tools/art/flags.h"

#include <cmath>
#include <cstdlib>

#include "tools/art/art.h"

namespace gen {

namespace {

constexpr int ensign_red = ramp_red + 4, union_red = ramp_red + 5, union_blue = ramp_blue + 2,
              cloth_white = ramp_snow + 7, lily_blue = ramp_blue + 4;

// The Union at (x, y) of a canton w x h.
int union_colour(double x, double y, double w, double h) {
  const double arm = h / 15;  // half the width of the red cross
  const double dx = std::abs(x - w / 2), dy = std::abs(y - h / 2);
  if (dx < arm || dy < arm) return union_red;
  if (dx < 1.6 * arm || dy < 1.6 * arm) return cloth_white;
  // The saltire: its two diagonals, as wide as the cross's white edge.
  const double diagonal = std::sqrt(w * w + h * h);
  const double d1 = std::abs(y * w - x * h) / diagonal, d2 = std::abs((h - y) * w - x * h) / diagonal;
  if (d1 < 1.2 * arm || d2 < 1.2 * arm) return cloth_white;
  return union_blue;
}

}  // namespace

int british_ensign_colour(int x, int y, int w, int h) {
  const int cw = w / 2, ch = h / 2;
  if (x < cw && y < ch) return union_colour(x + 0.5, y + 0.5, cw, ch);
  return ensign_red;
}

int french_flag_colour(int x, int y, int w, int h) {
  // Lilies in staggered rows: three across, two down, a sixth of the flag apart.
  const double sx = w / 3.0, sy = h / 2.0;
  const double cx = (std::floor(x / sx) + 0.5) * sx, cy = (std::floor(y / sy) + 0.5) * sy;
  const double r = std::fmin(sx, sy) / 6;
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r ? lily_blue : cloth_white;
}

void side_flag_cloth(const canvas& c, int x0, int y0, int x1, int y1, bool french) {
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      c.set(x0 + x, y0 + y, french ? french_flag_colour(x, y, w, h) : british_ensign_colour(x, y, w, h));
}

}  // namespace gen
