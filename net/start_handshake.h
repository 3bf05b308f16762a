// From the lobby to play: the master's start of the set-up on every
// machine, the names, the game speed, the claims of characters, the files
// the master passes on, and the ready and start handshake.
#pragma once
#include <array>
#include <cstdint>

// Machines that reported in the current step of the start handshake.
extern std::int32_t ready_count;
// 148 arrived: the master waits for the others (the shop reads it).
extern std::uint8_t master_ready;
// The custom level the master sent ("TmpFl<n>.Net", n the sender).
extern std::array<char, 16> custom_level_name;

// Starts the count of the handshake of a newly hosted game.
void reset_ready_count();
// The player is done with the set-up, the map panel or the shop: the
// master tells the slaves (148), the waiting dialog opens and 101 goes to
// the master.
void show_network_wait();
// "&Jouer" of the master's lobby with others in: no more admissions, and
// the session says so to newcomers.
void close_lobby_to_newcomers();
// What the master does once its lobby ended for the start: sends the names
// and the speed (150), the machine table (110) and the start of the set-up
// (103), then starts the level and the set-up itself. 0 when the level
// could not start.
int send_game_start();
// The whole start from a master's lobby that is no longer shown (the
// lobby's "&Jouer", then send_game_start). 0 when this machine is not the
// master, nobody joined or the level could not start.
int start_hosted_game();

// The cases (payload, length, sender machine); false refuses the message.
bool receive_saved_game_file(const std::uint8_t* p, std::uint32_t n, int sender);     // 3
bool receive_custom_level_file(const std::uint8_t* p, std::uint32_t n, int sender);   // 5
bool receive_start_level_notice(const std::uint8_t* p, std::uint32_t n, int sender);  // 130
bool receive_game_started(const std::uint8_t* p, std::uint32_t n, int sender);        // 20
bool receive_ready(const std::uint8_t* p, std::uint32_t n, int sender);               // 101
bool receive_start(const std::uint8_t* p, std::uint32_t n, int sender);               // 102
bool receive_open_setup(const std::uint8_t* p, std::uint32_t n, int sender);          // 103
bool receive_started(const std::uint8_t* p, std::uint32_t n, int sender);             // 104
bool receive_all_started(const std::uint8_t* p, std::uint32_t n, int sender);         // 105
bool receive_setup_start(const std::uint8_t* p, std::uint32_t n, int sender);         // 147
bool receive_master_ready(const std::uint8_t* p, std::uint32_t n, int sender);        // 148
bool receive_names_and_speed(const std::uint8_t* p, std::uint32_t n, int sender);     // 150
bool receive_player_name(const std::uint8_t* p, std::uint32_t n, int sender);         // 153
bool receive_game_speed(const std::uint8_t* p, std::uint32_t n, int sender);          // 154
bool receive_claim_request(const std::uint8_t* p, std::uint32_t n, int sender);       // 166
bool receive_claim_granted(const std::uint8_t* p, std::uint32_t n, int sender);       // 167
bool receive_claim_refused(const std::uint8_t* p, std::uint32_t n, int sender);       // 168
bool receive_hello(const std::uint8_t* p, std::uint32_t n, int sender);               // 902
bool receive_test_text(const std::uint8_t* p, std::uint32_t n, int sender);           // 903

constexpr std::uint32_t NAMES_MESSAGE_SIZE = 81;  // 150: four names of 20 bytes, the speed
constexpr std::uint32_t NAME_MESSAGE_SIZE = 21;   // 153: the machine, its name
