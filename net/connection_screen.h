// The way into a network game and back. The connection screen itself is
// not built: its two commands are routines, and every return to it shows
// the title screen.
#pragma once
#include <cstdint>

struct network_settings_record {
  std::int32_t provider_index = 1;  // "Type"
  char last_master[51] = "";        // "Master"
};
extern network_settings_record network_settings;
// The key "Network" under the product's key: "Type" (default "1"; not a
// number or negative: 0) and "Master" (over 50 characters: empty).
void read_network_settings(network_settings_record* s);
void write_network_settings(const network_settings_record& s);

void restart_connection_screen();
// Opens the connection screen; until it is built the call is only noted and
// the title screen stays.
void open_connection_screen();
// "Maître": hosts a session named after this machine and opens the lobby.
// 1 when the session was opened.
int connection_host_game();
// "Esclave": joins the session chosen from the list and waits for the
// master's admission. 1 when joined.
int connection_join_game();
// The provider the commands use: the first the platform lists.
void choose_network_provider();
