// The sixteen one-cell blitters of the scroll step. Each shifts a picture
// by one cell (the window's own, or the back buffer) and renders the
// uncovered strips into the back buffer; the window blitters present the
// strips. Only the rendered strips reach the back and save buffers, so the
// end of every scroll redraws the view whole.
#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_scrolling.h"

namespace {

constexpr int strip_bottom = 0, strip_left = 4, strip_top = 8, strip_right = 12;

// The copy of one step: the source rectangle and where it lands.
struct shift {
  int sx, sy, w, h, dx, dy;
};

// By direction: the copy, the strips and the rectangles presented.
struct step_plan {
  shift copy;
  int strips[2];
  int strip_count;
};

step_plan plan_of(int direction) {
  const int w = view_width, h = view_height;
  switch (direction) {
    case 8: return {{0, 0, w, h - 25, 0, 25}, {strip_top, 0}, 1};
    case 13: return {{0, 25, w, h - 25, 0, 0}, {strip_bottom, 0}, 1};
    case 4: return {{0, 0, w - 25, h, 25, 0}, {strip_left, 0}, 1};
    case 12: return {{25, 0, w - 25, h, 0, 0}, {strip_right, 0}, 1};
    case 6: return {{0, 0, w - 25, h - 25, 25, 25}, {strip_top, strip_left}, 2};
    case 10: return {{25, 0, w - 25, h - 25, 0, 25}, {strip_top, strip_right}, 2};
    case 14: return {{25, 25, w - 25, h - 25, 0, 0}, {strip_bottom, strip_right}, 2};
    default: return {{0, 25, w - 25, h - 25, 25, 0}, {strip_bottom, strip_left}, 2};  // 2, down-left
  }
}

// The window's rectangle of a strip.
void present_strip(int strip) {
  const int w = view_width, h = view_height;
  switch (strip) {
    case strip_top: present_rect(100, 0, 0, w, 25); break;
    case strip_bottom: present_rect(100, 0, h - 25, w, 25); break;
    case strip_left: present_rect(100, 0, 0, 25, h); break;
    default: present_rect(100, w - 25, 0, 25, h); break;
  }
}

void step(int direction, plat::Hdc dc, bool present) {
  const step_plan p = plan_of(direction);
  if (dc != nullptr && p.copy.w > 0 && p.copy.h > 0)
    plat::bit_blt(dc, p.copy.dx, p.copy.dy, p.copy.w, p.copy.h, dc, p.copy.sx, p.copy.sy, plat::ROP_SRCCOPY);
  for (int i = 0; i < p.strip_count; ++i) render_view_strip(p.strips[i]);
  if (!present) return;
  for (int i = 0; i < p.strip_count; ++i) present_strip(p.strips[i]);
}

void window_step(int direction) { step(direction, window_dc, true); }
void buffer_step(int direction) { step(direction, back_buffer_dc, false); }

}  // namespace

void scroll_window_up() { window_step(8); }
void scroll_window_down() { window_step(13); }
void scroll_window_left() { window_step(4); }
void scroll_window_right() { window_step(12); }
void scroll_window_up_left() { window_step(6); }
void scroll_window_up_right() { window_step(10); }
void scroll_window_down_right() { window_step(14); }
void scroll_window_down_left() { window_step(2); }
void scroll_buffer_up() { buffer_step(8); }
void scroll_buffer_down() { buffer_step(13); }
void scroll_buffer_left() { buffer_step(4); }
void scroll_buffer_right() { buffer_step(12); }
void scroll_buffer_up_left() { buffer_step(6); }
void scroll_buffer_up_right() { buffer_step(10); }
void scroll_buffer_down_right() { buffer_step(14); }
void scroll_buffer_down_left() { buffer_step(2); }
