// Coverage counts under dragged controls. Nothing allocates the buffer; the
// routines do nothing while it is absent.
#include <algorithm>

#include "gfx/surface_target.h"
#include "gfx/surfaces.h"

std::uint16_t* mask_buffer = nullptr;

namespace {
// The rectangle cut to the buffers; false when nothing is left.
bool mask_clip(int* x, int* y, int* w, int* h) {
  const int x0 = std::max(*x, 0), y0 = std::max(*y, 0);
  const int x1 = std::min(*x + *w, int(surface_pitch)), y1 = std::min(*y + *h, int(buffer_height));
  if (x1 <= x0 || y1 <= y0) return false;
  *x = x0;
  *y = y0;
  *w = x1 - x0;
  *h = y1 - y0;
  return true;
}
}  // namespace

void mask_rect_add(int x, int y, int w, int h) {
  if (mask_buffer == nullptr || !mask_clip(&x, &y, &w, &h)) return;
  for (int r = 0; r < h; ++r) {
    std::uint16_t* p = mask_buffer + std::ptrdiff_t(y + r) * surface_pitch + x;
    for (int c = 0; c < w; ++c) p[c] = std::uint16_t(p[c] + 1);
  }
}

void mask_rect_remove(int x, int y, int w, int h) {
  if (mask_buffer == nullptr || !mask_clip(&x, &y, &w, &h)) return;
  for (int r = 0; r < h; ++r) {
    std::uint16_t* p = mask_buffer + std::ptrdiff_t(y + r) * surface_pitch + x;
    for (int c = 0; c < w; ++c)
      if (p[c]) --p[c];
  }
}

int restore_unmasked_rect(int x, int y, int w, int h) {
  surface_target t;
  if (mask_buffer == nullptr || draw_target == nullptr || save_buffer == nullptr) return 0;
  if (!resolve_surface(surface_main_view, false, &t) || !rect_inside(t, x, y, w, h)) return 0;
  for (int r = 0; r < h; ++r) {
    const std::ptrdiff_t row = std::ptrdiff_t(y + r) * surface_pitch + x;
    for (int c = 0; c < w; ++c)
      if (mask_buffer[row + c] == 0) draw_target[row + c] = save_buffer[row + c];
  }
  return 1;
}
