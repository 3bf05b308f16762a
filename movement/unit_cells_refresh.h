// The body of update_unit_cells, inline for the callers that run it for many
// units in a row (the receiver of the master's unit updates): a call to
// another file there costs as much as the work.
#pragma once
#include <cstdint>

#include "movement/unit_cells.h"
#include "ui/selection.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

inline constexpr int cave_entrance_mark = 58;

// The cover of a cell of a unit's box: -1 (off the map) or a cell already
// checked on the map.
inline std::uint8_t box_cell_cover(std::int32_t cell) {
  if (cell < 0) return 0;
  const int tile = tile_plane[cell];
  return ((tile >= 266 && tile <= 426) || tile == 1535 || tile == 1620) ? 1 : 0;
}

inline std::int8_t slope_between(std::int32_t from, std::int32_t to) {
  if (!cell_in_map(from) || !cell_in_map(to)) return 0;
  if (height_plane[to] < height_plane[from]) return 1;
  if (height_plane[to] > height_plane[from]) return -1;
  return 0;
}

// The fuse button shows while the selected unit can light a fuse under it.
void update_fuse_button(int slot, const unit_record& u);

// update_unit_cells for a slot already known to be in the table.
[[gnu::always_inline]] inline void refresh_unit_cells(int slot) {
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
