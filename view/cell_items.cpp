/*
 * Draws a cell's item by the range its code falls in, and the foreground that belongs over it. The
 * blitters work from shared sprite state, so the box and sprite_frame are set before each blit.
 * Callers draw the item first and the foreground frame after it, or the item would cover the
 * foreground.
 */
#include "view/cell_items.h"

#include "app/interface_images.h"
#include "frontend/shop_state.h"
#include "view/ground_objects.h"
#include "view/map_blitters.h"
#include "world/cell_queries.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

constexpr int item_pictures_a_set = 70;

sprite_strip item_set(std::int32_t cell) {
  // The terrain's own pictures on outdoor cells of the surface map.
  const std::size_t set = (!underground && tile_class_of_cell(cell) == 0 && terrain_variant <= 2) ? terrain_variant
                                                                                                  : 0;
  // A picture is 25 x 25 bytes, so a set takes 43750 bytes and set 1 starts at that offset.
  constexpr std::size_t bytes = item_pictures_a_set * 625;
  return sprite_strip(item_pictures.data() + set * bytes, bytes);
}

void draw_item_picture(std::int32_t cell, int picture) {
  // Item codes 70 to 127 and 198 to 299 end here undrawn, yet their cell still counts as holding
  // an item.
  if (picture < 0 || picture >= item_pictures_a_set) return;
  sprite_frame = picture;
  blit_tile(item_set(cell));
}

}  // namespace

int draw_cell_item_picture(std::int32_t cell, int x, int y) {
  if (item_plane == nullptr || !cell_in_map(cell)) return 0;
  const int c = item_plane[cell];
  if (c == 0) return 0;
  // Set ahead of the branches because draw_ground_object sets only size and clipping and takes the
  // position from here.
  set_sprite_box(x, y, 25, 25);
  if (c >= 30000) {
    // Flags are drawn each frame.
  } else if (c >= 0x4000) {
    const int kind = c - 0x4000;
    // The range test comes first because it guards the table index. Code 16389 is kind 5: an entry
    // marked not_sold uses the item picture, others the object picture.
    if (kind < shop_stock_kinds && shop_stock_entry[std::size_t(kind)].not_sold == 1) {
      draw_item_picture(cell, kind);
    } else {
      sprite_frame = kind;
      blit_tile(sprite_strip(object_pictures.data(), object_pictures.size()));
    }
  } else if (c >= 300) {
    draw_ground_object(c);
  } else if (c >= 128) {
    draw_item_picture(cell, c - 128);
  } else {
    draw_item_picture(cell, c);
  }
  return 1;
}

int item_foreground_frame(std::int32_t cell, bool posts_surface_only) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return -1;
  const int tile = tile_plane[cell];
  // Tiles 266 to 426 map to frames 0 to 160; the two posts follow as 161 and 162.
  if (!underground && tile >= 266 && tile <= 426) return tile - 266;
  if (posts_surface_only && underground) return -1;
  if (tile == 1535) return 161;
  if (tile == 1620) return 162;
  return -1;
}

int draw_foreground_frame(int frame, int x, int y) {
  if (frame < 0) return 0;
  set_sprite_box(x, y, 25, 25);
  sprite_frame = frame;
  return blit_foreground_tile(sprite_strip(foreground_tiles.data(), foreground_tiles.size()));
}
