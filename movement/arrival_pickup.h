// The pick-up at the end of a walk to an item (action 2).
#pragma once
#include <array>
#include <cstdint>

// Per slot of a player's block of 25 (slot - 25 x owner): the unit has
// already said its pick-up line under the pick-up order.
extern std::array<std::uint8_t, 25> pickup_line_spoken;

// The unit stands on the cell of the item it was sent to: a hidden item is
// uncovered (and counted), the item is taken into the inventory (or put
// back beside the cell when the inventory is full, keeping action 2) and
// the unit says so. The powder trail of level 22 (item 41) stays. A raider
// on the fort map may turn home.
void pick_up_on_arrival(int unit);
