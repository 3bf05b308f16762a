// The map view's blitters. Bounds are tested once per sprite; the inner
// loops run over raw pointers with one table look-up per drawn pixel.
#include "view/map_blitters.h"

#include <cstring>

#include "app/interface_images.h"
#include "gfx/blitters.h"
#include "gfx/colour_table.h"
#include "gfx/surface_target.h"
#include "gfx/surfaces.h"
#include "view/closeup_state.h"
#include "view/scroll_position.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int closeup_caption = 18;

std::uint16_t load16(const std::uint8_t* p) {
  std::uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

const unit_record* unit_at(int unit) {
  return unit >= 0 && unit < unit_slots ? &unit_table[std::size_t(unit)] : nullptr;
}

// The drawn box of the clipped sprite state (sprite_width - clip_left by
// sprite_height - clip_top) for a frame of `side` pixels; false when empty
// or when the clip would read outside the frame.
bool clipped_box(int side, int* w, int* h) {
  if (sprite_clip_left < 0 || sprite_clip_top < 0 || sprite_clip_left >= side || sprite_clip_top >= side) return false;
  *w = sprite_width - sprite_clip_left;
  *h = sprite_height - sprite_clip_top;
  if (*w > side - sprite_clip_left) *w = side - sprite_clip_left;
  if (*h > side - sprite_clip_top) *h = side - sprite_clip_top;
  return *w > 0 && *h > 0;
}

void clipped_indexed(sprite_strip strip, int side) {
  clipped_frame c;
  if (clip_frame(strip, side, &c))
    indexed_rows(c.dst, sprite_target_pitch, c.frame + sprite_clip_top * side + sprite_clip_left, side, c.w, c.h);
}

void tile16_into(std::uint16_t* buffer, const std::uint8_t* frame, bool keyed) {
  std::uint16_t* dst = buffer + std::ptrdiff_t(sprite_y) * surface_pitch + sprite_x;
  for (int r = 0; r < 25; ++r) {
    const std::uint8_t* src = frame + r * 50;
    if (!keyed) {
      std::memcpy(dst, src, 50);
    } else {
      for (int c = 0; c < 25; ++c) {
        const std::uint16_t p = load16(src + 2 * c);
        if (p != 0) dst[c] = p;
      }
    }
    dst += surface_pitch;
  }
}

void tile16(sprite_strip strip16, bool keyed) {
  const std::uint8_t* frame = strip_frame(strip16, sprite_frame, tile16_frame_bytes);
  if (frame == nullptr || back_buffer == nullptr || save_buffer == nullptr) return;
  if (sprite_x < 0 || sprite_y < 0 || sprite_x > surface_pitch - 25 || sprite_y > buffer_height - 25) return;
  tile16_into(back_buffer, frame, keyed);
  tile16_into(save_buffer, frame, keyed);
}

// Clipping of a big sprite at the view (surface 100) or a close-up's area.
// A sprite reaching the view's right or bottom edge never covers its last
// column or row.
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

}  // namespace

bool clip_frame(sprite_strip strip, int side, clipped_frame* out) {
  out->frame = strip_frame(strip, sprite_frame, std::size_t(side) * std::size_t(side));
  if (out->frame == nullptr || !clipped_box(side, &out->w, &out->h)) return false;
  out->dst = target_box(sprite_x, sprite_y, out->w, out->h);
  return out->dst != nullptr;
}

const std::uint8_t* strip_frame(sprite_strip strip, int frame, std::size_t frame_bytes) {
  if (strip.data() == nullptr || frame < 0) return nullptr;
  const std::size_t start = std::size_t(frame) * frame_bytes;
  if (start > strip.size() || strip.size() - start < frame_bytes) return nullptr;
  return strip.data() + start;
}

std::uint16_t* target_box(int x, int y, int w, int h) {
  if (sprite_target == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0) return nullptr;
  if (x > sprite_target_pitch - w || y > sprite_target_rows - h) return nullptr;
  return sprite_target + std::ptrdiff_t(y) * sprite_target_pitch + x;
}

void blit_tile(sprite_strip strip) {
  const std::uint8_t* frame = strip_frame(strip, sprite_frame, 625);
  std::uint16_t* dst = frame ? target_box(sprite_x, sprite_y, 25, 25) : nullptr;
  if (dst) indexed_rows(dst, sprite_target_pitch, frame, 25, 25, 25);
}

void blit_unit_frame(sprite_strip strip) { clipped_indexed(strip, 25); }

void blit_unit_frame_rotated(sprite_strip strip) {
  clipped_frame f;
  if (!clip_frame(strip, 25, &f)) return;
  const int w = f.w, h = f.h;
  std::uint16_t* dst = f.dst;
  const std::uint16_t* table = colour_table.data();
  const std::uint8_t* src = f.frame + 624 - 25 * sprite_clip_top - sprite_clip_left;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const std::uint8_t i = src[-c];
      if (i) dst[c] = table[i];
    }
    dst += sprite_target_pitch;
    src -= 25;
  }
}

void blit_tile_dithered(sprite_strip strip) {
  clipped_frame f;
  if (!clip_frame(strip, 25, &f)) return;
  const int w = f.w, h = f.h;
  std::uint16_t* dst = f.dst;
  const std::uint8_t* frame = f.frame;
  const std::uint16_t* table = colour_table.data();
  // Each source row advances the drawn width plus the left clip: only a
  // frame clipped at the left and top stays straight. The walk stays
  // inside the frame either way.
  const std::uint8_t* src = frame + sprite_clip_top * 25 + sprite_clip_left;
  const int stride = w + sprite_clip_left;
  bool draw = true;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const std::uint8_t i = src[c];
      if (draw && i) dst[c] = table[i];
      draw = !draw;
    }
    dst += sprite_target_pitch;
    src += stride;
  }
}

void blit_fog_tile() {
  if (fog_of_war_mode == 1 || sprite_frame >= 70 || sprite_x < 0 || sprite_y < 0) return;
  blit_tile(sprite_strip(fog_tiles.data(), fog_tiles.size()));
}

void blit_tile16(sprite_strip strip16) { tile16(strip16, false); }
void blit_tile16_keyed(sprite_strip strip16) { tile16(strip16, true); }

int blit_tile16_keyed_target(sprite_strip strip16, std::uint16_t key) {
  const std::uint8_t* frame = strip_frame(strip16, sprite_frame, tile16_frame_bytes);
  std::uint16_t* dst = frame ? target_box(sprite_x, sprite_y, 25, 25) : nullptr;
  if (dst == nullptr) return 0;
  for (int r = 0; r < 25; ++r, dst += sprite_target_pitch, frame += 50)
    for (int c = 0; c < 25; ++c) {
      const std::uint16_t p = load16(frame + 2 * c);
      if (p != key) dst[c] = p;
    }
  return 1;
}

void blit_sprite35(sprite_strip strip, int unit, int surface) {
  const unit_record* u = unit_at(unit);
  if (strip.data() == nullptr || u == nullptr) return;
  sprite_frame = u->anim_counter;
  sprite_drawn = 1;
  sprite_x = u->x - view_origin_x;
  sprite_y = u->y - view_origin_y;
  if (sprite_x <= -35 || sprite_y <= -35) return;
  set_sprite_box(sprite_x, sprite_y, 35, 35);
  if (!clip_big_sprite(35, surface)) return;
  if (surface != 100) sprite_y += closeup_caption;
  clipped_indexed(strip, 35);
}

void blit_sprite75(sprite_strip strip) { clipped_indexed(strip, 75); }

void draw_cannon_fire(int unit) {
  const unit_record* u = unit_at(unit);
  if (u == nullptr || !is_block_visible(unit, 100)) return;
  set_sprite_box(u->x - view_origin_x - 25, u->y - view_origin_y - 25, 75, 75);
  if (!clip_big_sprite(75, 100)) return;
  blit_sprite75(cannon_fire_sprites);
  mark_cells_for_redraw(unit);
}

int is_block_visible(int unit, int surface) {
  const unit_record* u = unit_at(unit);
  if (u == nullptr) return 0;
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
  for (long long y = cy; y < cy + 4; ++y)
    for (long long x = cx; x < cx + 4; ++x) {
      if (x < 0 || y < 0 || x >= map_width || y >= map_height) continue;
      const long long cell = y * map_width + x;
      if (cell_in_map(cell) && visibility_plane[cell] <= 70) visibility_plane[cell] += redraw_mark;
    }
}

void blit_frame_to_bitmap(int surface, int frame, int frame_w, int frame_h, int x, int y, int right, int bottom,
                          int left, int top, sprite_strip strip) {
  if (frame_w <= 0 || frame_h <= 0 || left < 0 || top < 0 || right > frame_w || bottom > frame_h || right <= left ||
      bottom <= top)
    return;
  const std::uint8_t* src = strip_frame(strip, frame, std::size_t(frame_w) * std::size_t(frame_h));
  surface_target t;
  if (src == nullptr || !resolve_surface(surface, false, &t)) return;
  if (x < 0 || y < 0 || x > t.width - right || y + t.y_offset > t.height - bottom) return;
  std::uint16_t* dst = t.bits + std::ptrdiff_t(y + t.y_offset + top) * t.pitch + x + left;
  indexed_rows(dst, t.pitch, src + top * frame_w + left, frame_w, right - left, bottom - top);
}
