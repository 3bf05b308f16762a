// Flood fill: the region of the seed's colour is found with an explicit
// stack of spans and a visited map of its own, so a large region cannot
// exhaust the stack and pixels that happen to hold 0xFFFF are not taken for
// part of the region.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "app/error_boxes.h"
#include "gfx/draw_primitives.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// Finds the 4-connected region of pixels equal to `seed` around (x, y) and
// calls mark(x0, x1, y) once for each of its spans. `open(x, y)` tells
// whether a pixel still belongs to the region and is not yet marked.
template <typename Open, typename Mark>
void fill_region(int width, int height, int x, int y, Open open, Mark mark) {
  struct seed_point {
    int x, y;
  };
  std::vector<seed_point> stack{{x, y}};
  while (!stack.empty()) {
    const seed_point s = stack.back();
    stack.pop_back();
    if (!open(s.x, s.y)) continue;
    int left = s.x, right = s.x;
    while (left > 0 && open(left - 1, s.y)) --left;
    while (right < width - 1 && open(right + 1, s.y)) ++right;
    mark(left, right, s.y);
    for (int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= height) continue;
      // One seed for each run of open pixels next to the span.
      for (int nx = left; nx <= right; ++nx) {
        if (!open(nx, ny)) continue;
        stack.push_back({nx, ny});
        while (nx < right && open(nx + 1, ny)) ++nx;
      }
    }
  }
}

}  // namespace

int flood_fill(const primitive_record& rec) {
  const int w = rec.pitch, h = rec.height, x0 = rec.shape.left, y0 = rec.shape.top;
  if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h) return 1;
  std::uint16_t* const target = rec.target;
  const std::uint16_t seed = target[std::ptrdiff_t(y0) * w + x0];
  if (seed == 0xFFFF) return 1;
  const std::size_t n = std::size_t(w) * std::size_t(h);
  auto at = [w](int x, int y) { return std::size_t(y) * std::size_t(w) + std::size_t(x); };

  // A copy of the target puts back every pixel outside the region after the
  // plots (an image stamp draws beyond its own pixel).
  std::unique_ptr<std::uint16_t[]> back(new (std::nothrow) std::uint16_t[n]);
  std::unique_ptr<std::uint8_t[]> visited(new (std::nothrow) std::uint8_t[n]());
  if (!back || !visited) {
    plat::message_beep(0);
    message_box_call(nullptr, "No memory for flood fill back buffer. Solid colour only!", "Image Error", plat::MB_OK);
    if (rec.colour == seed) return 1;  // already that colour
    fill_region(
        w, h, x0, y0, [&](int x, int y) { return target[at(x, y)] == seed; },
        [&](int xa, int xb, int y) {
          for (int x = xa; x <= xb; ++x) target[at(x, y)] = rec.colour;
        });
    return 1;
  }
  std::copy_n(target, n, back.get());
  fill_region(
      w, h, x0, y0, [&](int x, int y) { return !visited[at(x, y)] && back[at(x, y)] == seed; },
      [&](int xa, int xb, int y) {
        for (int x = xa; x <= xb; ++x) visited[at(x, y)] = 1;
      });
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (visited[at(x, y)]) rec.plot(rec, x, y, rec.mode, rec.colour);
      else target[at(x, y)] = back[at(x, y)];
    }
  return 1;
}
