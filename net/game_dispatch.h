// The game's handler of game messages: it runs on the receiving machine
// what the sender did or asks for. The cases of each family are recorded
// until their subsystems exist; the machine table message is applied.
#pragma once
#include <array>
#include <cstdint>
#include <vector>
#include "net/message_transport.h"
#include "net/reply_round.h"

void dispatch_game_message(const game_message_header& header, const std::uint8_t* payload);
// Installs answer_net_query, dispatch_game_message and the data callback.
void register_game_net_callbacks();
void answer_net_query(const reply_round& query, std::uint8_t* answer24);
void net_data_callback(const game_message_header& header, const std::uint8_t* request24,
                       std::vector<std::uint8_t>* reply);
// Completion of the test screen's radio question (request 901).
void show_radio_answers(const reply_round& round);

// Which family's case a message reached.
enum class message_family : std::uint8_t {
  none,          // a case that does nothing (112, 113, 149)
  setup,         // set-up, start and leave
  actions,       // unit, path and combat actions
  replication,   // unit state deltas, smoke
  game_end,      // network save, pause, end of the game
  items,         // items, map cells, traps, shop, recruits
  setup_screen,  // the multiplayer setup screen's state
  skirmish,      // the skirmish level file
  machine_table,
};
struct dispatched_case {
  std::uint32_t type = 0;
  std::uint32_t sender = 0;
  message_family family = message_family::none;
};
// The cases reached, oldest first (the last 256).
const std::vector<dispatched_case>& dispatched_cases();
void clear_dispatched_cases();
message_family family_of_type(std::uint32_t type);  // none also for ignored types
bool type_has_case(std::uint32_t type);

// Message 110: the master's machine table to the slaves.
void send_machine_table(std::uint8_t destination);
void receive_machine_table(const game_message_header& header, const std::uint8_t* payload);
constexpr std::uint32_t MACHINE_TABLE_MESSAGE_SIZE = 145;
