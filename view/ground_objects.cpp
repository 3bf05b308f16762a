/*
 * Draws two kinds of map items: still bodies at the sprite position the caller has set, and
 * animated items placed from their cell and the scroll position.
 */
#include "view/ground_objects.h"

#include "gfx/blitters.h"
#include "view/animation_clocks.h"
#include "view/map_blitters.h"
#include "view/scroll_position.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"

namespace {

int body_frame(int code) {
  switch (code) {
    case 319:
    case 337: return 48;
    case 320:
    case 321:
    case 323:
    case 334:
    case 335:
    case 336: return 24;
    case 322: return 120;
    case 338: return 180;
    default: return is_armed_soldier_type(code - 300) ? 96 : 80;
  }
}

}  // namespace

void draw_ground_object(int code) {
  if (code < 300 || code > 356) return;
  // The caller's frame is put back afterwards, but the size and clipping set here remain.
  const int saved_frame = sprite_frame;
  sprite_frame = body_frame(code);
  sprite_width = sprite_height = 25;
  sprite_clip_left = sprite_clip_top = 0;
  blit_tile(sprite_set_of_code(code - 300));
  sprite_frame = saved_frame;
}

void draw_animated_item(std::int32_t cell) {
  if (item_plane == nullptr || map_width <= 0 || !cell_in_map(cell)) return;
  const int kind = item_plane[cell] - 30000;
  if (kind < 0 || kind > 3) return;
  // The counter's 0 to 20 gives stages 0 to 6 of three ticks each, with four kinds per stage.
  // Counter 10 and kind 2 give frame 3 * 4 + 2 = 14.
  const int frame = (flag_phase_counter / 3) * 4 + kind;
  const int x = (cell % map_width - scroll_x) * 25, y = (cell / map_width - scroll_y) * 25;
  // Only pictures wholly inside the view are drawn, as this blit gets no clipping.
  if (x < 0 || y < 0 || x > view_width - 25 || y > view_height - 25) return;
  if (std::size_t(frame + 1) * 625 > flag_sprites.size()) return;
  blit_frame8(100, frame, x, y, 25, 25, flag_sprites.data());
}
