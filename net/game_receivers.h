// What the game does with some received messages and with the start of
// play in a network game. Not built yet: they do nothing but what is noted.
#pragma once
#include <cstdint>

// The master's verdict after a player lost.
void check_last_player_standing(int lost_slot);
// The ready step of the start handshake: opens the waiting dialog.
void show_network_wait();
