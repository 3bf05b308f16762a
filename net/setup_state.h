// The set-up state of a network game: what every player chose on the
// multiplayer setup screen (his group, soldiers and gold) and the master's
// options for the skirmish; the slot layout of the units it becomes.
#pragma once
#include <array>
#include <cstdint>

// Row = player slot, column = the other player: non-zero allied.
extern std::array<std::array<std::uint8_t, 4>, 4> alliance_table;
// The points-only mission of a skirmish: the score is the points alone and
// the team flags are carried home. 0 in single play.
extern std::uint8_t points_only_mode;
// The home cell of each team flag, by team (-1 none).
extern std::array<std::int32_t, 4> flag_home_cells;
// The cell of each team's rock (-1 none), saved with the game beside the flags.
extern std::array<std::int32_t, 4> rock_home_cells;
// Per player slot: -1 no player, 1 playing, 2 lost.
extern std::array<std::int8_t, 4> player_slot_state;

// The master's options, each with the section of message 129 that carries it.
extern std::uint8_t net_map_option;         // 6: 0 to 35, the level played is map + 1
extern std::uint8_t net_conditions_option;  // 7: 0 day, 1 snow, 2 night
// 8: the placement: 0 bases in the corners, 1 the players choose their start
// on the map panel, which then shows the whole map.
extern std::int32_t net_whole_map_option;
extern std::uint8_t net_mission_option;   // 9: 1 points only
extern std::uint8_t net_objects_option;   // 10: random items, 0 none to 3 many
extern std::uint8_t net_computer_option;  // 11: no control, stays 0
// 12: net_animals_option (net/random_monsters.h)
extern std::uint8_t net_traps_option;  // 13: no control, stays 0
extern std::uint8_t net_shop_option;   // 14: 1 a supplier at each base
extern std::uint8_t net_option_15;     // no control, stays 0
extern std::uint8_t net_option_16;     // no control, stays 0

// Per player slot: the start cell (-1 not chosen), the soldiers of each of
// the 7 kinds and the character of each of the 8 group places (-1 empty).
struct network_start_slot {
  std::int32_t column = -1;
  std::int32_t row = -1;
  std::array<std::int16_t, 7> unit_counts{};
  std::array<std::int8_t, 8> claims{-1, -1, -1, -1, -1, -1, -1, -1};
};
extern std::array<network_start_slot, 4> network_start_table;
// The gold of each player slot, 0 to 200, and the text of its gold field
// (at most three digits and the terminator).
extern std::array<std::int16_t, 4> player_gold;
extern std::array<std::array<char, 4>, 4> player_gold_text;
// The own name field: at most 19 characters and the terminator.
extern std::array<char, 20> player_name_edit;
// Set by the master's 147: the set-up screen may start the game.
extern std::uint8_t setup_started;
// The gold field is not offered (the recruitment screen spent it).
extern std::uint8_t setup_gold_locked;
// 0 from the final start of a skirmish until its bases are placed as play
// begins; 1 otherwise (a saved game or a level played as it is keeps its
// units where they stand).
extern std::uint8_t bases_placed;

constexpr int SETUP_MAPS = 36;
constexpr int SETUP_MAX_GOLD = 200;
constexpr int SETUP_SOLDIERS = 17;  // soldier places of a slot

// Clears the set-up state: no units, no claims, no groups, 50 gold each,
// every option 0, the automatic start cells, the level maps cleared and the
// unit slots laid out anew.
void reset_net_setup();
// The map chosen on the set-up (the level played is the map + 1).
int setup_chosen_map();
// The value of the option a section (6 to 16) carries, -1 for another section.
int setup_option(int section);
void set_setup_option(int section, int value);

// The multiplayer setup screen (screen mode 14): built, or rebuilt with the
// current state, unless a control is held or edited.
void open_net_setup_screen();
// The sides of the players. Single play (network 0): one local player of
// that side. A network game: the own entry of player_sides holds this
// machine's player slot.
void assign_player_sides(int network, int side);
// With final_start 0 the check "JOUER" makes and the units of the set-up;
// with 1 the start of the game: the level of the chosen map and, on the
// master, the skirmish generated and sent. 0 when the own group is empty,
// and on a slave that cannot read the master's custom level (it then leaves
// the game).
int start_net_game(int final_start);
// "JOUER" of the setup screen: on the master the slaves' "JOUER" (147)
// first; then the check and the units, and the shop.
void start_setup_play();
// The master's custom level: once the own group has a character, the
// developer dialog in developer mode 2 (else the slot list in its custom
// level mode); the level read is sent to the others and the game starts on
// it as "JOUER" starts it.
void choose_custom_level();

// Message 129: one section (1 to 17, 99 all) of the own set-up state to the
// others; a received one is applied only when it is whole and sound.
void send_start_screen_info(int section);
bool receive_start_screen_info(const std::uint8_t* payload, std::uint32_t length, int sender);

// The unit slots of a network game: slot s owns units s * 25 to s * 25 + 24
// (8 characters, then 17 soldiers); without keep every unit is removed.
void assign_player_slots(bool keep);
// Fills the start cells of every slot for the current level's map.
void set_automatic_start_cells();
// Whether the block of a slot's unit_count units (and its shop marker)
// fits round its start cell: 1 fits, 0 not (a count outside 0 to 25 never
// fits). It only checks; the bases are placed by place_player_bases.
int place_base_objects(int slot, int unit_count);
// Stands every player's units, rock, flag and shop marker at its base.
void place_player_bases();
// Shifts a slot's exit zone into the map, keeping its size where it can.
void clamp_view_rect(int slot);
