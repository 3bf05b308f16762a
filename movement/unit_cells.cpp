#include "movement/unit_cells.h"

#include "combat/carried_items.h"
#include "missions/powder_charge.h"
#include "ui/game_screen.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int matches = 23, torch = 35;
constexpr int powder_trail = 41;  // the fuse of level 22, lying on the ground
constexpr int cave_entrance_mark = 58;

// The cover of a cell of a unit's box: -1 (off the map) or a cell already
// checked on the map.
std::uint8_t box_cell_cover(std::int32_t cell) {
  if (cell < 0) return 0;
  const int tile = tile_plane[cell];
  return ((tile >= 266 && tile <= 426) || tile == 1535 || tile == 1620) ? 1 : 0;
}

std::int8_t slope_between(std::int32_t from, std::int32_t to) {
  if (!cell_in_map(from) || !cell_in_map(to)) return 0;
  if (height_plane[to] < height_plane[from]) return 1;
  if (height_plane[to] > height_plane[from]) return -1;
  return 0;
}

bool on_fuse(int slot, const unit_record& u) {
  if (!cell_in_map(u.cell)) return false;
  const int item = item_plane[u.cell];
  const bool fuse = u.cell == powder_charge_cell || (level_number == 22 && (item == powder_trail || item == powder_trail + 128));
  return fuse && (has_item(slot, matches, 0) || has_item(slot, torch, 0));
}

// The fuse button shows while the selected unit can light a fuse under it.
void update_fuse_button(int slot, const unit_record& u) {
  if (on_fuse(slot, u)) {
    fuse_button_count |= 1;
    redraw_skill_bar(1);
  } else if (fuse_button_count & 1) {
    fuse_button_count &= ~1;
    redraw_skill_bar(1);
  }
}

}  // namespace

void update_unit_cells(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(slot)];
  // The box's cells once: its top-left one says whether the unit is on the map.
  const box_cells c = cells_of_box(u.x, u.y);
  if (c.top_left < 0) return;
  const std::int32_t centre = u.cell;
  if (c.bottom_right >= 0) {
    // The whole box on the map (its bottom-right cell is its highest):
    // these are the cells set_unit_cells would compute again.
    u.cell_tl = c.top_left;
    u.cell_tr = c.top_right;
    u.cell_bl = c.bottom_left;
    u.cell_br = c.bottom_right;
    u.cell = c.centre;
  } else {
    set_unit_cells(u);
  }
  const std::int32_t now = u.cell;
  u.cell = centre;
  // A new centre takes two calls to settle: this one moves the old centre
  // into previous_cell, the next sets the slope of the move itself.
  if (now != u.prev_cell) {
    if (cell_in_map(u.cell)) u.height_step = slope_between(u.prev_cell, u.cell);
    u.prev_cell = u.cell;
    u.cell = now;
  }
  u.under_roof[0] = box_cell_cover(c.top_left);
  u.under_roof[1] = box_cell_cover(c.top_right);
  u.under_roof[2] = box_cell_cover(c.bottom_right);
  u.under_roof[3] = box_cell_cover(c.bottom_left);
  if (u.side == 0 && u.needs_update == cave_entrance_mark && (!cell_in_map(u.cell) || trigger_plane[u.cell] == 0))
    u.needs_update = 0;
  if (cell_in_map(now)) occupancy_plane[now] = std::uint8_t(slot + 1);
  if (slot == selected_unit && u.cell != u.prev_cell) update_fuse_button(slot, u);
}

std::int32_t goal_pixel_cell(int unit) {
  if (unit < 0 || unit >= unit_slots) return -1;
  const unit_record& u = unit_table[std::size_t(unit)];
  return cell_at_pixel(u.step_x, u.step_y);
}
