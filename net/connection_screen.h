// The way into a network game and back: the connection screen (screen
// mode 20) with a button for each network provider, "Maître", "Esclave"
// and "Annuler", and the network settings kept in the registry.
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

constexpr std::uint8_t CONNECTION_SCREEN = 20;

// Every failure and every departure from a network game comes back here.
void restart_connection_screen();
// Builds the screen; with no provider at all: the box, then the title screen.
void open_connection_screen();
// A click on "Maître" (100), "Esclave" (101) or "Annuler" (102) of the
// screen that is up; 0 when the screen or the button is not there.
int press_connection_button(int id);
// "Maître": hosts a session named after this machine and opens the lobby.
// 1 when the session was opened.
int connection_host_game();
// "Esclave": joins the session chosen from the list and waits for the
// master's admission. 1 when joined.
int connection_join_game();
