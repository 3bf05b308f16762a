// The debug switch files of the game folder.
#pragma once
#include <cstdint>

extern std::uint8_t no_death_switch;  // 1 when "nodeath.txt" exists
// The developer's I key: own units take no harm (0 off).
extern std::uint8_t developer_invulnerable;

// Makes the game folder current and reads "nodeath.txt" and "debug.dat".
void read_debug_switches();
