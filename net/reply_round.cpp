/*
 * Puts a question to other machines and collects what they answer, in two separate ways. A reply
 * round is reset and sent by start_reply_round, then store_round_answer fills one slot per machine
 * and runs the completion when the count is reached. A data request keeps its own request and
 * routine, and deliver_data_reply hands the reply to that routine. Both keep a single state, so a
 * new question replaces the one before.
 */
#include "net/reply_round.h"

#include <cstring>
#include "net/machine_table.h"
#include "world/unit_codec.h"

reply_round current_round{};
round_completion current_round_completion = nullptr;

namespace {
std::array<std::uint8_t, 24> stored_request{};
data_reply_routine stored_reply_routine = nullptr;
}  // namespace

void encode_reply_round(const reply_round& r, std::uint8_t* out) {
  std::memcpy(out, r.request.data(), 24);
  put_le32(out + 24, std::int32_t(r.expected_replies));
  put_le32(out + 28, std::int32_t(r.received_replies));
  // The four answers take 24 bytes each from offset 32: answer 2 starts at 80 and the last one
  // ends at 128.
  for (std::size_t i = 0; i < r.answers.size(); ++i) {
    std::uint8_t* a = out + 32 + i * REPLY_ANSWER_SIZE;
    put_le32(a, std::int32_t(r.answers[i].value));
    std::memcpy(a + 4, r.answers[i].rest.data(), 12);
    put_le32(a + 16, std::int32_t(r.answers[i].request_code));
    put_le32(a + 20, std::int32_t(r.answers[i].received));
  }
  put_le32(out + 128, 0);  // the completion routine is no business of the receivers
}

// Reads up to byte 127 without knowing the length, so the caller must have checked the payload's
// size.
void decode_reply_round(const std::uint8_t* in, reply_round& r) {
  std::memcpy(r.request.data(), in, 24);
  r.expected_replies = std::uint32_t(get_le32(in + 24));
  r.received_replies = std::uint32_t(get_le32(in + 28));
  for (std::size_t i = 0; i < r.answers.size(); ++i) {
    const std::uint8_t* a = in + 32 + i * REPLY_ANSWER_SIZE;
    r.answers[i].value = std::uint32_t(get_le32(a));
    std::memcpy(r.answers[i].rest.data(), a + 4, 12);
    r.answers[i].request_code = std::uint32_t(get_le32(a + 16));
    r.answers[i].received = std::uint32_t(get_le32(a + 20));
  }
}

std::uint32_t request_code(const std::array<std::uint8_t, 24>& request) {
  return std::uint32_t(get_le32(request.data() + 16));
}

void set_request_code(std::array<std::uint8_t, 24>* request, std::uint32_t code) {
  put_le32(request->data() + 16, std::int32_t(code));
}

void start_reply_round(std::uint8_t destination, const std::array<std::uint8_t, 24>& request,
                       round_completion completion) {
  current_round_completion = completion;
  current_round.expected_replies = 0;
  current_round.received_replies = 0;
  // Only the mark is cleared: value and rest keep the last round's contents, so look at received
  // before using them.
  for (reply_answer& a : current_round.answers) a.received = 0;
  current_round.request = request;
  std::uint8_t bytes[REPLY_ROUND_SIZE];
  encode_reply_round(current_round, bytes);
  // Sending type 4 counts the expected replies into the record.
  send_game_message(completion != nullptr ? MSG_QUERY_ROUND : MSG_QUERY_NOTICE, destination, bytes, REPLY_ROUND_SIZE);
}

void store_round_answer(std::uint32_t sender, const std::uint8_t* answer24) {
  // The index is unsigned, so a negative one converted on the way in is refused here too.
  if (sender >= current_round.answers.size()) return;
  reply_answer& a = current_round.answers[sender];
  // A machine answers once a round: a second answer changes nothing.
  if (a.received != 0) return;
  a.value = std::uint32_t(get_le32(answer24));
  std::memcpy(a.rest.data(), answer24 + 4, 12);
  // Taken from the question this machine asked; bytes 16 to 23 of the answer are ignored.
  a.request_code = request_code(current_round.request);
  a.received = 1;
  ++current_round.received_replies;
  // With 3 replies expected, the third machine's answer runs the completion; a fourth would make
  // the count 4 and not run it again.
  if (current_round.received_replies == current_round.expected_replies && current_round.expected_replies != 0 &&
      current_round_completion != nullptr)
    current_round_completion(current_round);
}

void send_data_request(std::uint8_t destination, const std::array<std::uint8_t, 24>& request,
                       data_reply_routine reply_routine) {
  // Stored before the send, so that the reply finds them however soon it comes.
  stored_reply_routine = reply_routine;
  stored_request = request;
  // The first 4 of the 28 bytes stay zero; the request follows them.
  std::uint8_t bytes[DATA_REQUEST_SIZE] = {};
  std::memcpy(bytes + 4, request.data(), 24);
  send_game_message(MSG_DATA_REQUEST, destination, bytes, DATA_REQUEST_SIZE);
}

void deliver_data_reply(const game_message_header& header, const std::uint8_t* payload) {
  if (stored_reply_routine != nullptr) stored_reply_routine(header, stored_request.data(), payload, header.length);
}
