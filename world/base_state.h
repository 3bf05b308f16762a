// The home fort's state file "base.dat": the fort map and its shop between
// visits (474825 bytes).
#pragma once
#include <cstdint>

extern std::uint8_t base_visit_kind;        // how the party arrives at the fort, 0 to 3
extern std::uint8_t base_building_entered;  // door code of the last fort building entered (saved)

// Writes the fort's state whole, or keeps the earlier file; false after the
// fort's own message, with why the disk refused.
bool save_base_state(const char* path);
// Reads the fort's saved state over the fort map; 1 read, 0 not (missing:
// nothing changes; damaged: the message and the close request).
std::uint8_t load_base_state(const char* path, int mode);
