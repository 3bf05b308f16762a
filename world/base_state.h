// The home fort's state file.
#pragma once
#include <cstdint>

// Reads the fort's saved state over the fort map; 1 read, 0 not.
std::uint8_t load_base_state(const char* path, int mode);
