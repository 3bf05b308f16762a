/*
 * Moves the selection box by presenting the back buffer over its four old edges and then drawing
 * dotted lines straight on the window. The corner is remembered between calls, so the old edges
 * must be put back before it takes the new pointer position.
 */
#include "view/drag_rectangle.h"

#include <algorithm>
#include <cstdlib>

#include "app/main_windows.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"

std::int32_t drag_anchor_x = 0, drag_anchor_y = 0;
std::int32_t drag_corner_x = 0, drag_corner_y = 0;

namespace {
constexpr plat::ColorRef dotted_black = 0x2000000;
}

void draw_drag_rectangle(int show) {
  const int x0 = drag_anchor_x, y0 = drag_anchor_y;
  const int left = std::min(x0, drag_corner_x), top = std::min(y0, drag_corner_y);
  // Both end pixels count: anchor 100 and corner 60 give left 60 and width 41.
  const int w = std::abs(drag_corner_x - x0) + 1, h = std::abs(drag_corner_y - y0) + 1;
  present_rect(100, left, y0, w, 1);
  present_rect(100, left, drag_corner_y, w, 1);
  present_rect(100, x0, top, 1, h);
  present_rect(100, drag_corner_x, top, 1, h);
  if (show == 0 || window_dc == nullptr) return;
  drag_corner_x = mouse_x;
  drag_corner_y = mouse_y;
  const int x1 = drag_corner_x, y1 = drag_corner_y;
  draw_line(window_dc, x0, y0, x1, y0, dotted_black, plat::PEN_DOT, 1);
  draw_line(window_dc, x1, y0, x1, y1, dotted_black, plat::PEN_DOT, 1);
  draw_line(window_dc, x1, y1, x0, y1, dotted_black, plat::PEN_DOT, 1);
  draw_line(window_dc, x0, y1, x0, y0, dotted_black, plat::PEN_DOT, 1);
}
