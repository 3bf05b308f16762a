/*
 * Keeps a fixed table of smoke puffs and moves, erases and draws them. A spawn fills the first
 * free slot. Each world step update_smoke_puffs stores the old position, lifts the puff and ages
 * it. erase_smoke_puffs then restores the background at the old position and frees finished puffs,
 * and draw_smoke_puffs paints the rest at the new one, so the three must run in that order. Both
 * renderer passes mark the map cells they touch for redraw.
 */
#include "combat/smoke_puffs.h"

#include <algorithm>
#include <climits>

#include "app/call_log.h"
#include "app/interface_images.h"
#include "gfx/surfaces.h"
#include "view/map_blitters.h"
#include "view/overlay_animation.h"
#include "view/scroll_position.h"
#include "view/sprite_state.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/game_options.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

std::array<smoke_puff, smoke_puff_slots> smoke_puffs{};

namespace {

constexpr int gun_smoke = 1, cell_smoke = 2, large_smoke = 3;
constexpr int finished = 200;

void puff_put32(std::uint8_t* p, std::int32_t v) {
  // The shifts are done unsigned, so negative positions come out well defined: 258 becomes the
  // bytes 2, 1, 0, 0 and -2 becomes 254, 255, 255, 255.
  const auto u = std::uint32_t(v);
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(u >> (8 * i));
}
std::int32_t puff_get32(const std::uint8_t* p) {
  return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24);
}

bool known_kind(const smoke_puff& p) { return p.kind >= gun_smoke && p.kind <= large_smoke; }
// A puff in use; one of no known kind (from a file) is freed.
bool living(smoke_puff& p) {
  if (!known_kind(p)) p.kind = 0;
  return p.kind != 0;
}
int box_side(const smoke_puff& p) { return p.kind == large_smoke ? 100 : 50; }

void spawn(std::int32_t x, std::int32_t y, int kind, bool to_send) {
  if (smoke_enabled == 0) return;
  for (smoke_puff& p : smoke_puffs) {
    // With all slots taken the loop runs out and the new puff is dropped; no older one gives way.
    if (p.kind != 0) continue;
    // The old position starts equal to the new one, so an erase before the first update looks at
    // the right place.
    p = smoke_puff{x, y, x, y, 0, std::uint8_t(kind), std::uint8_t(to_send ? 1 : 0), 0};
    return;
  }
}

// A view pixel's map cell gets the redraw mark (cells off the map are left).
void mark_view_point(std::int64_t px, std::int64_t py, bool burning) {
  // View pixels become cells of 25 pixels plus the scroll: with scroll_x 10, pixel 60 lies in
  // column 12. Negative pixels need their own test below, since -10 / 25 rounds to 0 and would
  // pass for the first column.
  const std::int64_t col = std::int64_t(scroll_x) + px / 25, row = std::int64_t(scroll_y) + py / 25;
  if (px < 0 || py < 0 || col < 0 || row < 0 || col >= map_width || row >= map_height) return;
  const std::int64_t cell = row * map_width + col;
  if (!cell_in_map(cell)) return;
  mark_cell_for_redraw(cell);
  if (burning && overlay_plane[cell] == 0) overlay_plane[cell] = 255;  // not drawn: repaints the cell
}

// The cells of the box (view pixels) the puff was put back or drawn in.
void mark_box_cells(const smoke_puff& p, int x, int y, int w, int h) {
  if (p.kind == large_smoke) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) mark_view_point(x + 25 * c, y + 25 * r, false);
    return;
  }
  overlay_animation_active = 1;
  // Three points a side reach every cell of a 50 pixel box, because neighbouring points are at
  // most 25 apart. From y 10 they are 10, 34 and 59, in cell rows 0, 1 and 2.
  for (const int py : {y, y + 24, y + h - 1})
    for (const int px : {x, x + 24, x + w - 1}) mark_view_point(px, py, p.kind == cell_smoke);
}

}  // namespace

void encode_smoke_puff(const smoke_puff& p, std::uint8_t* out) {
  puff_put32(out, p.old_x);
  puff_put32(out + 4, p.old_y);
  puff_put32(out + 8, p.x);
  puff_put32(out + 12, p.y);
  out[16] = p.age;
  out[17] = p.kind;
  out[18] = p.to_send;
  out[19] = p.spare;
}

void decode_smoke_puff(const std::uint8_t* in, smoke_puff& p) {
  p.old_x = puff_get32(in);
  p.old_y = puff_get32(in + 4);
  p.x = puff_get32(in + 8);
  p.y = puff_get32(in + 12);
  p.age = in[16];
  p.kind = in[17];
  p.to_send = in[18];
  p.spare = in[19];
}

void clear_smoke_puffs() { smoke_puffs.fill(smoke_puff{}); }

void spawn_smoke_at_unit(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  spawn(u.x, u.y, gun_smoke, true);
}

void spawn_smoke_at_cell(std::int32_t cell) {
  // The width test also guards the division and remainder below against a zero.
  if (map_width <= 0 || !cell_in_map(cell)) return;
  spawn(cell % map_width * 25, cell / map_width * 25, cell_smoke, false);
}

void spawn_smoke_at_point(std::int32_t x, std::int32_t y, int kind) {
  if (kind < gun_smoke || kind > large_smoke) return;
  spawn(x, y, kind, false);
}

void update_smoke_puffs() {
  note_call("update_smoke_puffs");  // the world step's order is tested
  if (smoke_enabled == 0) return;
  for (smoke_puff& p : smoke_puffs) {
    if (!living(p)) continue;
    // Must be stored before the rise, as the erase pass finds the last picture by it.
    p.old_x = p.x;
    p.old_y = p.y;
    // Worked in 64 bits and held at the lowest int, so a position near that limit cannot wrap
    // round to the bottom of the map.
    p.y = std::int32_t(std::max<std::int64_t>(std::int64_t(p.y) - (random_below(6) + 2), INT32_MIN));
    const int age = p.age + 5;
    const int last = p.kind == large_smoke ? 149 : 159;
    // A shot at 155 reaches 160, past 159, and becomes 200 on its 32nd step; large smoke ends on
    // its 30th, at 150. A finished puff that is updated again stays at 200, so the age cannot wrap
    // in its byte.
    p.age = std::uint8_t(age > last ? finished : age);
  }
}

void erase_smoke_puffs() {
  if (smoke_enabled == 0) return;
  for (smoke_puff& p : smoke_puffs) {
    if (!living(p)) continue;
    const int side = box_side(p);
    const std::int64_t sx = std::int64_t(p.old_x) - view_origin_x, sy = std::int64_t(p.old_y) - view_origin_y;
    if (sx > -side && sy > -side && sx < view_width && sy < view_height) {
      const int x = int(std::max<std::int64_t>(sx, 0)), y = int(std::max<std::int64_t>(sy, 0));
      int w = 50, h = 50;
      if (x >= view_width - side) w = view_width - x;
      if (y >= view_height - side) h = view_height - y;
      if (w >= 1 && h >= 1) {
        copy_rect_from_save(surface_main_view, x, y, w, h, x, y);
        mark_box_cells(p, x, y, w, h);
      }
    }
    // Freed only after its background is back; freeing it in the update would leave the last
    // picture on the screen. Puffs outside the view are freed here too.
    if (p.age == finished) p = smoke_puff{};
  }
}

void draw_smoke_puffs() {
  if (smoke_enabled == 0) return;
  for (const smoke_puff& p : smoke_puffs) {
    // The age is not tested, so the draw relies on the erase pass having freed finished puffs: 200
    // would ask for frame 20.
    if (!known_kind(p)) continue;
    const int side = box_side(p);
    const std::int64_t sx = std::int64_t(p.x) - view_origin_x, sy = std::int64_t(p.y) - view_origin_y;
    if (sx <= -side || sy <= -side || sx >= view_width || sy >= view_height) continue;
    // A puff 20 pixels beyond the left edge is drawn from x 0 with its first 20 columns cut off;
    // the same goes for the top.
    const int clip_left = sx < 0 ? int(-sx) : 0, clip_top = sy < 0 ? int(-sy) : 0;
    const int x = int(std::max<std::int64_t>(sx, 0)), y = int(std::max<std::int64_t>(sy, 0));
    int w = side, h = side;
    // The last view column is left out: in a view 640 wide a small puff at x 600 gets 39 columns.
    if (x >= view_width - side) w = view_width - 1 - x;
    if (y >= view_height - side) h = view_height - 1 - y;
    if (w < 1 || h < 1) continue;
    // A new picture every two steps. Shots and burning cells share one strip, the latter from
    // frame 16 on: age 75 gives frame 7 for a shot and 23 for a burning cell.
    const int frame = p.kind == cell_smoke ? 16 + p.age / 10 : p.age / 10;
    // The sprite box is shared with other drawing code, so the caller's box is kept here and put
    // back after the blit.
    const sprite_box kept = save_sprite_box();
    set_sprite_box(x, y, w, h);
    sprite_clip_left = clip_left;
    sprite_clip_top = clip_top;
    sprite_frame = frame;
    if (p.kind == large_smoke)
      blit_square_frame(sprite_strip(cannon_smoke_frames.data(), cannon_smoke_frames.size()), 100);
    else blit_square_frame(sprite_strip(gun_smoke_sprites.data(), gun_smoke_sprites.size()), 50);
    restore_sprite_box(kept);
    mark_box_cells(p, x, y, w, h);
  }
}
