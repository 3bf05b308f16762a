// The lobby messages that keep the machine table and the slot owners in
// step while the players choose their slots. The first byte of a message
// is its kind; 0, 5 and above 10 start a game message instead.
#pragma once
#include <cstdint>

enum : std::uint8_t {
  LOBBY_DPLAY_DATA = 2,    // 6 bytes: kind, machines, slot owners
  LOBBY_INITIAL_TEAM = 3,  // 156 bytes: kind, slot, index, machines, lobby launch, owners, table
  LOBBY_SLOT_REQUEST = 4,  // 3 bytes: kind, sender's index, wanted slot
  LOBBY_DIFF_REPORT = 6,   // 3 bytes: kind, sender's index, value
  LOBBY_MACHINE_LEFT = 7,  // 6 bytes: kind, index that left, slot owners
  LOBBY_NET_MACHINE = 8,   // 147 bytes: kind, machines, mode, table
  LOBBY_REFUSAL = 9,       // 3 bytes
  LOBBY_OPEN_SLAVE = 10,   // 1 byte
};
constexpr std::uint32_t INITIAL_TEAM_SIZE = 156;
constexpr std::uint32_t NET_MACHINE_SIZE = 147;

void handle_lobby_message(const std::uint8_t* message, std::uint32_t size, std::uint32_t from, std::uint32_t to);
// A game message from the wire, checked before the core sees it.
void receive_game_frame(const std::uint8_t* message, std::uint32_t size, std::uint32_t from);

// Master side of an admission.
void admit_new_player(std::uint32_t id, const char* short_name);
// Kind 3 to the player of machine `index` of the table: its place in it.
void send_initial_team(int index);
// A player the master refused: its notices are swallowed.
void refuse_new_player(std::uint32_t id);
bool take_refused_player(std::uint32_t id);
void forget_refused_players();
int send_dplay_data();
// The master's lobby: a machine left before the start.
void remove_departed_machine(int index);
// A new choice in the slot lists of the master's and the slave's lobby.
void master_choose_slot(int slot);
void slave_choose_slot(int slot);

// The machine that created the session (own index 0 and the master flag).
bool is_master_machine();
// The session's host player as the session told it.
std::uint32_t host_player_id();
