// Bytes of the mission's scripts that the save carries.
#pragma once
#include <cstdint>

extern std::uint8_t objectives_shown;    // the orders screen shows the objectives (1) or the orders (0)
extern std::uint8_t supplier_under_way;  // the supplier walks to the fort
