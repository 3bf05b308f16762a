// Orders against a unit: the player's clicks on an enemy or a neutral.
#pragma once
#include <cstdint>

// The action order_unit gives: 4 approach (a left click), 3 attack at
// weapon range (a right click).
extern std::uint8_t order_action;

// The selected units go for the unit with order_action. Until orders
// exist, notes the call.
void order_unit(int unit);
