// The renderer's two passes over the projectiles: the background put back
// under last frame's boxes before the units are drawn, the projectiles
// drawn after them.
#include <cstdint>

#include "app/interface_images.h"
#include "combat/projectiles.h"
#include "gfx/blitters.h"
#include "gfx/surfaces.h"
#include "view/sprite_state.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/map_planes.h"

namespace {

using namespace flying;

constexpr int frame_bytes = 25 * 25;

struct sheet {
  const std::uint8_t* pixels;
  std::size_t bytes;
};

// The sheet each kind is drawn from and the frame it shows now; false for
// a record with nothing to draw.
bool picture_of(const projectile_record& p, sheet* s, int* frame) {
  switch (p.kind) {
    case ball:
      *s = {cannon_ball_picture.data(), cannon_ball_picture.size()};
      *frame = 0;
      return true;
    case arrow:
    case trap_arrow:
      if (p.heading < 0 || p.heading > 15) return false;
      *s = {arrow_frames.data(), arrow_frames.size()};
      *frame = p.heading;
      return true;
    case axe: *s = {axe_frames.data(), 8 * frame_bytes}; break;
    case knife: *s = {knife_frames.data(), 8 * frame_bytes}; break;
    case dynamite: *s = {dynamite_frames.data(), 5 * frame_bytes}; break;
    case bone: *s = {bones_frames.data(), bones_frames.size()}; break;
    case armed_rock:
    case rock: *s = {rock_frames.data(), rock_frames.size()}; break;
    case resting_shadow:
    case shadow:
      *s = {rock_frames.data(), rock_frames.size()};
      *frame = p.frame + 5;
      return true;
    default: return false;
  }
  *frame = p.frame;
  return true;
}

// The animation after a frame is drawn: the thrown weapons turn, the
// rolling rocks roll one way or the other with their heading.
void advance_frame(projectile_record& p) {
  switch (p.kind) {
    case axe:
    case knife: p.frame = std::uint8_t(p.frame >= 8 ? 0 : p.frame + 1); break;
    case dynamite: p.frame = std::uint8_t(p.frame >= 5 ? 0 : p.frame + 1); break;
    case bone: p.frame = std::uint8_t(p.frame >= 3 ? 0 : p.frame + 1); break;
    default: break;
  }
}

void roll(projectile_record& p) {
  if (p.kind != rock && p.kind != shadow) return;
  if (p.heading == 4) p.frame = std::uint8_t(p.frame >= 4 ? 0 : p.frame + 1);
  if (p.heading == 12) p.frame = std::uint8_t(p.frame == 0 || p.frame > 4 ? 4 : p.frame - 1);
}

bool drawing_explored(std::int32_t cell) {
  if (!cell_in_map(cell)) return false;
  const int v = visibility_plane[cell];
  return (v >= redraw_mark ? v - redraw_mark : v) != 0;
}

// The box at a world position lies wholly in the view; its view position.
bool wholly_in_view(std::int64_t x, std::int64_t y, int* vx, int* vy) {
  const std::int64_t sx = x - view_origin_x, sy = y - view_origin_y;
  if (sx < 0 || sy < 0 || sx >= view_width - 25 || sy >= view_height - 25) return false;
  *vx = int(sx);
  *vy = int(sy);
  return true;
}

// Last frame's box put back from the save buffer; false when it is not
// wholly in view.
bool restore_projectile_background(const projectile_record& p) {
  int vx = 0, vy = 0;
  if (!wholly_in_view(p.old_x, p.old_y, &vx, &vy)) return false;
  copy_rect_from_save(surface_main_view, vx, vy, 25, 25, vx, vy);
  set_sprite_box(vx, vy, 25, 25);
  return true;
}

}  // namespace

void mark_projectile_cells() {
  for (projectile_record& p : projectile_records) {
    if (p.kind == 0) continue;
    if (p.kind == finished) p.kind = 0;  // its last picture is put back now
    if (!drawing_explored(p.cell)) continue;
    if (restore_projectile_background(p)) {
      mark_sprite_cells_dirty(0);
      p.drawn = 1;
    } else if (p.drawn != 0) {
      mark_cell_for_redraw(p.cell);
      p.drawn = 0;
    }
  }
}

void draw_projectiles() {
  for (projectile_record& p : projectile_records) {
    if (p.kind == 0 || p.kind == finished || p.drawn == 0 || !drawing_explored(p.cell)) continue;
    int vx = 0, vy = 0;
    if (!wholly_in_view(p.x, p.y, &vx, &vy)) continue;
    roll(p);
    sheet s{};
    int frame = 0;
    if (!picture_of(p, &s, &frame)) continue;
    if (frame >= 0 && std::size_t(frame + 1) * frame_bytes <= s.bytes) {
      blit_frame8(surface_main_view, frame, vx, vy, 25, 25, s.pixels);
      set_sprite_box(vx, vy, 25, 25);
      mark_sprite_cells_dirty(0);
    }
    advance_frame(p);
  }
}
