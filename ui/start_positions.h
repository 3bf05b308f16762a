// Start positions chosen on the map panel in a network game whose players
// place their own bases (message 131).
#pragma once
#include <cstdint>

// The player clicked pointer_cell: the own slot's start is stored; a start
// where the units cannot stand, or closer than 7 cells in both directions
// to another player's, is refused in the message window; otherwise the
// panel closes, the others are told (131) and the ready step begins.
void choose_start_position();
// True when the cell (column, row) lies less than 7 cells away, in both
// directions, from the chosen start of another owned player slot.
bool start_too_close(int slot, std::int64_t column, std::int64_t row);
// Message 131 from machine `sender`: {player slot, column, row}. Only the
// sender's own slot and a cell on the map are taken; false when dropped.
bool receive_start_position(int sender, const std::uint8_t* payload, std::uint32_t length);
