// The home fort's buildings and guards as the world model calls them.
#pragma once
#include <cstdint>

// A unit stepped on a door of region r on the fort map: the shop (2), the
// commander's office (3), the rest room (5) or the reinforcements room (13)
// opens its screen; an enemy sent against the office (task 11) takes the
// fort.
void enter_base_building(int unit, int region);
// The fort's thief goes to a cell where an item was laid down.
void send_guard_to_cell(std::int32_t cell);
