// One unit's body and its marks: hit flash, flag marker, muzzle smoke,
// health bar and group number.
#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "net/team_flags.h"
#include "view/map_blitters.h"
#include "view/unit_drawing.h"
#include "view/unit_overlays.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_random.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/level_graphics.h"
#include "world/unit_table.h"

namespace {

// Far enough outside any view that nothing is drawn, near enough that
// adding a frame's size never overflows.
constexpr std::int64_t far_away = 1 << 20;

int clamp_far(std::int64_t v) { return int(v < -far_away ? -far_away : v > far_away ? far_away : v); }

template <std::size_t N>
sprite_strip strip_of(const std::array<std::uint8_t, N>& a) {
  return sprite_strip(a.data(), a.size());
}

// Sheet of ".\vgk\magic2.vgk" by unit type, -1 for none.
int magic_sheet(int type) {
  if (type == 15) return 0;
  if (type == 12) return 1;
  if (type == 13) return 2;
  if (type >= 5 && type <= 10) return type - 2;
  return -1;
}

// Sheet of ".\vgk\skill.vgk" by unit type, -1 for none.
int skill_sheet(int type) {
  switch (type) {
    case 0: return 0;
    case 2: return 1;
    case 3: return 2;
    case 1: return 3;
    case 4: return 4;
    case 18: return 5;
    case 14: return 6;
    case 28: return 7;
    case 12: return 8;
    case 13: return 9;
    default: return type >= 5 && type <= 10 ? type + 5 : -1;
  }
}

// Frame f of a 5-frame sheet (0 to 4 only), through the clipped blitter.
void draw_sheet_frame(const std::uint8_t* sheets, std::size_t bytes, int sheet) {
  if (sheet < 0 || sprite_frame < 0 || sprite_frame > 4) return;
  const int saved = sprite_frame;
  // The sheets lie one after another with five frames each, so sheet 3 with frame 2 is frame 17 of
  // the strip. The blitter reads sprite_frame, which is therefore changed only for the call.
  sprite_frame = sheet * 5 + saved;
  blit_unit_frame(sprite_strip(sheets, bytes));
  sprite_frame = saved;
}

bool dithered_type(int type) { return type <= 18 || (type >= 24 && type <= 33) || (type >= 39 && type <= 52); }

// A frame of another strip at the unit's sprite box, sprite_frame kept.
void draw_mark(sprite_strip strip, int frame) {
  const int saved = sprite_frame;
  sprite_frame = frame;
  blit_unit_frame(strip);
  sprite_frame = saved;
}

}  // namespace

int view_x_of(std::int64_t world_x) { return clamp_far(world_x - view_origin_x); }
int view_y_of(std::int64_t world_y) { return clamp_far(world_y - view_origin_y); }

// Width and height stay uncut at the left and top: at x = -10 the box moves to 0 with a left cut
// of 10, leaving 25 - 10 = 15 columns. A cut is written only where an edge is crossed, so both
// must be zero beforehand.
bool clip_sprite_to_view() {
  if (sprite_x < 0) {
    sprite_clip_left = -sprite_x;
    sprite_x = 0;
  } else if (sprite_x >= view_width - 25) {
    sprite_width = view_width - 1 - sprite_x;
  }
  if (sprite_y < 0) {
    sprite_clip_top = -sprite_y;
    sprite_y = 0;
  } else if (sprite_y >= view_height - 25 && view_height - 1 - sprite_y < sprite_height) {
    // The height is only ever lowered: the 10-row box of task 57 starting 20 rows above the view's
    // end keeps its 10 rows instead of growing to 19.
    sprite_height = view_height - 1 - sprite_y;
  }
  return sprite_width - sprite_clip_left >= 1 && sprite_height - sprite_clip_top >= 1;
}

int drawing_offset(int unit) {
  if (network_mode != 0 && own_machine_index != 0) return 0;
  return unit_table[std::size_t(unit)].draw_offset_y;
}

bool in_concealment(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  return (u.skill_active[3] != 0 && u.moving == 0) || (u.skill_active[13] == 1 && u.action == 0);
}

// Stricter than in_concealment for skill 13, which here also needs the unit not to be moving. An
// enemy with that skill and action 0 that still moves passes on to draw_unit_body and its dithered
// drawing.
bool concealed_enemy_still(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  return u.side == 1 && u.moving == 0 && (u.skill_active[3] != 0 || (u.skill_active[13] == 1 && u.action == 0));
}

bool place_unit_sprite(int unit, int y_offset) {
  const unit_record& u = unit_table[std::size_t(unit)];
  sprite_drawn = 1;
  int x = view_x_of(u.x);
  int y = view_y_of(std::int64_t(u.y) + y_offset);
  if (x <= -25 || y <= -25 || concealed_enemy_still(unit)) return false;
  int height = 25;
  if (u.task == 57) {  // only the top ten rows, five pixels lower
    sprite_frame = 8;
    height = 10;
    y += 5;
  }
  set_sprite_box(x, y, 25, height);
  return true;
}

int draw_unit(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!place_unit_sprite(unit, drawing_offset(unit))) return 0;
  if (!clip_sprite_to_view()) return 0;
  if (u.action == 10) {
    // The counter runs from 0 to 8, so frames 48 to 56 repeat. It advances after the frame is
    // taken and only for a unit inside the view; no marks are drawn in this action.
    sprite_frame = 48 + u.anim_counter;
    u.anim_counter = std::uint8_t(u.anim_counter + 1 > 8 ? 0 : u.anim_counter + 1);
    draw_unit_body(unit);
    return 1;
  }
  draw_unit_body(unit);
  // The marks move the sprite state; the caller marks the body's box.
  const sprite_box box = save_sprite_box();
  const int frame = sprite_frame;
  if (sprite_width - sprite_clip_left > 0 && sprite_height - sprite_clip_top > 0 && u.status == 0)
    draw_unit_marks(unit);
  // draw_health_bar rewrites sprite_x and sprite_y, so the body's clipped box must be back before
  // the effect is drawn and its cells are marked.
  restore_sprite_box(box);
  if (u.action == 11) {
    draw_appearance_effect(unit);
    mark_sprite_cells_dirty(unit);
  }
  sprite_frame = frame;
  return 1;
}

// The first state that applies decides, and it returns even with nothing to draw: a type without a
// sheet is not shown while its skill is pending. For a borrowed shape, skill 14 goes before skill
// 15. sprite_frame must be chosen before the call.
void draw_unit_body(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const int type = u.sprite_code;
  if (borrowed_shape_flag) {
    if (u.skill_active[14] != 0) blit_unit_frame(unit_sprite_sets[21]);
    else if (u.skill_active[15] == 2) blit_unit_frame(unit_sprite_sets[20]);
    return;
  }
  if (unit_side_records[std::size_t(unit)].pending_skill != 0) {
    draw_sheet_frame(magic_frames.data(), magic_frames.size(), magic_sheet(type));
    return;
  }
  if (u.skill_active[8] == 2) {
    draw_sheet_frame(skill_marks.data(), skill_marks.size(), skill_sheet(type));
    return;
  }
  if (in_concealment(unit)) {
    if (dithered_type(type)) blit_tile_dithered(sprite_set_of_code(type));
    return;
  }
  // Undoes the frames from 48 up that draw_unit sets for action 10, so type 21 shows frame 0 there
  // and its counter starts again.
  if (type == 21 && sprite_frame > 47) {
    sprite_frame = 0;
    u.anim_counter = 0;
  }
  blit_unit_frame(sprite_set_of_code(type));
}

void draw_unit_body_rotated(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (borrowed_shape_flag) {
    if (u.skill_active[14] != 0) blit_unit_frame_rotated(unit_sprite_sets[21]);
    else if (u.skill_active[15] == 2) blit_unit_frame_rotated(unit_sprite_sets[20]);
    return;
  }
  if (u.sprite_code <= 52) blit_unit_frame_rotated(unit_sprite_sets[u.sprite_code]);
}

void draw_unit_marks(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.sprite_code == 53 || u.sprite_code == 54 || u.side == 4) return;
  // Flash, marker and smoke use the clipped sprite box, so they come before the health bar, which
  // moves sprite_x and sprite_y to the unit's uncut position.
  draw_hit_flash(unit);
  if (u.status_icon != 0 && u.status_icon != 101) {
    if (!points_only_mode) {
      u.status_icon = 0;
    } else {
      // Two frames per icon, one picked at random: 62 gives 0 or 1, 63 gives 2 or 3.
      const int frame = (u.status_icon - 62) * 2 + view_random_below(2);
      draw_mark(strip_of(flag_marker_sprites), frame);
    }
  }
  draw_muzzle_smoke(unit);
  const bool hurt = u.health < u.max_health;
  // A hurt unit gets its bar whatever the option says; an unhurt one needs the option and must be
  // selected or on side 1 or 2. draw_health_bar still returns early for side 2 at full health.
  if (u.status == 0 && (health_bar_option || hurt) && (u.selected || u.side == 1 || u.side == 2 || hurt))
    draw_health_bar(unit, 0);
  if (u.group_number == 1 || u.group_number == 2)
    blit_frame8(100, u.group_number - 1, sprite_x, sprite_y, 5, 5, group_mark.data());
}

void draw_hit_flash(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // Combat sets 110: frames 110 to 115 show over 12 frames.
  const int v = u.hit_flash;
  if (v == 1 || v >= 122) {
    u.hit_flash = 0;
  } else if (v >= 2) {
    draw_mark(strip_of(smoke_sprites), 110 + (v - 110) / 2);
    u.hit_flash = std::uint8_t(v + 1);
  }
}

// Relies on firing_flag, which unit_animation_frame raises for firing steps below 10, so the frame
// has to be chosen first. Each pair of steps has 16 frames, one per facing: step 5 with facing 3
// gives 3 + 4 * 8 = 35.
void draw_muzzle_smoke(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (firing_flag && (u.weapon_kind == 3 || u.weapon_kind == 4 || u.weapon_kind == 7))
    draw_mark(strip_of(smoke_sprites), u.facing + (u.firing_step & ~1) * 8);
}

void draw_appearance_effect(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const int s = u.anim_counter;
  // Four frames of five calls each, gone through three times by the time the counter reaches 60: a
  // counter of 37 gives 7 % 4 = 3.
  draw_mark(sprite_strip(level_effect_sprites.data(), level_effect_sprites.size()), (s / 5) % 4);
  u.anim_counter = std::uint8_t(s + 1);
  if (u.anim_counter >= 60) {
    u.status = 0;
    u.action = 0;
  }
}
