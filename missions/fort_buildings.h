// The home fort's buildings and guards as the world model calls them.
#pragma once
#include <cstdint>

// A unit entered building region r on the fort map (the shop, the orders
// office, the recruits' barracks).
void enter_base_building(int unit, int region);
// The fort's guards go and look at a cell where an item was dropped.
void send_guard_to_cell(std::int32_t cell);
