// Wild animals spread over the map by the set-up's animals option. Until
// the set-up's placement is built the routine notes its call.
#pragma once
#include <cstdint>

extern std::uint8_t net_animals_option;  // 0 none .. 2 many
void place_random_monsters();
