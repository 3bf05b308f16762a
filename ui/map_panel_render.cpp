// The map panel's picture of the terrain.
#include "app/floating_windows.h"
#include "gfx/surfaces.h"
#include "ui/map_panel.h"
#include "ui/minimap_blocks.h"
#include "world/map_planes.h"

namespace {
constexpr int last_tile = 1577;  // higher codes show tile 0
}  // namespace

void render_minimap() {
  if (!window_exists(map_panel_window) || tile_plane == nullptr) return;
  if (scrolling_map_in_use()) {
    update_minimap_window();
  } else {
    minimap_offset_x = minimap_offset_y = 0;
  }
  const std::int64_t cells = std::int64_t(map_width) * map_height;
  if (map_width >= 3 && map_height >= 3 && cells <= plane_cell_capacity) {
    // The outer ring of cells is never drawn: the wood shows there.
    for (int row = 1; row < map_height - 1; ++row)
      for (int column = 1; column < map_width - 1; ++column) {
        int tile = tile_plane[std::size_t(row) * std::size_t(map_width) + std::size_t(column)];
        if (tile > last_tile) tile = 0;
        paint_minimap_block(2 * (column + minimap_offset_x), 2 * (row + minimap_offset_y), tile);
      }
  }
  save_surface(map_panel_window);
}
