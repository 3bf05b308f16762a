// The body of update_unit_cells, inline for the callers that run it for many
// units in a row (the receiver of the master's unit updates): a call to
// another file there costs as much as the work.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>

#include "movement/unit_cells.h"
#include "ui/selection.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

inline constexpr int cave_entrance_mark = 58;

// 1 for the tiles drawn over a unit standing on them (266 to 426 and the
// posts 1535 and 1620), by tile: a look-up instead of three tests a corner.
inline constexpr std::array<std::uint8_t, 1621> cover_tiles = [] {
  std::array<std::uint8_t, 1621> t{};
  for (int tile = 266; tile <= 426; ++tile) t[std::size_t(tile)] = 1;
  t[1535] = t[1620] = 1;
  return t;
}();

// The fuse button shows while the selected unit can light a fuse under it.
void update_fuse_button(int slot, const unit_record& u);

// update_unit_cells for a slot already known to be in the table; m is
// current_map_view(), read once by a caller that refreshes many units.
[[gnu::always_inline]] inline void refresh_unit_cells(int slot, const map_view& m) {
  unit_record& u = unit_table[std::size_t(slot)];
  // The box's cells once: its top-left one says whether the unit is on the map.
  const box_cells c = cells_of_box(u.x, u.y, m);
  if (c.top_left < 0) return;
  // A cell on the map, so the planes are there.
  const auto on_map = [&m](std::int64_t cell) { return cell >= 0 && cell < m.cells; };
  // 1 when the tile of a cell on the map is drawn over a unit.
  const auto cover = [&m](std::int32_t cell) -> std::uint32_t {
    const std::uint16_t tile = m.tiles[cell];
    return tile < cover_tiles.size() ? cover_tiles[tile] : 0;
  };
  const std::int32_t centre = u.cell, previous = u.prev_cell;
  std::int32_t now = 0;    // the centre cell of the box
  std::uint32_t roof = 0;  // the corners' cover flags, the first corner in the low byte
  bool now_on_map = true;
  if (c.bottom_right >= 0) {
    // The whole box on the map (its bottom-right cell is its highest):
    // these are the cells set_unit_cells would compute again.
    u.cell_tl = c.top_left;
    u.cell_tr = c.top_right;
    u.cell_bl = c.bottom_left;
    u.cell_br = c.bottom_right;
    now = c.centre;  // inside the box, so on the map
    roof = cover(c.top_left) | cover(c.top_right) << 8 | cover(c.bottom_right) << 16 | cover(c.bottom_left) << 24;
  } else {
    set_unit_cells(u);
    now = u.cell;
    now_on_map = on_map(now);
    const auto cover_of = [&cover](std::int32_t cell) { return cell < 0 ? 0 : cover(cell); };
    roof = cover_of(c.top_left) | cover_of(c.top_right) << 8 | cover_of(c.bottom_right) << 16 |
           cover_of(c.bottom_left) << 24;
  }
  // A new centre takes two calls to settle: this one moves the old centre
  // into previous_cell, the next sets the slope of the move itself.
  std::int32_t cell = centre;
  if (now != previous) {
    if (on_map(centre))
      u.height_step = !on_map(previous)                         ? 0
                      : m.heights[centre] < m.heights[previous] ? 1
                      : m.heights[centre] > m.heights[previous] ? -1
                                                                : 0;
    u.prev_cell = centre;
    cell = now;
  }
  u.cell = cell;
  const std::uint8_t corners[4] = {std::uint8_t(roof), std::uint8_t(roof >> 8), std::uint8_t(roof >> 16),
                                   std::uint8_t(roof >> 24)};
  std::memcpy(u.under_roof, corners, sizeof corners);
  if (u.side == 0 && u.needs_update == cave_entrance_mark && (!on_map(cell) || m.triggers[cell] == 0))
    u.needs_update = 0;
  if (now_on_map) m.occupancy[now] = std::uint8_t(slot + 1);
  if (slot == selected_unit && cell != u.prev_cell) update_fuse_button(slot, u);
}
