// Redrawing the one map cell whose item changed, without waiting for a full
// redraw: its static layer (the ground, or a building's floor, the item and
// the foreground over it) goes into the back and the save buffer as the
// full redraw draws it, and the cell is presented.
#include "view/item_cell.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gfx/surfaces.h"
#include "ui/game_screen.h"
#include "ui/pause_view.h"
#include "view/cell_items.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int item_cell_tile_codes = 1625;  // codes 0 to 1624
constexpr int first_roof_tile = 427, last_roof_tile = 629;

// The floor under a roof, for a unit that stands inside a building on the surface.
bool item_cell_floor(int tile, int unit) {
  if (underground || tile < first_roof_tile || tile > last_roof_tile || unit < 0 || unit >= unit_slots) return false;
  return unit_table[std::size_t(unit)].building != 0;
}

// The cell's static layer at (x, y): the ground into both buffers, the item
// and the foreground over it into the back buffer, then copied to the save
// buffer.
void draw_item_cell_layer(std::int32_t cell, int unit, int x, int y) {
  const int tile = tile_plane[cell];
  set_sprite_box(x, y, 25, 25);
  if (item_cell_floor(tile, unit)) {
    sprite_frame = tile - first_roof_tile;
    blit_ground_tile(sprite_strip(interior_tiles.data(), interior_tiles.size()));
  } else if (tile < item_cell_tile_codes) {
    sprite_frame = tile;
    blit_ground_tile(sprite_strip(ground_tiles.data(), ground_tiles.size()));
  }
  if (draw_cell_item_picture(cell, x, y)) draw_foreground_frame(item_foreground_frame(cell, true), x, y);
  copy_rect_to_save(surface_main_view, x, y, 25, 25, x, y);
}

template <typename Pixel>
using item_cell_pixels = std::array<Pixel, 625>;

template <typename Pixel>
void read_item_cell(const Pixel* buffer, int x, int y, item_cell_pixels<Pixel>& out) {
  for (int r = 0; r < 25; ++r)
    std::memcpy(&out[std::size_t(r) * 25], buffer + std::ptrdiff_t(y + r) * surface_pitch + x, 25 * sizeof(Pixel));
}

template <typename Pixel>
void write_item_cell(Pixel* buffer, int x, int y, const item_cell_pixels<Pixel>& in) {
  for (int r = 0; r < 25; ++r)
    std::memcpy(buffer + std::ptrdiff_t(y + r) * surface_pitch + x, &in[std::size_t(r) * 25], 25 * sizeof(Pixel));
}

// The back buffer holds the cell as the player sees it: its static layer
// with the units, marks and fog of the last frame over it, greyed while the
// game is paused. Each of its pixels that showed the old static layer shows
// the new one; what stood over the ground stays, since no frame may follow
// to draw it again (a paused game) and drawing units outside the renderer
// would step their animations.
template <typename Pixel>
void redraw_item_cell_in(Pixel* back, Pixel* save, std::int32_t cell, int unit, int x, int y) {
  item_cell_pixels<Pixel> shown, under;
  read_item_cell(back, x, y, shown);
  read_item_cell(save, x, y, under);
  draw_item_cell_layer(cell, unit, x, y);
  if (game_paused != 0) {
    // The old layer as the greyed view showed it, then the new one greyed.
    item_cell_pixels<Pixel> fresh;
    read_item_cell(back, x, y, fresh);
    write_item_cell(back, x, y, under);
    grey_back_buffer_rect(x, y, 25, 25);
    read_item_cell(back, x, y, under);
    write_item_cell(back, x, y, fresh);
    grey_back_buffer_rect(x, y, 25, 25);
  }
  for (int r = 0; r < 25; ++r) {
    Pixel* row = back + std::ptrdiff_t(y + r) * surface_pitch + x;
    for (int c = 0; c < 25; ++c) {
      const std::size_t i = std::size_t(r) * 25 + std::size_t(c);
      if (shown[i] != under[i]) row[c] = shown[i];
    }
  }
}

}  // namespace

void redraw_item_cell(std::int32_t cell, int unit) {
  if (screen_mode != GAME_SCREEN || silent_world_update == 1 || tile_plane == nullptr || map_width <= 0 ||
      !cell_in_map(cell) || !back_buffers_ready())
    return;
  const std::int64_t col = cell % map_width - scroll_x, row = cell / map_width - scroll_y;
  if (col < 0 || row < 0 || col >= view_cols || row >= view_rows) return;
  const int x = int(col) * 25, y = int(row) * 25;
  if (x > surface_pitch - 25 || y > buffer_height - 25) return;
  const sprite_target_state target = save_sprite_target();
  const sprite_box box = save_sprite_box();
  const std::int32_t frame = sprite_frame;
  target_back_buffer();
  if (back_buffer != nullptr && save_buffer != nullptr)
    redraw_item_cell_in(back_buffer, save_buffer, cell, unit, x, y);
  else if (back_buffer8 != nullptr && save_buffer8 != nullptr)
    redraw_item_cell_in(back_buffer8, save_buffer8, cell, unit, x, y);
  restore_sprite_target(target);
  restore_sprite_box(box);
  sprite_frame = frame;
  if (view_zoom_in_use() == 25) {
    present_rect(surface_main_view, x, y, std::min(25, view_width - x), std::min(25, view_height - y));
  } else {
    present_zoomed_view();
  }
}
