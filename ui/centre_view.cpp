/*
 * Turns a map cell, or a unit's position divided by 25, into a scroll position held inside the
 * map, and redraws the view on request.
 */
#include "ui/centre_view.h"

#include "missions/tutorial_state.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// With 20 view cells on a map of 100, cell 50 gives 40, cell 95 gives 85 cut to 79, and cell 3
// gives -7 raised to 1.
std::int32_t centred(std::int64_t cell, int view_cells, int map_cells) {
  std::int64_t s = cell - view_cells / 2;
  const std::int64_t high = std::int64_t(map_cells) - view_cells - 1;
  if (s > high) s = high;
  if (s < 1) s = 1;
  return std::int32_t(s);
}

}  // namespace

void centre_view_on_cell(std::int64_t column, std::int64_t row, int redraw) {
  // The tutorial opens its map a few columns at a time.
  scroll_x = centred(column, view_cols, tutorial_mode != 0 ? tutorial_map_width : map_width);
  scroll_y = centred(row, view_rows, map_height);
  if (redraw == 1) redraw_game_view(1);
}

void centre_view_on_unit(int unit, int redraw) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  centre_view_on_cell(u.x / 25, u.y / 25, redraw);
}
