// Putting back last frame's box of a unit, marking the cells a box covers,
// and the foreground of trees and buildings drawn again over a unit that
// stands behind them.
#include <algorithm>

#include "gfx/surfaces.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

int restore_unit_background(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.draw_state == 0) return 0;
  const bool in_water = u.skill_active[10] > 1;
  int w = 25, h = in_water ? 25 + u.sink_depth / 2 : 25;
  // A unit beyond the map's far edge is brought back by one map size.
  if (std::int64_t(u.x) > std::int64_t(map_width) * 25) u.x -= map_width * 25;
  if (std::int64_t(u.y) > std::int64_t(map_height) * 25) u.y -= map_height * 25;
  int x = view_x_of(u.drawn_x), y = view_y_of(u.drawn_y);
  if (x < -25 || y < -25) return 0;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x > view_width - 25) w = view_width - x;
  if (y > view_height - h) h = view_height - y;
  if (w <= 0 || h <= 0) return 0;
  copy_rect_from_save(surface_main_view, x, y, w, h, x, y);
  set_sprite_box(x, y, w, h);
  return 1;
}

// Every view cell under the box, not only its corners: a box taller or wider
// than a cell (a swimmer, a cast shadow) covers cells between its corners.
void mark_sprite_cells_dirty(int) {
  if (sprite_width <= 0 || sprite_height <= 0 || sprite_x < 0 || sprite_y < 0) return;
  const int c0 = sprite_x / 25, c1 = (sprite_x + sprite_width - 1) / 25;
  const int r0 = sprite_y / 25, r1 = (sprite_y + sprite_height - 1) / 25;
  // The box's columns on the map: the same for every row.
  const std::int64_t first = std::max<std::int64_t>(std::int64_t(scroll_x) + c0, 0);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t(scroll_x) + c1, std::int64_t(map_width) - 1);
  if (first > last) return;
  for (int r = r0; r <= r1; ++r) {
    const std::int64_t row = std::int64_t(scroll_y) + r;
    if (row < 0 || row >= map_height) continue;
    mark_cell_run_for_redraw(row * map_width + first, last - first + 1);
  }
}

int draw_foreground_in_area(int unit, std::int64_t left, std::int64_t top, int width, int height, int y_offset) {
  if (unit < 0 || unit >= unit_slots || tile_plane == nullptr) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  // Corners in the order top-left, top-right, bottom-right, bottom-left.
  const std::int32_t corners[4] = {u.cell_tl, u.cell_tr, u.cell_br, u.cell_bl};
  int drawn = 0;
  for (int i = 0; i < 4; ++i) {
    if (u.under_roof[i] == 0) continue;
    const std::int32_t cell = corners[i];
    if (map_width <= 0 || !cell_in_map(cell)) continue;
    const std::int64_t vx = (cell % map_width - left) * 25, vy = (cell / map_width - top) * 25;
    if (vx < 0 || vx >= width || vy < 0 || vy >= height) continue;
    const int tile = tile_plane[cell];
    const int frame = tile == 1535 ? 161 : tile == 1620 ? 162 : tile - 266;
    if (frame < 0 || frame > 162) return 0;
    set_sprite_box(int(vx), int(vy) + y_offset, 25, 25);
    sprite_frame = frame;
    if (blit_foreground_tile(sprite_strip(foreground_tiles.data(), foreground_tiles.size()))) drawn = 1;
  }
  return drawn;
}

int draw_foreground_over_unit(int unit) {
  if (underground) return 0;
  return draw_foreground_in_area(unit, scroll_x, scroll_y, view_width, view_height, 0);
}
