// Moving a unit's goal to a free cell beside a blocked or occupied one.
#pragma once
#include <array>
#include <cstdint>

// One flag per entry of the 24 ring offsets round a cell (neighbour_offsets):
// set when that ring cell was given out as a goal, so that several units
// sent round one cell spread out. The order and AI routines that send
// groups clear it.
extern std::array<std::uint8_t, 24> ring_slot_taken;

// Among the 8 cells round `cell` (size 4) or the 24 (any other size), the
// usable one (not blocked, or water or a boat the unit may use) nearest to
// the unit in columns plus rows, the first in ring order on a tie, becomes
// the unit's destination and goal; its ring flag is set. Own units, and
// every unit in a network game, only take cells one inside the map's edge.
// False when there is none (nothing changes then).
bool nearest_free_neighbour_cell(int unit, std::int32_t cell, int size);

// Sets the ring flag of `cell` round `centre` when it is one of the 24.
void mark_ring_slot(std::int32_t centre, std::int32_t cell);
