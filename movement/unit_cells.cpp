/*
 * Refreshes a unit's cells through the shared inline body and works out whether the fuse button
 * shows. That body calls update_fuse_button for the selected unit when its centre cell differs
 * from prev_cell.
 */
#include "movement/unit_cells.h"

#include "combat/carried_items.h"
#include "missions/powder_charge.h"
#include "movement/unit_cells_refresh.h"
#include "ui/game_screen.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int matches = 23, torch = 35;
constexpr int powder_trail = 41;  // the fuse of level 22, lying on the ground

bool on_fuse(int slot, const unit_record& u) {
  if (!cell_in_map(u.cell)) return false;
  const int item = item_plane[u.cell];
  // The charge's cell counts on any level, the trail only on level 22, as item 41 or 169.
  const bool fuse = u.cell == powder_charge_cell ||
                    (level_number == 22 && (item == powder_trail || item == powder_trail + 128));
  return fuse && (has_item(slot, matches, 0) || has_item(slot, torch, 0));
}

}  // namespace

void update_fuse_button(int slot, const unit_record& u) {
  if (on_fuse(slot, u)) {
    fuse_button_count |= 1;
    redraw_skill_bar(1);
  } else if (fuse_button_count & 1) {
    // Clears bit 0 alone and keeps the others; off the fuse, the bar is redrawn just this once.
    fuse_button_count &= ~1;
    redraw_skill_bar(1);
  }
}

void update_unit_cells(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  refresh_unit_cells(slot, current_map_view());
}

std::int32_t goal_pixel_cell(int unit) {
  if (unit < 0 || unit >= unit_slots) return -1;
  const unit_record& u = unit_table[std::size_t(unit)];
  return cell_at_pixel(u.step_x, u.step_y);
}
