// Presenting: a rectangle of a surface copied from its memory DC to its window.
#include <algorithm>

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "platform/window.h"

std::uint64_t view_presents = 0;

namespace {

// Cuts a rectangle to {0, 0, w, h}; false when nothing is left.
bool clip_rect(int* x, int* y, int* w, int* h, int max_w, int max_h) {
  int x0 = std::max(*x, 0), y0 = std::max(*y, 0);
  long long x1 = std::min<long long>((long long)*x + *w, max_w);
  long long y1 = std::min<long long>((long long)*y + *h, max_h);
  if (x1 <= x0 || y1 <= y0) return false;
  *x = x0;
  *y = y0;
  *w = int(x1 - x0);
  *h = int(y1 - y0);
  return true;
}

void present_main_view(int x, int y, int w, int h) {
  // Nothing beyond the buffer or the client is ever shown.
  const int max_w = std::min(view_client_width, surface_pitch);
  const int max_h = std::min(view_client_height, buffer_height);
  if (!clip_rect(&x, &y, &w, &h, max_w, max_h)) return;
  ++view_presents;
  plat::bit_blt(window_dc, x, y, w, h, back_buffer_dc, x, y, plat::ROP_SRCCOPY);
}

void present_window(int id, int x, int y, int w, int h, bool with_palette) {
  const floating_window_record& rec = floating_windows[std::size_t(id)];
  plat::Hdc dc = plat::get_dc(rec.hwnd);
  if (dc == nullptr) return;
  if (with_palette) select_palette(dc, game_palette, 0);
  const int oy = window_y_offset[std::size_t(id)];
  plat::bit_blt(dc, x, y + oy, w, h, rec.front.dc, x, y + oy, plat::ROP_SRCCOPY);
  plat::release_dc(rec.hwnd, dc);
}

}  // namespace

void present_rect(int surface, int x, int y, int w, int h) {
  // No in-view panel is ever opened, so the panel's origin is the view's.
  if (surface == surface_main_view || surface == surface_main_view_present || surface == surface_panel) {
    present_main_view(x, y, w, h);
    return;
  }
  if (window_exists(surface)) present_window(surface, x, y, w, h, true);
}

void present_whole_window(int id, bool with_palette) {
  if (!window_exists(id)) return;
  const floating_window_record& rec = floating_windows[std::size_t(id)];
  present_window(id, 0, -window_y_offset[std::size_t(id)], rec.window_width, rec.window_height, with_palette);
}
