// The players' bases and slots of a network game as the world model uses
// them.
#pragma once
#include <array>
#include <cstdint>

// Each player's flag and rock cells, and the flag-and-rock option.
extern std::array<std::int32_t, 4> flag_cells;
extern std::array<std::int32_t, 4> rock_cells;
extern std::uint8_t flag_rock_option;

// Chooses each player's base cells on a network map.
void place_player_bases();
// Re-derives the unit counts and each player slot's block after a network load.
void assign_player_slots(int after_load);
// Clamps exit zone i into the map.
void clamp_view_rect(int i);
