// The powder charge some levels hold.
#pragma once
#include <cstdint>

extern std::int32_t powder_charge_cell;  // -1 none

// Finds the powder-charge cell (item 41) and sets the level's event code to 54.
void find_powder_charge();
