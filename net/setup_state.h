// The set-up state of a network game as the world, the view and the game
// screen read it. The multiplayer setup screen that fills it is not built:
// everything stays at its reset values and the routines do nothing.
#pragma once
#include <array>
#include <cstdint>

// Row = player slot, column = the other player: non-zero allied.
extern std::array<std::array<std::uint8_t, 4>, 4> alliance_table;
// The team-flag mode: team flags are carried home.
extern std::uint8_t flag_game;
// The home cell of each team flag, by team (-1 none).
extern std::array<std::int32_t, 4> flag_home_cells;
// The cell of each team's rock (-1 none), saved with the game beside the flags.
extern std::array<std::int32_t, 4> rock_home_cells;
// Per player slot: -1 no player, 1 playing, 2 lost.
extern std::array<std::int8_t, 4> player_slot_state;
// The placement option: 0 bases in the corners, 1 the players choose their
// start on the map panel, which then shows the whole map.
extern std::int32_t net_whole_map_option;
// The conditions option of the set-up (section 7 of the set-up messages):
// 1 when the players accepted the snow of a winter map.
extern std::uint8_t net_conditions_option;

struct network_start_slot {
  std::int32_t column = -1;  // start cell, -1 not chosen
  std::int32_t row = -1;
  std::array<std::int16_t, 7> unit_counts{};
  std::array<std::int8_t, 8> claims{-1, -1, -1, -1, -1, -1, -1, -1};
};
extern std::array<network_start_slot, 4> network_start_table;
// The gold of each player slot in the set-up, and the text of its gold field
// (at most three digits and the terminator).
extern std::array<std::int16_t, 4> player_gold;
extern std::array<std::array<char, 4>, 4> player_gold_text;

void reset_net_setup();
// The map chosen on the set-up (the level played is the map + 1); until the
// set-up screen's options exist, the map of the level being played.
int setup_chosen_map();
// The multiplayer setup screen; until it is built the call is only noted.
void open_net_setup_screen();
// The sides of the players. Single play (network 0): one local player of
// that side. A network game: the own entry of player_sides holds this
// machine's player slot.
void assign_player_sides(int network, int side);
// Set by the master's 147: the set-up screen may start the game.
extern std::uint8_t setup_started;
// The start of a network game after everybody is ready (1: the final
// start). Until the set-up screen exists it only notes the call and
// answers 1.
int start_net_game(int final_start);
// Sends one section (1 to 17, 99 all) of the own set-up state to the others.
void send_start_screen_info(int section);
// Places the slot's objects and units round its start cell; 0 when it cannot.
int place_base_objects(int slot, int unit_count);
void place_player_bases();
void clamp_view_rect(int slot);
void assign_player_slots(bool keep);
