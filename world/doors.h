// Buildings: units entering and leaving them.
#pragma once
#include <cstdint>

extern std::uint8_t door_region;

// Enters a unit standing on a building cell into that building (mode 1: a
// walking person that also opens and closes the doors beside it).
void operate_doors_near(int slot, int mode);
