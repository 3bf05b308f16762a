// The campaign's panels opened from the message window: the mission choice
// (window 23, a single mission of the own side) and the player-name panel
// (window 25).
#pragma once
#include <cstddef>
#include <cstdint>

extern std::uint8_t chosen_mission;  // 1 to 18, the row of the list + 1

void open_mission_choice();
void mission_choice_message(int slot, int user_id, int event);
void open_name_panel();
void name_panel_input(int slot, int user_id, int event);
// Copies a name into player_name and the own player's first unit: at most
// 19 characters, so that both keep a terminator.
void take_player_name(const char* name, std::size_t length);
