// Drawing one unit in the map view: its frame by facing, action and
// counters, its body, marks, shadow, the swimming and sinking forms, the
// foreground drawn again over a unit behind it, and putting back the boxes
// of the last frame.
#pragma once
#include <cstdint>

#include "view/sprite_state.h"

constexpr int keep_last_frame = 99;

// The frame of the unit's action and counters, or 99: keep the last (+120).
int unit_animation_frame(int unit, int keep);
// Frame 0 to 3 of the unit's skill sheet; advances the cycle.
int skill_frame_cycle(int unit);
// The frame of a body lying on the ground.
int dead_frame(int unit);

// The unit's sprite box before clipping (y_offset rows lower), task 57
// showing only its top rows; false when it is not drawn at all.
bool place_unit_sprite(int unit, int y_offset);
// Draws sprite_frame at the unit's position, clipped to the view; 1 when
// something was drawn.
int draw_unit(int unit);
void draw_unit_body(int unit);
void draw_unit_body_rotated(int unit);
void draw_unit_marks(int unit);
void draw_appearance_effect(int unit);

int unit_has_shadow(int unit);
int draw_unit_shadow(int unit);
void shadow_sprite_set(int unit);
void draw_shadow_frame(sprite_strip sheet);
void draw_shadow_frame_skewed(sprite_strip sheet);
// Output row k of a skewed shadow whose uncut top-left is (ox, oy): the
// frame turned over at the feet, row k taking source row 24 - (3k + 1) / 2
// (every other row skips one more, so the shadow is about half as high),
// moved k pixels right, cut at the view's and the target's edges. 1 with
// the row's source row, the frame columns [first, end) to draw and the
// place of column `first` in sprite_target; 0 when nothing of this row is drawn; -1 when no
// later row is either.
struct skewed_shadow_row {
  int source_row = 0;
  std::ptrdiff_t at = 0;
  int first = 0, end = 0;
};
int skewed_shadow_row_at(int ox, int oy, int k, skewed_shadow_row* out);
int unit_foot_row(int unit);
int frame_foot_row(sprite_strip sheet);
int blocks_far_shadow(std::int32_t cell);
// Types whose shadow is the frame itself, not cast and skewed.
bool plain_shadow_type(int type);

int draw_swimming_unit(int unit);
int draw_foreground_over_unit(int unit);
// The same for an area whose top-left map cell is (left, top), width x
// height pixels, drawn y_offset rows lower into sprite_target (a close-up).
int draw_foreground_in_area(int unit, std::int64_t left, std::int64_t top, int width, int height, int y_offset);
// The marks a close-up shows too: the hit flash (advanced) and the muzzle
// smoke of a unit firing, at its sprite box.
void draw_hit_flash(int unit);
void draw_muzzle_smoke(int unit);
// A boat's passenger that does not steer it is drawn as a paddler or not at all.
bool unit_steers_its_boat(int unit);
int restore_unit_background(int unit);
int restore_shadow_background(int unit);
// Marks every view cell the sprite box covers for redraw.
void mark_sprite_cells_dirty(int unit);
// The same for the box a shadow is put back by (a cast shadow reaches past
// the box it was drawn in).
void mark_shadow_cells_dirty(int unit);

// The unit's view position as the drawers compute it, kept within a range
// that no arithmetic on it can overflow.
int view_x_of(std::int64_t world_x);
int view_y_of(std::int64_t world_y);
// Clips the sprite box at the view's edges: cut off at the left and top,
// never covering the view's last column or row; false when nothing is left.
bool clip_sprite_to_view();
// The vertical drawing offset (+760), which a network slave does not add.
int drawing_offset(int unit);
// A concealed enemy standing still is not drawn.
bool concealed_enemy_still(int unit);
bool in_concealment(int unit);
