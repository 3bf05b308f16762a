#include "missions/party_start.h"

#include <algorithm>

#include "missions/fort_level.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::uint8_t party_member_placed = 0;

void reset_sides_by_slot() {
  for (int s = 0; s < unit_slots; ++s) {
    std::uint8_t side = 2;
    if (s < 8) side = 0;
    else if (s < 49) side = 3;
    else if (s == 49) side = 6;
    else if (s < 100) side = 1;
    unit_table[std::size_t(s)].side = side;
  }
}

namespace {

bool is_exit_marker(std::uint16_t item) { return item >= 30000 && item <= 30003; }

void set_item(std::int32_t cell, std::uint16_t item) {
  if (cell_in_map(cell)) item_plane[cell] = item;
}

// The first cell holding the start marker tile 851 without trigger 12; -1 none.
std::int32_t find_start_marker() {
  if (!tile_plane) return -1;
  for (std::int32_t c = 0; c < map_cell_count && c < plane_cell_capacity; ++c) {
    if (tile_plane[c] == 851 && trigger_plane[c] != 12) return c;
  }
  return -1;
}

}  // namespace

void remove_exit_markers() {
  for (std::int32_t c = 0; c < map_cell_count && c < plane_cell_capacity; ++c) {
    if (is_exit_marker(item_plane[c])) item_plane[c] = 0;
  }
}

void place_party_at_start() {
  exit_zone.x0[0] = exit_zone.y0[0] = exit_zone.x1[0] = exit_zone.y1[0] = -1;
  // The fort map is base_mode 1; the mission started from the fort (2) is
  // placed by its own start marker.
  const bool fort_map = base_mode == 1;
  const std::int32_t marker = fort_map ? choose_base_start_cells() : find_start_marker();
  if (marker >= 0 && map_width > 0) {
    level_event_code = 0;
    if (fort_map && !base_party_placed) {
      remove_exit_markers();
    } else {
      std::int32_t x = marker % map_width, y = marker / map_width;
      if (y == 1) ++y;
      if (x == map_width - 1) --x;
      if (base_party_placed) remove_exit_markers();
      if (!(network_mode == 0 && level_number == 36 && !fort_map)) {
        const std::int32_t m = y * map_width + x;
        set_item(m - map_width, 30000);
        set_item(m - map_width + 1, 30001);
        set_item(m, 30002);
        set_item(m + 1, 30003);
        // Moved into the map whole, as a loaded game's zone is: the zone
        // keeps its size by the map's edge.
        exit_zone.x0[0] = std::int16_t(x - 5);
        exit_zone.y0[0] = std::int16_t(y - 5);
        exit_zone.x1[0] = std::int16_t(x + 5);
        exit_zone.y1[0] = std::int16_t(y + 5);
        clamp_view_rect(0);
      }
    }
  }
  reset_sides_by_slot();
  party_member_placed = 0;
  for (int j = 0; j < people_count && j < 8; ++j) {
    const unit_record& u = unit_table[std::size_t(j)];
    if (u.status != 0 || is_scripted_task(u.task)) continue;
    if (fort_map && u.inside_state != 0) continue;
    if (base_party_placed && j == 0) continue;
    if (u.side != 0) continue;
    const std::int32_t cell = level_start_cells[std::size_t(j)];
    // Start cells come from the file: only a cell of the map is used.
    if (cell == empty_start_cell || !cell_in_map(cell)) continue;
    place_unit(j, cell % map_width, cell / map_width, 8);
    update_unit_cells(j);
    // The goal of its last walk names a cell of the map it came from (the
    // fort's road to its exit): it stands on this map's cell now.
    unit_table[std::size_t(j)].target_cell = unit_table[std::size_t(j)].cell;
    party_member_placed = 1;
  }
}
