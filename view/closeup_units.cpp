// The units of a close-up: bodies, selection boxes and the units in slot
// order, each clipped to the area and drawn below the window's caption.
#include "combat/npc_animation.h"
#include "view/closeup_drawing.h"
#include "view/closeup_state.h"
#include "view/map_blitters.h"
#include "view/unit_drawing.h"
#include "view/unit_overlays.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace {

// Limits the count to the table, so the drawing loops cannot index outside it.
int units_in_play() { return unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count; }

void store_frame(unit_record& u, int frame) {
  // With keep_last_frame the unit goes on showing the frame stored at an earlier draw.
  if (frame != keep_last_frame) u.last_frame = std::uint8_t(frame);
  sprite_frame = u.last_frame;
}

// The frame of a unit on land; false when it is not drawn as a walker.
bool land_frame(int s) {
  unit_record& u = unit_table[std::size_t(s)];
  if (u.sink_depth != 0) return false;
  if (u.side == 2) {
    store_frame(u, npc_animation_frame(s));
  } else if (u.boat_plus_one != 0 && !unit_steers_its_boat(s)) {
    // A unit in a boat it does not steer is drawn right here, if at all, and false tells the
    // caller to add nothing. Close-up 2 draws into window 13.
    const int window = 11 + current_closeup;
    if (u.sprite_code == 11) blit_sprite35(indian_canoe_sprites, s, window);
    if (u.sprite_code == 30) blit_sprite35(vasker_canoe_sprites, s, window);
    return false;
  } else if (u.order_code < 49) {
    store_frame(u, u.skill_active[8] == 2 ? skill_frame_cycle(s) : unit_animation_frame(s, 1));
  } else {
    u.action = 3;  // the volley orders
    store_frame(u, unit_animation_frame(s, 0));
  }
  return true;
}

// Picks the frame by the first case that fits, so the order of the tests matters: the special
// sprite codes and side 4 come before skills, and skills before the choice between land and water.
void draw_one_unit(int s) {
  unit_record& u = unit_table[std::size_t(s)];
  // Both flags are cleared for each unit so that a value set for the one before does not carry
  // over.
  firing_flag = 0;
  borrowed_shape_flag = 0;
  const int water = u.skill_active[10];
  if (u.sprite_code == 54 || u.sprite_code == 53) {
    sprite_frame = 0;
  } else if (u.side == 4) {
    sprite_frame = 8;
  } else if (u.skill_active[14] != 0 || (u.skill_active[15] == 2 && water != 3)) {
    store_frame(u, npc_animation_frame(s));
    borrowed_shape_flag = 1;
  } else if (water < 2) {
    if (!land_frame(s)) return;
  } else {
    // Draw state 2 drops to 1 only once the body has really been drawn; a unit outside the area
    // keeps it.
    if (draw_closeup_swimming_unit(s) && u.draw_state == 2) u.draw_state = 1;
    return;
  }
  if (draw_closeup_unit(s) && u.sprite_code != 22 && !underground) draw_closeup_foreground(s);
}

}  // namespace

bool clip_sprite_to_closeup() {
  // Works in area coordinates, without the caption. A 25-pixel box at x -10 gets a left clip of 10
  // and 15 columns remain; at x -30 the remainder is -5 and the result is false. At x 130 the
  // width becomes -6, which is refused as well.
  constexpr int last = closeup_size - 1;  // 124
  if (sprite_x < 0) {
    sprite_clip_left = -sprite_x;
    sprite_x = 0;
  } else if (sprite_x > last - 25) {
    sprite_width = last - sprite_x;
  }
  if (sprite_y < 0) {
    sprite_clip_top = -sprite_y;
    sprite_y = 0;
  } else if (sprite_y > last - 25 && last - sprite_y < sprite_height) {
    sprite_height = last - sprite_y;
  }
  return sprite_width - sprite_clip_left >= 1 && sprite_height - sprite_clip_top >= 1;
}

int draw_closeup_unit(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (!place_unit_sprite(unit, 0)) return 0;
  if (!clip_sprite_to_closeup()) return 0;
  // The caption offset is added only after clipping, since the clip limits count from the top of
  // the area. Added earlier, it would shift the cut by 18 rows.
  sprite_y += closeup_caption_rows;
  draw_unit_body(unit);
  if (u.sprite_code == 53 || u.sprite_code == 54 || u.side == 4) return 1;
  // The marks go through the clipped blitter like the body, so that a unit
  // at the area's edge keeps them inside it.
  const sprite_box box = save_sprite_box();
  // The frame is kept along with the box, and both are put back after the marks, so the caller
  // finds the sprite state of the body.
  const int frame = sprite_frame;
  draw_hit_flash(unit);
  draw_muzzle_smoke(unit);
  restore_sprite_box(box);
  sprite_frame = frame;
  return 1;
}

int draw_closeup_foreground(int unit) {
  const int j = current_closeup;
  if (j < 0 || j >= closeup_count) return 0;
  // The area's origin is passed in map cells, its size and the caption offset in pixels.
  return draw_foreground_in_area(unit, closeup_left[std::size_t(j)], closeup_top[std::size_t(j)], closeup_size,
                                 closeup_size, closeup_caption_rows);
}

void draw_closeup_units() {
  const int j = current_closeup;
  if (j < 0 || j >= closeup_count || !sprite_target_ready()) return;
  // The origin is in pixels: a left column of 40 gives 1000. It is set before any unit is placed.
  view_origin_x = closeup_left[std::size_t(j)] * 25;
  view_origin_y = closeup_top[std::size_t(j)] * 25;
  const int units = units_in_play();
  // Three passes set the layers: bodies lowest, then selection boxes, then living units over both.
  // Within a pass a higher slot is drawn over a lower one.
  for (int s = 0; s < units; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 2 || u.sink_depth != 0 || u.draw_state == 0) continue;
    // Action 11 is kept for a body; any other is reset before the frame is chosen.
    if (u.action != 11) u.action = 0;
    sprite_frame = dead_frame(s);
    if (draw_closeup_unit(s) && !underground) draw_closeup_foreground(s);
  }
  for (int s = 0; s < units; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // A sinking unit gets a box only if skill_active[10] is set, and side 1 gets none.
    if (u.status == 0 && u.draw_state != 0 && (u.sink_depth == 0 || u.skill_active[10] != 0) && u.side != 1 &&
        u.selected != 0)
      draw_closeup_selection_box(s);
  }
  for (int s = 0; s < units; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.draw_state != 0 && u.status == 0) draw_one_unit(s);
  }
}
