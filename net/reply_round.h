// Reply rounds: one question to several machines and the collection of
// their answers; also the data request and its reply. One round at a time.
#pragma once
#include <array>
#include <cstdint>
#include "net/message_transport.h"

struct reply_answer {
  std::uint32_t value = 0;              // +0
  std::array<std::uint8_t, 12> rest{};  // +4, as the answering machine sent it
  std::uint32_t request_code = 0;       // +16, written on receipt
  std::uint32_t received = 0;           // +20, written on receipt
};

// The round's record; its 132-byte image is the payload of types 4 and 9.
struct reply_round {
  std::array<std::uint8_t, 24> request{};  // the request code is the word at 16
  std::uint32_t expected_replies = 0;
  std::uint32_t received_replies = 0;
  std::array<reply_answer, 4> answers{};  // by answering machine index
  // The wire word at 128 is 0 and never read; the completion routine is
  // kept beside the record.
};
constexpr std::uint32_t REPLY_ROUND_SIZE = 132;
constexpr std::uint32_t REPLY_ANSWER_SIZE = 24;
constexpr std::uint32_t DATA_REQUEST_SIZE = 28;
constexpr std::uint32_t REQUEST_WAIT_DIALOG = 21;
constexpr std::uint32_t REQUEST_RADIO = 901;

using round_completion = void (*)(const reply_round& round);

void encode_reply_round(const reply_round& r, std::uint8_t* out);  // 132 bytes
void decode_reply_round(const std::uint8_t* in, reply_round& r);
std::uint32_t request_code(const std::array<std::uint8_t, 24>& request);
void set_request_code(std::array<std::uint8_t, 24>* request, std::uint32_t code);

extern reply_round current_round;
extern round_completion current_round_completion;

// Asks the request of the destination's machines; each answers through its
// query handler and completion runs once every expected answer is in. With
// no completion the question goes as type 9 and nobody answers.
void start_reply_round(std::uint8_t destination, const std::array<std::uint8_t, 24>& request,
                       round_completion completion);
// Type 7 from a machine: its answer goes into that machine's slot, once.
void store_round_answer(std::uint32_t sender, const std::uint8_t* answer24);

using data_reply_routine = void (*)(const game_message_header& header, const std::uint8_t* request24,
                                    const std::uint8_t* reply, std::uint32_t length);
void send_data_request(std::uint8_t destination, const std::array<std::uint8_t, 24>& request,
                       data_reply_routine reply_routine);
// Type 10: hands the reply to the stored routine.
void deliver_data_reply(const game_message_header& header, const std::uint8_t* payload);
