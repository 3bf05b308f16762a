// The lobby and waiting dialogs: the master's and the slave's lobby and the
// session list run modally, the waiting dialog stays up modelessly.
#pragma once
#include <cstdint>
#include <string>
#include "platform/net_session.h"

extern std::uint8_t master_lobby_open;
extern std::uint8_t slave_lobby_open;
extern std::int32_t master_lobby_result;  // how the master lobby last ended
extern std::int32_t slave_lobby_result;
extern std::int32_t waiting_flag;  // set while this machine waits for the others

// The master's lobby, modal; "&Jouer" with others in starts the set-up on
// every machine. Result 0 cancelled, 1 start, 3 closed.
void host_network_game();
// The slave's lobby, modal, until the game starts or the slave leaves.
void slave_lobby_dialog();
// Message 1124 to the dialogs: they end with the result given, the
// session kept.
void end_slave_lobby(int result);
void end_master_lobby(int result);
// "&Jouer" of the open master's lobby, as a click; 0 when none is open.
int press_master_play();
// The slave lobby's close box and "&Quitter", and the master's going:
// leave the session for the connection screen, once.
void slave_lobby_quit(int result);
// The own lobby's slot list: the free slots and the own one, selected.
void fill_side_list();
// The master's list of who joined: "NAME comme SLOT" a row.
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
extern bool session_to_join_asks_password;  // the session chosen has a password

// The session password asked of the player, its characters hidden: the
// master's for the session it hosts (nothing typed, or the prompt cancelled:
// the session is open), a slave's for the session it joins. False when the
// prompt was cancelled.
constexpr std::size_t SESSION_PASSWORD_MAX = 64;
bool ask_session_password(bool hosting, std::string* password);

// Arrow or hourglass on the main view at once.
void set_class_cursor(int system_cursor);
constexpr int CURSOR_ARROW = 32512;
constexpr int CURSOR_WAIT = 32514;
