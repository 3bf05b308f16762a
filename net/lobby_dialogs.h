// The lobby and waiting dialogs as the rest of the network module uses
// them. For now the lobbies are records of what is open (no dialog is
// shown); the waiting dialog is the layer's modeless dialog 109.
#pragma once
#include <cstdint>
#include "platform/net_session.h"

extern std::uint8_t master_lobby_open;
extern std::uint8_t slave_lobby_open;
extern std::int32_t master_lobby_result;  // how the master lobby last ended
extern std::int32_t slave_lobby_result;
extern std::int32_t waiting_flag;  // set while this machine waits for the others

void host_network_game();
void slave_lobby_dialog();
// Message 1124 to the dialogs: they end with the result given.
void end_slave_lobby(int result);
void end_master_lobby(int result);
// The slave lobby's close box and "&Quitter": leave the session.
void slave_lobby_quit(int result);
void fill_side_list();
void refresh_player_list();

using wait_completion = void (*)(int closed_normally);
void open_wait_dialog(const char* text, int hide_cancel, wait_completion completion);
void close_wait_dialog();
int wait_dialog_open();
void stop_wait_timeout();
// The text the waiting dialog shows (empty when closed).
const char* wait_dialog_text();

// Dialog 140, the session list: the entry named after the remembered
// master is chosen first, else the first entry; "OK" (or a double click)
// takes the chosen session. False for "Annuler" and when nothing is listed.
bool choose_session_to_join();
extern plat::NetGuid session_to_join;

// Arrow or hourglass on the main view at once.
void set_class_cursor(int system_cursor);
constexpr int CURSOR_ARROW = 32512;
constexpr int CURSOR_WAIT = 32514;
