// The debug switch files of the game folder.
#pragma once
#include <cstdint>

extern std::uint8_t no_death_switch;  // 1 when "nodeath.txt" exists
// Toggled by a developer key: in developer mode own units are healed on
// every hit.
extern std::uint8_t developer_invulnerable;

// Makes the game folder current and reads "nodeath.txt" and "debug.dat".
void read_debug_switches();
