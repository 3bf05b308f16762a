// The footprints a tracker sees between itself and the unit it tracks.
#include <algorithm>
#include <cstdlib>

#include "app/interface_images.h"
#include "combat/skill_fields.h"
#include "movement/unit_stepping.h"
#include "ui/selection_markers.h"
#include "view/map_blitters.h"
#include "view/sprite_state.h"
#include "view/unit_facing.h"
#include "view/view_geometry.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int print_step = 10;
constexpr int print_size = 5;
constexpr int fully_seen = 70;
// A walk across the largest map at ten pixels a step takes fewer steps.
constexpr int step_limit = 40000;

int follow_people_slots() { return std::clamp(people_count, 0, unit_slots); }

// The tracked unit, read unsigned: a slot below 150, else -1.
int tracked_unit(const unit_record& u) { return u.skill_marker < unit_slots ? u.skill_marker : -1; }

bool tracks(const unit_record& u) {
  return u.status == 0 && u.side == 0 && u.skill_active[tracking_skill] > 0 && tracked_unit(u) >= 0;
}

// One print at the unit's place in the view, its frame the unit's facing,
// cut at the view's left and top and one pixel inside its right and bottom.
void draw_print(const unit_record& u) {
  const std::int64_t x = std::int64_t(u.x) - view_origin_x;
  const std::int64_t y = std::int64_t(u.y) + u.draw_offset_y - view_origin_y;
  if (x <= -print_size || y <= -print_size || x >= view_width || y >= view_height) return;
  set_sprite_box(int(x), int(y), print_size, print_size);
  if (sprite_x < 0) {
    sprite_clip_left = -sprite_x;
    sprite_x = 0;
  }
  if (sprite_y < 0) {
    sprite_clip_top = -sprite_y;
    sprite_y = 0;
  }
  sprite_width = std::min<int>(print_size, view_width - 1 - int(x));
  sprite_height = std::min<int>(print_size, view_height - 1 - int(y));
  sprite_frame = u.facing;
  blit_square_frame(sprite_strip(footprint_marks.data(), footprint_marks.size()), print_size);
}

// The tracker walks in simulation toward the tracked unit ten pixels a
// step, leaving a print on every fully seen map cell; it is put back after.
void walk_prints(int s, const unit_record& quarry) {
  unit_record& u = unit_table[std::size_t(s)];
  const std::int32_t x = u.x, y = u.y, dx = u.dest_x, dy = u.dest_y;
  const std::uint8_t facing = u.facing;
  u.dest_x = quarry.x;
  u.dest_y = quarry.y;
  for (int n = 0; n < step_limit; ++n) {
    update_unit_facing(s);
    if (std::llabs(std::int64_t(u.dest_x) - u.x) <= print_step &&
        std::llabs(std::int64_t(u.dest_y) - u.y) <= print_step)
      break;
    step_in_direction(u.facing, s);
    std::int64_t cell = -1;
    if (pixel_cell_in_map(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12, &cell) &&
        visibility_plane[cell] == fully_seen)
      draw_print(u);
    if (u.x == u.dest_x && u.y == u.dest_y) break;
  }
  u.x = x;
  u.y = y;
  u.dest_x = dx;
  u.dest_y = dy;
  u.facing = facing;
}

}  // namespace

void draw_follow_markers() {
  const std::int32_t step_x = move_step_x, step_y = move_step_y;
  move_step_x = move_step_y = print_step;
  target_back_buffer();
  bool still_tracking = false;
  for (int s = 0; s < follow_people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!tracks(u)) continue;
    if (u.action == 0) {
      walk_prints(s, unit_table[std::size_t(tracked_unit(u))]);
      --u.skill_active[tracking_skill];
    }
    if (u.skill_active[tracking_skill] > 0) still_tracking = true;
  }
  move_step_x = step_x;
  move_step_y = step_y;
  if (!still_tracking) follow_markers_display = 0;
}

void resume_follow_markers() {
  follow_markers_display = 0;
  for (int s = 0; s < follow_people_slots(); ++s)
    if (tracks(unit_table[std::size_t(s)])) follow_markers_display = 1;
}
