// The map view's blitters' geometry, the same in both programs: frames
// checked against their strips, boxes cut by the clip values and tested
// against the target, the big sprites' clipping at the view, and the
// drawers that only place what the program's pixel drawers draw.
#include "view/map_blitters.h"

#include <cstring>

#include "app/interface_images.h"
#include "view/closeup_state.h"
#include "view/scroll_position.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Turns a strip, a frame number and the shared sprite state into a checked source pointer and a
// checked target position. A big sprite is placed first, then clip_big_sprite trims the sprite box
// at the view's edges, and clip_frame converts that box into the pixels to draw. The order
// matters, since each step reads the sprite state the one before it left. Unit numbers outside the
// table yield null in unit_at, and its callers then draw and mark nothing.
constexpr int closeup_caption = 18;

const unit_record* unit_at(int unit) {
  return unit >= 0 && unit < unit_slots ? &unit_table[std::size_t(unit)] : nullptr;
}

// The drawn box of the clipped sprite state (sprite_width - clip_left by
// sprite_height - clip_top) for a frame of `side` pixels; false when empty
// or when the clip would read outside the frame.
bool clipped_box(int side, int* w, int* h) {
  // A sprite wholly off the left or top has a clip of at least `side` and ends here, before any
  // source address is formed from it.
  if (sprite_clip_left < 0 || sprite_clip_top < 0 || sprite_clip_left >= side || sprite_clip_top >= side) return false;
  *w = sprite_width - sprite_clip_left;
  *h = sprite_height - sprite_clip_top;
  // Keeps the source inside the frame when the box is wider than it. With side 35, width 35 and
  // clip_left 10, w is 25: columns 10 to 34.
  if (*w > side - sprite_clip_left) *w = side - sprite_clip_left;
  if (*h > side - sprite_clip_top) *h = side - sprite_clip_top;
  return *w > 0 && *h > 0;
}

}  // namespace

// Only one side per axis is cut, so a negative position leaves the width or height as it was. At
// the right the width stops short of the last column: with view_width 800 and size 35, x = 765
// gives width 34, and x = 799 gives 0, hence false.
bool clip_big_sprite(int size, int surface) {
  if (sprite_x < 0) {
    sprite_clip_left = -sprite_x;
    sprite_x = 0;
  } else if (surface == 100 ? sprite_x >= view_width - size : sprite_x >= 100 - size) {
    sprite_width = surface == 100 ? view_width - 1 - sprite_x : 99 - sprite_x;
  }
  if (sprite_y < 0) {
    sprite_clip_top = -sprite_y;
    sprite_y = 0;
  } else if (surface == 100 ? sprite_y >= view_height - size : sprite_y >= 100 - size) {
    sprite_height = surface == 100 ? view_height - 1 - sprite_y : 99 - sprite_y;
  }
  return sprite_width > 0 && sprite_height > 0;
}

bool clip_frame(sprite_strip strip, int side, clipped_frame* out) {
  out->frame = strip_frame(strip, sprite_frame, std::size_t(side) * std::size_t(side));
  if (out->frame == nullptr || !clipped_box(side, &out->w, &out->h)) return false;
  // The fit is tested with the cut size, not `side`, so a frame trimmed at the edge still passes.
  return target_box_at(sprite_x, sprite_y, out->w, out->h, &out->at);
}

const std::uint8_t* strip_frame(sprite_strip strip, int frame, std::size_t frame_bytes) {
  if (strip.data() == nullptr || frame < 0) return nullptr;
  const std::size_t start = std::size_t(frame) * frame_bytes;
  // The first test keeps the unsigned subtraction from wrapping. In a strip of 1250 bytes with
  // 625-byte frames, frame 1 fits exactly, while frame 2 starts at 1250 with 0 bytes left and is
  // refused.
  if (start > strip.size() || strip.size() - start < frame_bytes) return nullptr;
  return strip.data() + start;
}

bool target_box_at(int x, int y, int w, int h, std::ptrdiff_t* at) {
  if (!sprite_target_ready() || w <= 0 || h <= 0 || x < 0 || y < 0) return false;
  // Subtracting from the pitch avoids an overflow that x + w could have for a huge x.
  if (x > sprite_target_pitch - w || y > sprite_target_rows - h) return false;
  *at = std::ptrdiff_t(y) * sprite_target_pitch + x;
  return true;
}

std::uint16_t* target_box(int x, int y, int w, int h) {
  std::ptrdiff_t at = 0;
  return sprite_target != nullptr && target_box_at(x, y, w, h, &at) ? sprite_target + at : nullptr;
}

void blit_fog_tile() {
  if (fog_of_war_mode == 1 || sprite_frame >= 70 || sprite_x < 0 || sprite_y < 0) return;
  blit_tile(sprite_strip(fog_tiles.data(), fog_tiles.size()));
}

bool place_sprite35(int unit, int surface) {
  const unit_record* u = unit_at(unit);
  if (u == nullptr) return false;
  sprite_frame = u->anim_counter;
  sprite_drawn = 1;
  sprite_x = u->x - view_origin_x;
  sprite_y = u->y - view_origin_y;
  if (sprite_x <= -35 || sprite_y <= -35) return false;
  set_sprite_box(sprite_x, sprite_y, 35, 35);
  if (!clip_big_sprite(35, surface)) return false;
  // Added after the clipping, which counts the close-up's area from 0. A sprite at y = -5 is cut
  // by 5 rows, moved to 0 and only then lowered to 18.
  if (surface != 100) sprite_y += closeup_caption;
  return true;
}

void draw_cannon_fire(int unit) {
  const unit_record* u = unit_at(unit);
  if (u == nullptr || !is_block_visible(unit, 100)) return;
  // is_block_visible has overwritten sprite_x and sprite_y with the visible part's corner, so the
  // uncut position is set again for clip_big_sprite to cut.
  set_sprite_box(u->x - view_origin_x - 25, u->y - view_origin_y - 25, 75, 75);
  if (!clip_big_sprite(75, 100)) return;
  blit_sprite75(cannon_fire_sprites);
  mark_cells_for_redraw(unit);
}

int is_block_visible(int unit, int surface) {
  const unit_record* u = unit_at(unit);
  if (u == nullptr) return 0;
  // Worked in cells: a unit at x = 260 has its block from column (260 - 25) / 25 = 9 to 11. With
  // the view's left at 10, columns 10 and 11 remain, giving sprite_x 0 and an overlap width of 50.
  const long long cx = ((long long)u->x - 25) / 25, cy = ((long long)u->y - 25) / 25;
  long long left, top, cols, rows;
  if (surface == 100) {
    left = scroll_x;
    top = scroll_y;
    cols = view_cols;
    rows = view_rows;
  } else {
    const int j = current_closeup >= 0 && current_closeup < closeup_count ? current_closeup : 0;
    left = closeup_left[std::size_t(j)];
    top = closeup_top[std::size_t(j)];
    cols = rows = closeup_cells;
  }
  const long long x0 = cx > left ? cx : left, y0 = cy > top ? cy : top;
  const long long x1 = cx + 3 < left + cols ? cx + 3 : left + cols;
  const long long y1 = cy + 3 < top + rows ? cy + 3 : top + rows;
  if (x1 <= x0 || y1 <= y0) return 0;
  sprite_x = int((x0 - left) * 25);
  sprite_y = int((y0 - top) * 25);
  block_overlap_width = int((x1 - x0) * 25);
  block_overlap_height = int((y1 - y0) * 25);
  return 1;
}

void mark_cells_for_redraw(int unit) {
  const unit_record* u = unit_at(unit);
  if (u == nullptr || visibility_plane == nullptr) return;
  const long long cx = ((long long)u->x - 25) / 25, cy = ((long long)u->y - 25) / 25;
  // Four cells a side, because a 75-pixel sprite off the cell grid touches four: for x = 260 it
  // covers pixels 235 to 309, columns 9 to 12.
  for (long long y = cy; y < cy + 4; ++y)
    for (long long x = cx; x < cx + 4; ++x) {
      if (x < 0 || y < 0 || x >= map_width || y >= map_height) continue;
      const long long cell = y * map_width + x;
      // The mark is added to the cell's value, not put in its place; cells already above 70 are
      // left alone.
      if (cell_in_map(cell) && visibility_plane[cell] <= 70) visibility_plane[cell] += redraw_mark;
    }
}
