// A campaign level's unit table made full, the last slot too: each free
// slot past the party gets a unit of its range (allies up to slot 48, the
// supplier in 49, enemies up to 99, animals, which wander, on to the last
// slot) on a cell the caller chooses. The generated levels place only the
// people they need; the rules and the costs that hold for a full table are
// proved and measured on this.
#pragma once
#include <cstdint>

#include "world/characters.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

// Grass or mud (no tree, water, wall or roof) with nobody on it.
inline bool free_open_cell(std::int32_t c) {
  if (tile_plane[c] >= 266) return false;
  for (const unit_record& u : unit_table)
    if (u.status == 0 && u.cell == c) return false;
  return true;
}

// `next_cell()` gives each new unit its cell (row * map_width + column).
template <typename NextCell>
void fill_free_slots(NextCell next_cell) {
  for (int s = 8; s < unit_slots; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0) continue;
    const std::int32_t c = next_cell();
    const int x = c % map_width, y = c / map_width;
    if (s < 100) {
      init_character(s, s < 50 ? 2 : 0, s < 50 ? 0 : 1);
      place_unit(s, x, y, 0);
      u.side = std::uint8_t(s < 49 ? 3 : s == 49 ? 6 : 1);
      u.task = std::uint8_t(s < 50 ? 0 : 1);
      u.target_cell = u.cell;
    } else {
      create_creature(s, 21, x, y);
    }
  }
  people_count = 100;
  unit_count = unit_slots;
}
