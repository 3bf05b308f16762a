// The multiplayer module as start-up, shutdown and the window layer use it.
#pragma once
#include <cstdint>
#include "platform/types.h"

extern std::int32_t network_mode;       // 0 in single play, 2 with a session
extern std::int32_t own_machine_index;  // 0 on the master
extern std::uint8_t receive_polling;    // the receive loop runs from the 30 ms tick
extern std::uint8_t corrupt_message_flag;

int init_network(plat::Hinstance instance, plat::Hwnd main_view, const char* main_view_class);
int shutdown_network();   // result 1
int connect_via_lobby();  // 1 when started by a lobby and joined its game
void start_lobbied_game();
void receive_network_messages();
int show_chat_on_key(std::uint32_t key);  // 1 when the chat window was opened or brought forward

// The window and caption init_network was given: boxes of the network
// module stand over it and carry its caption.
plat::Hwnd network_parent();
const char* network_caption();
