// The static layers of a full redraw: ground tiles, items and bodies lying
// on the ground, the foreground over them, the fixed trigger objects and the
// floors of buildings whose roof is lifted. Everything goes into the back
// and the save buffer.
#include "combat/cannons.h"
#include "gfx/surfaces.h"
#include "missions/map_triggers.h"
#include "missions/trigger_objects.h"
#include "view/cell_items.h"
#include "view/map_blitters.h"
#include "view/night_lighting_hooks.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_rect.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

void copy_cell_to_save(int x, int y) { copy_rect_to_save(surface_main_view, x, y, 25, 25, x, y); }

// The item of the cell and the foreground over it, each copied to the save
// buffer.
void draw_cell_item(std::int32_t cell, int x, int y) {
  if (!draw_cell_item_picture(cell, x, y)) return;
  copy_cell_to_save(x, y);
  const int frame = item_foreground_frame(cell, false);
  if (frame < 0) return;
  draw_foreground_frame(frame, x, y);
  copy_cell_to_save(x, y);
}

// The unit on a building cell lifts its roof: own and allied people, and a
// few creatures on their way in.
bool terrain_lifts_roof(std::int32_t cell) {
  const int occupant = occupancy_plane[cell];
  if (occupant == 0 || occupant > unit_count || occupant > unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(occupant - 1)];
  const int type = u.sprite_code;
  const bool kind = u.side == 0 || u.side == 3 || (type == 23 && u.task == 16) || (type == 19 && u.task == 12) ||
                    (type == 38 && u.task == 102);
  return kind && u.status == 0 && u.is_object == 0 && u.inside_state == 0 && std::uint8_t(u.building) != 0 &&
         u.hidden_inside == 0 && roof_lift_flag == 1;
}

bool region_lifted(std::int32_t cell) {
  const int region = region_plane[cell];
  return region < region_count && roof_lifted[std::size_t(region)] != 0;
}

}  // namespace

void draw_terrain_layer() {
  target_back_buffer();
  view_rect = {scroll_x * 25, scroll_y * 25, scroll_x * 25 + view_width, scroll_y * 25 + view_height};
  roof_lifted.fill(0);
  sprite_clip_left = sprite_clip_top = 0;
  clear_light_map();
  if (tile_plane == nullptr) return;
  const sprite_strip ground(ground_tiles.data(), ground_tiles.size());
  bool any_lifted = false;
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell < 0) continue;
      if (tile_class_of_cell(std::int32_t(cell)) != 0 && terrain_lifts_roof(std::int32_t(cell))) {
        const int region = region_plane[cell];
        if (region < region_count) {
          roof_lifted[std::size_t(region)] = 1;
          any_lifted = true;
        }
      }
      set_sprite_box(col * 25, row * 25, 25, 25);
      sprite_frame = tile_plane[cell];
      blit_ground_tile(ground);
      if (cannon_facing_at(std::int32_t(cell)) != 0 && sight_owner_plane[cell] != 0)
        redraw_cannon_aim_at_tile(std::int32_t(cell));
    }
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell < 0) continue;
      if (tile_class_of_cell(std::int32_t(cell)) != 0 && !region_lifted(std::int32_t(cell))) continue;
      draw_cell_item(std::int32_t(cell), col * 25, row * 25);
      set_sprite_box(col * 25, row * 25, 25, 25);
      if (trigger_at_cell(std::int32_t(cell)) != nullptr && redraw_trigger_object(trigger_plane[cell] - 1) &&
          sprite_width > 0 && sprite_height > 0 && sprite_x >= 0 && sprite_y >= 0)
        copy_rect_to_save(surface_main_view, sprite_x, sprite_y, sprite_width, sprite_height, sprite_x, sprite_y);
    }
  if (!any_lifted) return;
  const sprite_strip floors(interior_tiles.data(), interior_tiles.size());
  for (int row = 0; row < view_rows; ++row)
    for (int col = 0; col < view_cols; ++col) {
      const std::int64_t cell = view_cell_map(col, row);
      if (cell < 0 || !region_lifted(std::int32_t(cell))) continue;
      const int tile = tile_plane[cell];
      if (tile < 427 || tile > 629) continue;
      sight_owner_plane[cell] = lifted_roof_sight;  // the inside counts as in sight
      set_sprite_box(col * 25, row * 25, 25, 25);
      sprite_frame = tile - 427;
      blit_ground_tile(floors);
      draw_cell_item(std::int32_t(cell), col * 25, row * 25);
    }
}
