#include "gfx/view_extent.h"

#include "app/main_windows.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_rect.h"
#include "world/map_planes.h"

namespace {

// Cells of `pixels` at the zoom, rounded up, at most the map less two;
// the scroll origin is pulled back so the cells stay on the map.
void fit_axis(int pixels, int zoom, int map_cells, int* cells, int* scroll) {
  int n = pixels / zoom + (pixels % zoom != 0 ? 1 : 0);
  if (n > map_cells - 2) n = map_cells - 2;
  *cells = n;
  if (n + *scroll > map_cells) *scroll = map_cells - n - 1;
  if (*scroll < 0) *scroll = 0;  // a map narrower than three cells
}

}  // namespace

void compute_view_extent() {
  view_width = view_client_width - 38;
  view_height = view_client_height - 34;
  const int zoom = view_zoom_in_use();
  fit_axis(view_width, zoom, map_width, &view_cols, &scroll_x);
  fit_axis(view_height, zoom, map_height, &view_rows, &scroll_y);
  view_rect = {scroll_x * 25, scroll_y * 25, (view_cols + scroll_x) * 25, (view_rows + scroll_y) * 25};
}
