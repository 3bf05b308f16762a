// Restoring a surface from its save copy (the save buffer for the main view,
// a window's save surface), the same in both programs.
#include <algorithm>

#include "app/floating_windows.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"

// A rectangle partly off the surface is refused whole, not cut.
void restore_rect(int surface, int x, int y, int w, int h, int flags) {
  if (surface == surface_main_view || surface == surface_main_view_present) {
    surface_extent t;
    if (!resolve_extent(surface, true, &t) || !rect_inside(t, x, y, w, h)) return;
    // Surface 103 is passed on as 100 because the copy resolves its surface without 103 and would
    // find nothing; the present below keeps the caller's number.
    copy_rect_from_save(surface_main_view, x, y, w, h, x, y);
    if (flags & 1) present_rect(surface, x, y, w, h);
    return;
  }
  if (surface == surface_panel) {
    // Copy slot 3 stands in for the panel's save copy, since copy_rect_from_save returns at once
    // for 101.
    draw_bitmap_copy(surface_panel, 3, x, y, w, h, x, y);
    if (flags & 1) present_rect(surface, x, y, w, h);
    return;
  }
  surface_extent t;
  if (!resolve_extent(surface, false, &t)) return;
  // y counts from below the caption but t.height includes it: with height 200, offset 18 and h 50,
  // the last y accepted is 132.
  if (x < 0 || y < 0 || x > t.width - w || y + t.y_offset > t.height - h) return;
  copy_rect_from_save(surface, x, y, w, h, x, y);
  if (flags & 1) present_rect(surface, x, y, w, h);
}

void restore_surface(int surface, int flags) {
  surface_extent t;
  if (surface == surface_main_view || surface == surface_main_view_present) {
    if (!resolve_extent(surface, true, &t)) return;
    restore_rect(surface, 0, 0, t.width, t.height, flags);
    return;
  }
  if (!resolve_extent(surface, false, &t)) return;
  // The copy adds the caption offset to both y values, so the height must lose it: of 218 rows,
  // 200 are restored from row 18 on.
  copy_rect_from_save(surface, 0, 0, t.width, t.height - t.y_offset, 0, 0);
  if (flags & 1) present_rect(surface, 0, 0, t.width, t.height - t.y_offset);
}
