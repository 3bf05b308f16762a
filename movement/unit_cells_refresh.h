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

// The fuse button shows while the selected unit can light a fuse under it.
void update_fuse_button(int slot, const unit_record& u);

// update_unit_cells for a slot already known to be in the table.
[[gnu::always_inline]] inline void refresh_unit_cells(int slot) {
  unit_record& u = unit_table[std::size_t(slot)];
  // The box's cells once: its top-left one says whether the unit is on the map.
  const box_cells c = cells_of_box(u.x, u.y);
  if (c.top_left < 0) return;
  // A cell on the map, so the planes are there. Their pointers and limits in
  // locals: the byte stores below could alias them, and they would be read
  // again after each.
  const std::int64_t cells = map_cell_count < plane_cell_capacity ? map_cell_count : plane_cell_capacity;
  const auto on_map = [cells](std::int64_t cell) { return cell >= 0 && cell < cells; };
  const std::uint16_t* const tiles = tile_plane;
  const std::int8_t* const heights = height_plane;
  std::uint8_t* const occupancy = occupancy_plane;
  const std::uint8_t* const triggers = trigger_plane;
  const auto cover = [tiles](std::int32_t cell) -> std::uint8_t {
    if (cell < 0) return 0;
    const int tile = tiles[cell];
    return ((tile >= 266 && tile <= 426) || tile == 1535 || tile == 1620) ? 1 : 0;
  };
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
    if (on_map(u.cell)) {
      const std::int32_t from = u.prev_cell, to = u.cell;
      u.height_step = !on_map(from) ? 0 : heights[to] < heights[from] ? 1 : heights[to] > heights[from] ? -1 : 0;
    }
    u.prev_cell = u.cell;
    u.cell = now;
  }
  u.under_roof[0] = cover(c.top_left);
  u.under_roof[1] = cover(c.top_right);
  u.under_roof[2] = cover(c.bottom_right);
  u.under_roof[3] = cover(c.bottom_left);
  if (u.side == 0 && u.needs_update == cave_entrance_mark && (!on_map(u.cell) || triggers[u.cell] == 0))
    u.needs_update = 0;
  if (on_map(now)) occupancy[now] = std::uint8_t(slot + 1);
  if (slot == selected_unit && u.cell != u.prev_cell) update_fuse_button(slot, u);
}
