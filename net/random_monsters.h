// Wild animals spread over the map by the set-up's animals option: a
// skirmish's, or the home fort's.
#pragma once
#include <cstdint>

extern std::uint8_t net_animals_option;  // 0 none, 1 few .. 3 many
// Draws of a water cell for the water animals before they give up (a call).
constexpr int water_animal_draws = 500;
void place_random_monsters();
