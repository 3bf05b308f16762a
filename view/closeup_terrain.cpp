// The ground layer of a close-up: tiles, items, foreground and lifted roofs
// of the 5 x 5 cells, drawn into the window's surface.
#include "app/floating_windows.h"
#include "view/cell_items.h"
#include "view/closeup_drawing.h"
#include "view/closeup_state.h"
#include "view/map_blitters.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// The map cell of the area's cell (i, j), -1 off the map.
std::int64_t area_cell(int j, int i, int row) {
  const std::int64_t col = std::int64_t(closeup_left[std::size_t(j)]) + i;
  const std::int64_t r = std::int64_t(closeup_top[std::size_t(j)]) + row;
  if (col < 0 || r < 0 || col >= map_width || r >= map_height) return -1;
  const std::int64_t cell = r * map_width + col;
  return cell_in_map(cell) ? cell : -1;
}

// A tile-set frame at (x, y) of sprite_target, whole or not at all;
// `keyed`: its transparent pixels are left out.
void tile_frame(const std::vector<std::uint8_t>& sheet, int frame, int x, int y, bool keyed) {
  const sprite_strip strip(sheet.data(), sheet.size());
  set_sprite_box(x, y, 25, 25);
  sprite_frame = frame;
  if (keyed) blit_foreground_tile(strip);
  else blit_floor_tile(strip);
}

void item_and_foreground(std::int32_t cell, int x, int y) {
  if (!draw_cell_item_picture(cell, x, y)) return;
  draw_foreground_frame(item_foreground_frame(cell, false), x, y);
}

// A party member inside a building lifts its roof.
bool lifts_roof(std::int32_t cell) {
  const int occupant = occupancy_plane[cell];
  if (occupant <= 0 || occupant > unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(occupant - 1)];
  return u.side == 0 && u.building != 0 && roof_lift_flag == 1;
}

}  // namespace

void draw_closeup_terrain() {
  const int j = current_closeup;
  if (j < 0 || j >= closeup_count || tile_plane == nullptr || !sprite_target_ready()) return;
  bool lifted = false;
  for (int row = 0; row < closeup_cells; ++row)
    for (int i = 0; i < closeup_cells; ++i) {
      const std::int64_t cell = area_cell(j, i, row);
      if (cell < 0) continue;
      const std::int32_t c = std::int32_t(cell);
      const int x = 25 * i, y = 25 * row + closeup_caption_rows;
      const bool building = tile_class_of_cell(c) != 0;
      if (building) {
        sight_owner_plane[c] = 0;
        const int region = region_plane[c];
        if (lifts_roof(c) && region < region_count) {
          roof_lifted[std::size_t(region)] = 1;
          lifted = true;
        }
      }
      tile_frame(ground_tiles, tile_plane[c], x, y, true);
      if (!building) item_and_foreground(c, x, y);
    }
  if (!lifted) return;
  for (int row = 0; row < closeup_cells; ++row)
    for (int i = 0; i < closeup_cells; ++i) {
      const std::int64_t cell = area_cell(j, i, row);
      if (cell < 0) continue;
      const std::int32_t c = std::int32_t(cell);
      const int region = region_plane[c], tile = tile_plane[c];
      if (region >= region_count || roof_lifted[std::size_t(region)] == 0 || tile < 427 || tile > 629) continue;
      sight_owner_plane[c] = lifted_roof_sight;
      const int x = 25 * i, y = 25 * row + closeup_caption_rows;
      tile_frame(interior_tiles, tile - 427, x, y, false);
      item_and_foreground(c, x, y);
    }
}
