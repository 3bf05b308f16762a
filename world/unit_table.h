// The table of the 150 units and the counts of the current level.
// Slots: 0 the leader, 0..party_count-1 the party, 8..48 allies, 49 the
// supplier, 50..99 enemies, 100..149 animals and objects. Roster files are
// read into a record of their own (roster_scratch), never into a slot.
#pragma once
#include <array>
#include <cstdint>

#include "world/map_planes.h"
#include "world/unit_record.h"

extern std::array<unit_record, unit_slots> unit_table;
// Intelligence training per slot, beside the records (not in roster files).
extern std::array<std::int8_t, unit_slots> intelligence_bonus;

extern std::int32_t party_count;
extern std::int32_t first_npc_slot;  // first slot that is not the player's
extern std::int32_t people_count;    // party, allies and enemies in use
extern std::int32_t unit_count;      // all slots in use

// True when the counts obey 0 <= party <= 8 and party <= first npc <= people
// <= units <= 150. Code that moves 100 records from first_npc_slot also
// needs first_npc_slot <= 50.
bool unit_counts_valid(std::int32_t party, std::int32_t first_npc, std::int32_t people, std::int32_t units);

// Corner and centre cells of a unit from its pixel position. Inline: it runs
// for every unit that moves.
inline void set_unit_cells(unit_record& u) {
  // Cell arithmetic in 64 bits so that positions read from files cannot overflow.
  const auto cell_at = [](std::int64_t px, std::int64_t py) {
    return std::int32_t(std::uint32_t(std::uint64_t((py / 25) * std::int64_t(map_width) + px / 25)));
  };
  const std::int64_t x = u.x, y = u.y;
  u.cell_tl = cell_at(x, y);
  u.cell_tr = cell_at(x + 24, y);
  u.cell_bl = cell_at(x, y + 24);
  u.cell_br = cell_at(x + 24, y + 24);
  u.cell = cell_at(x + 12, y + 12);
}

// Puts a unit on a cell and resets its per-placement state.
void place_unit(int slot, int cell_x, int cell_y, int facing, int spare = 0);
