// Sending a unit with the pick-up order to an item it saw on the ground.
#pragma once
#include <cstdint>

// True when the unit was sent to the item on the cell. Until the group
// orders exist the call is noted and answers item_fetch_answer (false
// unless a test sets it).
bool send_unit_to_pick_up_item(int unit, std::int32_t cell);
extern bool item_fetch_answer;
