// Putting the party on a level's start cells after the level file is read.
#pragma once
#include <cstdint>

extern std::uint8_t party_member_placed;  // read and cleared by the start of play

// Sides of every slot by range, the start marker with its exit zone, and
// the own party on the start cells.
void place_party_at_start();
// 0..7 own, 8..48 ally 3, 49 supplier 6, 50..99 enemy 1, 100..149 neutral 2.
void reset_sides_by_slot();
// Takes the exit marker (items 30000..30003) off the whole map.
void remove_exit_markers();
