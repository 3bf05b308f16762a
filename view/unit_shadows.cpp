// Unit shadows: the plain darkened frame of small animals and birds, and the
// cast shadow of everyone else, turned over at the feet, half as high and
// sheared to the right.
#include <cstring>

#include "gfx/surfaces.h"
#include "movement/unit_side_record.h"
#include "view/map_blitters.h"
#include "view/unit_drawing.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Both ends of a pair belong to its range, so {412, 413} matches 412 and 413 only.
bool in_ranges(int t, std::initializer_list<std::pair<int, int>> ranges) {
  for (const auto& r : ranges)
    if (t >= r.first && t <= r.second) return true;
  return false;
}

// The set the shadow is cut from, and whether it is cast (skewed).
sprite_strip shadow_set(const unit_record& u, bool* skewed) {
  *skewed = true;
  // Entry 14 is looked at before entry 15, and either one overrides the unit's own sprite code:
  // the shadow is then cut from set 21 or 20 and stays cast, even for a code whose own shadow is
  // plain.
  if (u.skill_active[14] != 0) return unit_sprite_sets[21];
  if (u.skill_active[15] == 2) return unit_sprite_sets[20];
  *skewed = !plain_shadow_type(u.sprite_code);
  // The result is empty while that set is not locked.
  return sprite_set_of_code(u.sprite_code);
}

// The box a shadow is put back by, cut to the view; false when nothing of
// it is in the view.
bool shadow_restore_box(int unit, int* x, int* y, int* w, int* h) {
  // Only the corner comes from the side record, where draw_unit_shadow stored it; the size is
  // worked out again from the sprite code. A sprite code changed between drawing and putting back
  // therefore changes the size used here.
  const unit_record& u = unit_table[std::size_t(unit)];
  const unit_side_record& side = unit_side_records[std::size_t(unit)];
  const bool plain = plain_shadow_type(u.sprite_code);
  *w = plain ? 25 : 50;
  *h = plain ? 25 : 14;
  *x = side.shadow_box_x;
  *y = side.shadow_box_y;
  if (*x < -*w || *y < -*h) return false;
  if (*x < 0) *x = 0;
  if (*y < 0) *y = 0;
  // In a view 800 wide, a 50-wide box at x 780 is cut to 20. A corner at or past the far edge
  // leaves a width or height of 0 or less, and the last line turns that into false.
  if (*x > view_width - *w) *w = view_width - *x;
  if (*y > view_height - *h) *h = view_height - *y;
  return *w > 0 && *h > 0;
}

}  // namespace

bool plain_shadow_type(int type) { return type == 22 || type == 34 || type == 35 || type == 37; }

// Returns 1 for the listed tiles and for every third one from 700 to 721 (700, 703 and so on up to
// 721). A cell off the map, or no tile plane, gives 0, so callers have to test the cell themselves
// if that matters.
int blocks_far_shadow(std::int32_t cell) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return 0;
  const int t = tile_plane[cell];
  return in_ranges(t, {{412, 413}, {415, 422}, {424, 425}, {675, 678}, {690, 693}}) ||
                 (t >= 700 && t <= 721 && (t - 700) % 3 == 0)
             ? 1
             : 0;
}

int unit_has_shadow(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (u.sprite_code == 20 || u.sprite_code == 36) return 0;
  // The row below the unit must still be on the map. With 100 rows, y 2475 is row 99 and gets no
  // shadow, while y 2450 is row 98 and may have one.
  if (map_height <= 0 || std::int64_t(u.y) / 25 + 1 >= map_height) return 0;
  // Entry 2 of under_roof is the bottom-right corner, in the order draw_foreground_in_area uses.
  if (u.under_roof[2] != 0 || u.building != 0 || u.skill_active[10] == 2 || in_concealment(unit)) return 0;
  const std::int64_t below = std::int64_t(u.cell) + map_width;
  if (tile_plane != nullptr && cell_in_map(below)) {
    const int t = tile_plane[below];
    if (in_ranges(t, {{411, 414},
                      {429, 431},
                      {461, 466},
                      {511, 515},
                      {541, 545},
                      {582, 587},
                      {630, 634},
                      {669, 673},
                      {679, 683},
                      {694, 698}}))
      return 0;
  }
  return 1;
}

// Gives the lowest row of the current sprite_frame that holds a non-zero byte. It returns -1 when
// there is no sheet or frame, but 0 both for a blank frame and for one drawn only in row 0, so
// callers can rely on values above 0 only.
int frame_foot_row(sprite_strip sheet) {
  if (sheet.data() == nullptr || sprite_frame < 0) return -1;
  const std::uint8_t* frame = strip_frame(sheet, sprite_frame, 625);
  if (frame == nullptr) return -1;
  // The last drawn byte, looked for 8 bytes at a time over the frame's
  // transparent bottom rows.
  int i = 624;
  // 625 is one more than a multiple of 8, so this loop tests byte 624 alone and leaves i at 623,
  // the end of a full group of 8.
  for (; i >= 0 && (i + 1) % 8 != 0; --i)
    if (frame[i] != 0) return i / 25;
  for (; i >= 7; i -= 8) {
    std::uint64_t word = 0;
    // Copying into the word avoids an unaligned read, as a frame may start at any address.
    std::memcpy(&word, frame + i - 7, sizeof word);
    if (word != 0) break;
  }
  // Finds the exact byte within the group that stopped the loop above. If every group was zero, i
  // is already -1 and the loop is skipped.
  for (; i >= 0; --i)
    if (frame[i] != 0) return i / 25;
  return 0;
}

// Measures the same set that shadow_sprite_set will draw from. The unit number is not checked
// here; draw_unit_shadow has done so.
int unit_foot_row(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  bool skewed = false;
  const sprite_strip set = shadow_set(u, &skewed);
  const int saved = sprite_frame;
  // Set 21 is 30000 bytes, or 48 frames of 625, so its last frame is 47. The frame is swapped for
  // the measurement only, and the caller's value is put back after it.
  if (u.sprite_code == 21 && sprite_frame > 47) sprite_frame = 0;
  const int row = frame_foot_row(set);
  sprite_frame = saved;
  return row;
}

// Works out where the shadow falls, cuts it to the view, records its corner for shadow_restore_box
// and draws it. Returns 1 only when something was drawn; on 0 the recorded corner is still that of
// an earlier shadow.
int draw_unit_shadow(int unit) {
  if (unit < 0 || unit >= unit_slots) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  int x = view_x_of(u.x);
  int y = view_y_of(std::int64_t(u.y) + drawing_offset(unit));
  // Must be set before unit_foot_row is called below, which measures this frame.
  sprite_frame = u.sprite_code == 21 ? u.anim_counter : u.last_frame;
  const int type = u.sprite_code;
  bool plain_clip = false;
  if (u.side == 2 && (type == 22 || type == 35)) {
    // A bird's shadow falls further when the ground there lets it.
    const std::int64_t far = std::int64_t(u.cell_br) + map_width + 1;
    // Stays false when the cell diagonally below the bottom-right corner is off the map or a plane
    // is absent, so the shadow then falls one cell away (25 pixels) instead of two.
    bool open = false;
    if (cell_in_map(far) && region_plane != nullptr && tile_plane != nullptr)
      open = region_plane[far] == 0 && !blocks_far_shadow(std::int32_t(far)) &&
             !(tile_plane[far] >= 635 && tile_plane[far] <= 658);
    x += open ? 50 : 25;
    y += open ? 50 : 25;
    plain_clip = true;
  } else if (type == 37 || type == 34) {
    x += 5;
    y += 5;
    plain_clip = true;
  } else {
    const int r = unit_foot_row(unit);
    // Moves the shadow from the frame's top to just above the unit's lowest drawn row: with row
    // 22, y grows by 20, or by 17 for side 2. A row of 0 or -1 leaves y alone.
    if (r > 0) y += r - (u.side == 2 ? 5 : 2);
  }
  if (x <= -25 || y <= -25 || concealed_enemy_still(unit)) return 0;
  set_sprite_box(x, y, 25, 25);
  if (sprite_x < 0) {
    // At x -10 the first 10 columns are skipped and the box starts at 0. The width stays 25, which
    // is why the test below subtracts the clip from it.
    sprite_clip_left = -sprite_x;
    sprite_x = 0;
  } else if (plain_clip ? sprite_x >= view_width - 25 : sprite_x >= view_width - 37) {
    // In a view 800 wide, a plain shadow at x 790 is cut to 9 columns and a cast one to 4.
    sprite_width = plain_clip ? view_width - 1 - sprite_x : (view_width - 1 - sprite_x) / 2;
  }
  if (sprite_y < 0) {
    sprite_clip_top = -sprite_y;
    sprite_y = 0;
  } else if (plain_clip ? sprite_y >= view_height - 25 : sprite_y >= view_height - 14) {
    sprite_height = plain_clip ? view_height - 1 - sprite_y : (view_height - 1 - sprite_y) / 2;
  }
  if (sprite_width - sprite_clip_left < 1 || sprite_height - sprite_clip_top < 1) return 0;
  unit_side_record& side = unit_side_records[std::size_t(unit)];
  side.shadow_box_x = std::int16_t(sprite_x);
  side.shadow_box_y = std::int16_t(sprite_y);
  side.shadow_box_w = std::uint8_t(sprite_width);
  side.shadow_box_h = std::uint8_t(sprite_height);
  shadow_sprite_set(unit);
  return 1;
}

// Draws with the sprite_frame and sprite box already in place; draw_unit_shadow sets both first.
void shadow_sprite_set(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  bool skewed = false;
  const sprite_strip set = shadow_set(unit_table[std::size_t(unit)], &skewed);
  if (skewed) draw_shadow_frame_skewed(set);
  else draw_shadow_frame(set);
}

// Maps target row k of a cast shadow to a row of the frame, counted up from its bottom: k 0, 1, 2,
// 3 take rows 24, 22, 21, 19, and k 16 takes row 0. Each row also starts one pixel further right.
// Returns 1 with out filled, 0 when this row shows nothing, and -1 when no later row can show
// either, so a loop over k may stop.
int skewed_shadow_row_at(int ox, int oy, int k, skewed_shadow_row* out) {
  const int source_row = 24 - (3 * k + 1) / 2;
  const int right = view_width < sprite_target_pitch ? view_width : sprite_target_pitch;
  const int bottom = view_height < sprite_target_rows ? view_height : sprite_target_rows;
  const long long ty = (long long)oy + k;
  if (source_row < 0 || ty >= bottom) return -1;
  if (ty < 0) return 0;
  const long long tx0 = (long long)ox + k;
  out->source_row = source_row;
  // With the row starting at -10, columns 10 to 24 remain; starting at 790 with a right edge of
  // 800, columns 0 to 9 remain. A row wholly outside ends with first not below end, and out->at is
  // then not to be used.
  out->first = int(tx0 < 0 ? (-tx0 < 25 ? -tx0 : 25) : 0);
  out->end = int(right - tx0 < 25 ? (right - tx0 > 0 ? right - tx0 : 0) : 25);
  out->at = std::ptrdiff_t(ty) * sprite_target_pitch + std::ptrdiff_t(tx0 + out->first);
  return out->first < out->end ? 1 : 0;
}

// Copies the shadow's box back from the save buffer and leaves it as the sprite box, where
// mark_sprite_cells_dirty reads it.
int restore_shadow_background(int unit) {
  if (unit < 0 || unit >= unit_slots || unit_table[std::size_t(unit)].draw_state == 0) return 0;
  int x = 0, y = 0, w = 0, h = 0;
  if (!shadow_restore_box(unit, &x, &y, &w, &h)) return 0;
  copy_rect_from_save(surface_main_view, x, y, w, h, x, y);
  set_sprite_box(x, y, w, h);
  return 1;
}

void mark_shadow_cells_dirty(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  int x = 0, y = 0, w = 0, h = 0;
  if (!shadow_restore_box(unit, &x, &y, &w, &h)) return;
  // mark_sprite_cells_dirty ignores its argument and works from the sprite box, so the box must be
  // set first.
  set_sprite_box(x, y, w, h);
  mark_sprite_cells_dirty(unit);
}
