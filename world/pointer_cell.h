// The map cell under the pointer: the goal of the player's move and attack
// orders and of the orders a slave machine sends to the master.
#pragma once
#include <cstdint>

extern std::int32_t pointer_cell;
