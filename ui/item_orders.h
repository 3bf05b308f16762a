// Sending a unit to pick up the item on a cell.
#pragma once
#include <cstdint>

// Among the present people of the side (only selected ones of side 0) the
// one nearest the cell in columns plus rows, a later slot winning a tie;
// -1 none.
int nearest_unit_of_kind(std::int32_t cell, int side);
// The unit walks to the cell to take its item (on a network slave the
// master is asked with message 132). The powder charge needs matches or a
// torch: without them the unit is told so and stays.
void send_unit_to_item(std::int32_t cell, int unit);
// The master's side of message 132 (4 bytes: the cell's low 16 bits, the
// unit, the cell's bits 16 to 23): his standing group order ends, as it did
// there, and the unit is planned to the cell. False,
// and nothing done, for a message of another length, a unit that is no
// present unit of the sender's player or a cell off the map.
bool receive_unit_to_item(const std::uint8_t* payload, std::uint32_t length, int sender);
