// The powder charge some levels hold.
#pragma once
#include <cstdint>

extern std::int32_t powder_charge_cell;  // -1 none; the fuse is lit there

// Finds the first cell of a building (region not 0) holding the powder
// charge (item 41): its cell and building, the idle countdown and the
// level's event code 54. Without one the cell is -1 and the building 0.
void find_powder_charge();
// The building of the saved charge cell, after a saved game is read.
void restore_charge_region();
