// The table of the 150 units and the counts of the current level.
// Slots: 0 the leader, 0..party_count-1 the party, 8..48 allies, 49 the
// supplier, 50..99 enemies, 100..149 animals and objects, 149 also the
// scratch slot roster files are read into.
#pragma once
#include <array>
#include <cstdint>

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

// Corner and centre cells of a unit from its pixel position.
void set_unit_cells(unit_record& u);

// Puts a unit on a cell and resets its per-placement state.
void place_unit(int slot, int cell_x, int cell_y, int facing, int spare = 0);
