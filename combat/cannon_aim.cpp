// The player's side of the fixed cannons: choosing a manned cannon to aim,
// its outline, and the muzzle flash drawn with the view.
#include <algorithm>

#include "app/interface_images.h"
#include "combat/cannons.h"
#include "combat/skill_fields.h"
#include "gfx/blitters.h"
#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"
#include "ui/game_input.h"
#include "ui/group_panel.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

constexpr plat::ColorRef outline_yellow = plat::palette_rgb(255, 255, 19);
constexpr std::uint8_t aim_at_cannon = 5;

// Tests the map bounds first, because the cell then indexes visibility_plane.
bool explored(std::int32_t cell) { return cell_in_map(cell) && visibility_plane[cell] != 0; }

// The outline's rectangle in the view, cut to it; false when the cannon
// lies wholly outside the view.
bool outline_box(const cannon_record& c, int& l, int& t, int& r, int& b) {
  // The first tile is the west or north end and the last the opposite one, so these two cells span
  // the cannon in all four orientations.
  const std::int64_t first = c.tile_cells[0], last = c.tile_cells[3];
  // With scroll_x 10, a cannon on columns 12 to 15 gets l = 50 and r = 5 x 25 + 24 = 149.
  l = int((first % map_width - scroll_x) * 25);
  t = int((first / map_width - scroll_y) * 25);
  r = int((last % map_width - scroll_x) * 25 + 24);
  b = int((last / map_width - scroll_y) * 25 + 24);
  // Must come before the cutting, which would squeeze a box outside the view into a false line
  // along its edge.
  if (r < 0 || b < 0 || l > view_width - 1 || t > view_height - 1) return false;
  l = std::max(l, 0);
  t = std::max(t, 0);
  r = std::min(r, view_width - 1);
  b = std::min(b, view_height - 1);
  return true;
}

// The crew in place at the cannon, -1 none.
int serving_crew(int cannon, const cannon_record& c) {
  if (c.crew == no_crew) return -1;
  const unit_record& u = unit_table[c.crew];
  // The crew byte alone proves nothing, as the unit may have died or taken another action since;
  // its own record must still point back to this cannon.
  return u.status == 0 && u.action == aim_at_cannon && u.cannon_index == cannon ? c.crew : -1;
}

}  // namespace

bool select_manned_cannon(int) {
  if (underground != 0) return false;
  const int i = cannon_at_tile(pointer_cell);
  if (i < 0) return false;
  const cannon_record c = load_cannon(i);
  const int crew = serving_crew(i, c);
  if (crew < 0) {
    // The click is passed on to find a gunner, but the result stays false because no cannon is
    // being aimed yet.
    if (cannon_facing_at(pointer_cell) != 0) assign_cannon_crew();
    return false;
  }
  // assign_cannon_crew enters a unit as crew before it has walked to the cannon, so one that is
  // still moving cannot aim.
  if (unit_table[std::size_t(crew)].moving != 0 || !explored(c.tile_cells[0]) || !explored(c.tile_cells[3]))
    return false;
  aimed_cannon = std::int8_t(i);
  for (int j = 0; j < level_cannon_slots; ++j)
    if (j != i && cannon_in_use(j)) restore_cannon_aim(j);
  const int people = std::clamp(people_count, 0, unit_slots);
  // Every present own unit is deselected first, which leaves the crew as the only one selected
  // below.
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && u.side == 0) u.selected = 0;
  }
  unit_table[std::size_t(crew)].selected = 1;
  selected_unit = crew;
  // Drawn after the other outlines are erased, so that restoring a neighbour's rectangle cannot
  // wipe part of this one.
  draw_cannon_frame(i);
  draw_group_panel_frames();
  redraw_skill_bar(1);
  return true;
}

void draw_cannon_frame(int cannon) {
  // outline_box divides by map_width, hence the test for zero here.
  if (underground != 0 || !cannon_in_use(cannon) || back_buffer_dc == nullptr || map_width <= 0) return;
  int l = 0, t = 0, r = 0, b = 0;
  if (!outline_box(load_cannon(cannon), l, t, r, b)) return;
  // Each line leaves its end point to the next.
  draw_line(back_buffer_dc, l, t, r, t, outline_yellow, plat::PEN_SOLID, 1);
  draw_line(back_buffer_dc, r, t, r, b, outline_yellow, plat::PEN_SOLID, 1);
  draw_line(back_buffer_dc, r, b, l, b, outline_yellow, plat::PEN_SOLID, 1);
  draw_line(back_buffer_dc, l, b, l, t, outline_yellow, plat::PEN_SOLID, 1);
  // Both edges belong to the box, hence the + 1: from 50 to 149 is 100 pixels.
  present_rect(100, l, t, r - l + 1, b - t + 1);
}

void restore_cannon_aim(int cannon) {
  if (!cannon_in_use(cannon) || map_width <= 0 || visibility_plane == nullptr) return;
  const cannon_record c = load_cannon(cannon);
  if (!explored(c.tile_cells[0]) || !explored(c.tile_cells[3])) return;
  int l = 0, t = 0, r = 0, b = 0;
  if (!outline_box(c, l, t, r, b)) return;
  restore_rect(100, l, t, r - l + 1, b - t + 1, 1);
}

void draw_cannon_tile(std::int32_t cell) {
  if (underground != 0 || !cell_in_map(cell) || map_width <= 0) return;
  const int tile = tile_plane[cell];
  // A quick way out before any record is decoded. These are the tiles three away from the anchor
  // tiles in cannons.cpp: 838 - 3, 839 + 3, 843 + 3 and 850 - 3.
  if (tile != 835 && tile != 842 && tile != 846 && tile != 847) return;
  const std::int32_t x = cell % map_width, y = cell / map_width;
  for (int i = 0; i < level_cannon_slots; ++i) {
    const cannon_record c = load_cannon(i);
    if (c.anchor_cell < 0 || c.muzzle_x != x || c.muzzle_y != y) continue;
    if (c.reload < 0 || c.reload > 7) return;
    const int vx = (x - scroll_x) * 25, vy = (y - scroll_y) * 25;
    if (c.reload <= 4) {
      // An east cannon (3) two steps after its shot shows frame 80 + 6 x 2 + 2 = 94.
      blit_frame8(100, 80 + 6 * (c.orientation - 1) + c.reload, vx, vy, 25, 25, smoke_sprites.data());
      present_rect(100, vx, vy, 25, 25);
    } else if (c.reload == 5) {
      // Clears the last smoke frame; at 6 and 7 nothing is left to do.
      restore_rect(100, vx, vy, 25, 25, 1);
    }
    return;
  }
}

void redraw_cannon_aim_at_tile(std::int32_t cell) {
  // The first test matters: cannon_at_tile gives -1 off the cannons, which would equal an
  // aimed_cannon of -1.
  if (aimed_cannon < 0 || cannon_at_tile(cell) != aimed_cannon) return;
  draw_cannon_frame(aimed_cannon);
}
