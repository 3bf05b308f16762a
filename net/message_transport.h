// Game messages between the machines: the 20-byte header, the one send
// operation with its destination codes, the polled receive loop and the
// receive timer, and the game's three handlers.
//
// On the wire a game message is byte 0 = 0, the header at 1 and the
// payload at 21, all integers little-endian.
#pragma once
#include <cstdint>
#include <vector>

struct game_message_header {
  std::uint32_t marker = 31;  // 31 on the wire; 1 in the local send notice
  std::uint32_t type = 0;
  std::uint32_t length = 0;  // payload bytes
  std::uint32_t sender = 0;  // machine index, 0 the master
  std::uint32_t extra = 0;   // not significant on the wire
};
constexpr std::uint32_t GAME_HEADER_SIZE = 20;
constexpr std::uint32_t GAME_FRAME_OVERHEAD = 21;
void encode_game_header(const game_message_header& h, std::uint8_t* out);  // 20 bytes
void decode_game_header(const std::uint8_t* in, game_message_header& h);

// Destination codes.
enum : std::uint8_t {
  DEST_ALL = 251,  // every machine, the own one served directly
  DEST_MASTER = 252,
  DEST_SLAVES = 253,
  DEST_OTHERS = 254,  // every machine but the own one
  DEST_SELF = 255,
};

// Core message types the network layer handles itself.
enum : std::uint32_t {
  MSG_CHAT_LINE = 1,
  MSG_FILE_PROLOGUE = 2,
  MSG_FILE_CHUNK = 3,
  MSG_QUERY_ROUND = 4,
  MSG_NOTHING = 5,
  MSG_VALUE = 6,
  MSG_QUERY_ANSWER = 7,
  MSG_DATA_REQUEST = 8,
  MSG_QUERY_NOTICE = 9,
  MSG_DATA_REPLY = 10,
  MSG_SEND_NOTICE = 11,
  MSG_PROBE = 12,
  MSG_PROBE_ANSWER = 13,
  MSG_CLOSE_WAIT = 14,
  MSG_GAME_STARTED = 20,
};

struct reply_round;
using query_handler = void (*)(const reply_round& round, std::uint8_t* answer24);
using game_handler = void (*)(const game_message_header& header, const std::uint8_t* payload);
// Fills the reply bytes for a data request; their count goes to *length.
using data_handler = void (*)(const game_message_header& header, const std::uint8_t* request24,
                              std::vector<std::uint8_t>* reply);

void set_game_message_handlers(query_handler query, game_handler game, data_handler data);
void set_query_handler(query_handler query);
void set_game_handler(game_handler game);
void set_data_handler(data_handler data);
query_handler current_query_handler();

// Sends one game message; the core types fix their own payload length
// (1: the text and its NUL; 4, 9: 132; 5, 14: none; 6: 4; 7: 24; 8: 28).
void send_game_message(std::uint32_t type, std::uint8_t destination, const void* payload, std::uint32_t length);
// Sees every game message given to send_game_message, before it is sent
// (tests record the game's messages through it). Null: nothing sees them.
using game_message_tap_fn = void (*)(std::uint32_t type, std::uint8_t destination, const void* payload,
                                     std::uint32_t length);
extern game_message_tap_fn game_message_tap;
// Raw lobby bytes from the own player to every other player (251) or to
// the master's player (252). 1 when sent.
int send_lobby_message(std::uint8_t destination, const void* data, std::uint32_t length);
// Guaranteed send, up to 10 attempts 200 ms apart; the last result.
int send_dplay_packet(std::uint32_t from, std::uint32_t to, const void* data, std::uint32_t size);

// The core dispatcher of one game message; the payload holds header.length bytes.
void receive_game_message(const game_message_header& header, const std::uint8_t* payload);
// Hands a message to the game's handler (when one is set).
void pass_to_game(const game_message_header& header, const std::uint8_t* payload);
// A received file's notice (the type its file id) to the game.
void pass_file_notice(const game_message_header& header, const std::uint8_t* payload);

void receive_network_messages();
void start_receive_timer(int fast);
void stop_receive_timer();

// How the transport's buffers were used (tests look at the paths taken).
struct transport_counts {
  std::uint32_t static_sends = 0;     // frames laid out in the 60000-byte send buffer
  std::uint32_t allocated_sends = 0;  // frames in a buffer of their own
  std::uint32_t allocated_receives = 0;
};
extern transport_counts transport_use;

constexpr std::uint32_t SEND_BUFFER_SIZE = 60000;
constexpr std::uint32_t RECEIVE_BUFFER_SIZE = 50000;
