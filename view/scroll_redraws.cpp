// The redraws of a one-cell scroll: the whole view at zoom 50 and 100, the
// uncovered row or column at zoom 25. Ground and foreground go into both
// buffers, items and units into the back buffer alone: the full redraw at
// the scroll's end puts everything in place again.
#include <algorithm>

#include "app/error_boxes.h"
#include "gfx/surfaces.h"
#include "missions/map_triggers.h"
#include "missions/trigger_objects.h"
#include "movement/unit_side_record.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "ui/game_screen.h"
#include "combat/sight_fog.h"
#include "view/cell_items.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int tile_codes = 1625;  // codes 0 to 1624

bool ready() { return tile_plane != nullptr && visibility_plane != nullptr && back_buffers_ready(); }

void set_origin() {
  view_origin_x = scroll_x * 25;
  view_origin_y = scroll_y * 25;
  target_back_buffer();
}

void unmark(std::int64_t cell) {
  if (visibility_plane[cell] >= redraw_mark)
    visibility_plane[cell] = std::uint8_t(visibility_plane[cell] - redraw_mark);
}

// The foreground over an item, kept in the save buffer too.
void foreground_into_both(int frame, int x, int y) {
  draw_foreground_frame(frame, x, y);
  const sprite_target_state kept = save_sprite_target();
  target_save_buffer();
  draw_foreground_frame(frame, x, y);
  restore_sprite_target(kept);
}

// The ground tile and, on an outdoor cell in sight, what lies on it.
void ground_and_items(std::int32_t cell, int col, int row) {
  const int x = col * 25, y = row * 25;
  const int tile = tile_plane[cell];
  if (tile >= tile_codes) return;
  set_sprite_box(x, y, 25, 25);
  sprite_frame = tile;
  blit_ground_tile(sprite_strip(ground_tiles.data(), ground_tiles.size()));
  if (sight_owner_plane[cell] == 0 || tile_class_of_cell(cell) != 0) return;
  if (draw_cell_item_picture(cell, x, y)) {
    const int frame = item_foreground_frame(cell, true);
    if (frame >= 0) foreground_into_both(frame, x, y);
  }
  if (trigger_at_cell(cell) != nullptr) {
    set_sprite_box(x, y, 25, 25);
    redraw_trigger_object(trigger_plane[cell] - 1);
  }
}

// Bodies and other units out of play whose centre cell this is.
void draw_units_centred_on(std::int32_t cell) {
  const int units = unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count;
  for (int s = 0; s < units; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status > 1 && u.sink_depth == 0 && u.cell == cell) choose_unit_frame(s);
  }
}

// The units and the fog of a cell; with_shadow gives the unit standing on
// an in-sight cell its shadow first.
void units_and_fog(std::int32_t cell, int col, int row, bool with_shadow) {
  const int seen = visibility_plane[cell];
  const bool outdoor = tile_class_of_cell(cell) == 0;
  if (sight_owner_plane[cell] == 0) {
    if (seen == 0 || seen == redraw_mark) {
      set_sprite_box(col * 25, row * 25, 25, 25);
      sprite_frame = 0;
      blit_fog_tile();
      return;
    }
    unmark(cell);
    fog_edge_mask(col, row, cell);
    if (outdoor) draw_units_centred_on(cell);
    draw_fog_frame(cell, col, row);
    return;
  }
  if (outdoor) {
    const int occupant = occupancy_plane[cell];
    if (occupant > 0 && occupant <= unit_slots) {
      const int s = occupant - 1;
      unit_record& u = unit_table[std::size_t(s)];
      if (u.sink_depth == 0) {
        if (with_shadow && unit_has_shadow(s) && draw_unit_shadow(s)) {
          unit_side_record& side = unit_side_records[std::size_t(s)];
          side.drawn_marks = std::uint8_t(side.drawn_marks + 2);
        }
        choose_unit_frame(s);
      }
    }
    if (seen != 1 && seen != 1 + redraw_mark) draw_units_centred_on(cell);
  }
  unmark(cell);
  fog_edge_mask_view(col, row, cell);
  if (visibility_plane[cell] != 70) draw_fog_frame(cell, col, row);
}

}  // namespace

void render_full_view() {
  if (screen_mode != GAME_SCREEN || !ready()) return;
  set_origin();
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell >= 0) ground_and_items(std::int32_t(cell), col, row);
    }
  draw_unit_shadows();
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell >= 0) units_and_fog(std::int32_t(cell), col, row, false);
    }
  const int zoom = view_zoom_in_use();
  if (zoom == 25 || present_zoomed_view()) return;
  const char* s = res::find_string(20001);
  error_box(s != nullptr ? s : "");
  if (zoom == 50) plat::message_beep(0);
}

void render_view_strip(int side) {
  if (!ready() || view_cols <= 0 || view_rows <= 0) return;
  int x0 = 0, x1 = view_cols, y0 = 0, y1 = view_rows;
  // The bottom row and the right column are the cells under the view's last
  // 25 pixels: one row or column when the view is whole cells, two when it
  // ends inside a cell.
  auto last_strip = [](int pixels, int cells) { return std::clamp((pixels - 25) / 25, 0, cells - 1); };
  switch (side) {
    case 0: y0 = last_strip(view_height, view_rows); break;
    case 4: x1 = 1; break;
    case 8: y1 = 1; break;
    case 12: x0 = last_strip(view_width, view_cols); break;
    default: return;
  }
  set_origin();
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell >= 0) ground_and_items(std::int32_t(cell), col, row);
    }
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell < 0 || col * 25 > view_width - 25 || row * 25 > view_height - 25) continue;
      units_and_fog(std::int32_t(cell), col, row, true);
    }
}
