#include "world/cave_animation.h"

#include <algorithm>
#include <vector>

#include "view/animation_clocks.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/view_state.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"

namespace {

constexpr int frames_per_set = 50;

// The part of a buffer the cave's sheet filled (its size in the high-colour
// program given; the 256-colour program's 8-bit sheets hold half): frames
// past it are not drawn.
sprite_strip loaded(const std::vector<std::uint8_t>& sheet, std::size_t bytes16) {
  const std::size_t bytes = bytes16 / tile16_frame_bytes * tile_frame_bytes;
  return sprite_strip(sheet.data(), std::min(sheet.size(), bytes));
}

// Phase 0 draws the cell's tile; phases 1 and 2 the frame of the first or
// second set of the animation sheet.
void draw_phase(std::int32_t cell, int phase, sprite_strip sheet, int first_code) {
  if (!cell_in_map(cell) || map_width <= 0 || phase < 0 || phase > 2) return;
  const int code = tile_plane[cell];
  const std::int32_t x = cell % map_width, y = cell / map_width;
  const sprite_box kept = save_sprite_box();
  set_sprite_box((x - scroll_x) * 25, (y - scroll_y) * 25, 25, 25);
  if (phase == 0) {
    sprite_frame = code;
    blit_ground_tile(sprite_strip(ground_tiles.data(), ground_tiles.size()));
  } else {
    sprite_frame = code - first_code + (phase - 1) * frames_per_set;
    if (sprite_frame >= 0) blit_ground_tile(sheet);
  }
  restore_sprite_box(kept);
  if (visibility_plane[cell] <= 70) visibility_plane[cell] = std::uint8_t(visibility_plane[cell] + redraw_mark);
}

// b, c and d draw on every third step of the nine-step clock.
void draw_slow(std::int32_t cell, sprite_strip sheet, int first_code) {
  if (phase9_counter % 3 != 0) return;
  draw_phase(cell, phase9_counter / 3, sheet, first_code);
}

}  // namespace

void draw_animated_tile_a(std::int32_t cell) {
  draw_phase(cell, phase3_counter, loaded(water_anim_tiles, 125000), 473);
}
void draw_animated_tile_b(std::int32_t cell) { draw_slow(cell, loaded(interior_tiles, 87500), 1114); }
void draw_animated_tile_c(std::int32_t cell) { draw_slow(cell, loaded(foreground_tiles, 150000), 1054); }
// The light-stone sheet holds 28 frames.
void draw_animated_tile_d(std::int32_t cell) { draw_slow(cell, loaded(terrain_anim_tiles, 35000), 692); }
