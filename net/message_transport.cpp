/*
 * Sends game messages to one or several machines and sorts those that arrive. A destination code
 * becomes a range of machine indexes; each remote one gets a framed copy through the session,
 * while this machine's own copy goes straight to the receiver. The receiver handles the core types
 * here and hands the rest to the registered game handler. Since a receive may itself send an
 * answer, sending and receiving can nest. Core messages that ask for data are answered through the
 * query and data handlers.
 */
#include "net/message_transport.h"

#include <array>
#include <cstring>
#include "net/chat_window.h"
#include "net/file_transfer.h"
#include "net/game_dispatch.h"
#include "net/netgame_cases.h"
#include "net/lobby_dialogs.h"
#include "net/machine_table.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/reply_round.h"
#include "net/session.h"
#include "platform/net_session.h"
#include "platform/window.h"
#include "world/unit_codec.h"

transport_counts transport_use{};

namespace {

query_handler the_query_handler = nullptr;
game_handler the_game_handler = nullptr;
data_handler the_data_handler = nullptr;

std::array<std::uint8_t, SEND_BUFFER_SIZE> send_buffer{};
// Stands in for an empty body, whose vector may give a null pointer, so that receivers get a
// readable address.
const std::uint8_t no_payload[4] = {};

constexpr int SEND_ATTEMPTS = 10;
constexpr std::uint32_t SEND_RETRY_MS = 200;

// The payload length a core type fixes; other types take the caller's.
std::uint32_t core_length(std::uint32_t type, const void* payload, std::uint32_t length) {
  switch (type) {
    case MSG_CHAT_LINE: {
      // The scan stops at the given length, or at CHAT_LINE_MAX when that is 0. "hello" with
      // length 0 counts 6 bytes with its NUL; with length 3 it counts 4. A null text counts 1.
      const std::uint32_t room = length != 0 ? length : CHAT_LINE_MAX;
      return payload != nullptr ? std::uint32_t(strnlen(static_cast<const char*>(payload), room)) + 1 : 1;
    }
    case MSG_QUERY_ROUND:
    case MSG_QUERY_NOTICE: return 132;
    case MSG_NOTHING:
    case MSG_CLOSE_WAIT: return 0;
    case MSG_VALUE: return 4;
    case MSG_QUERY_ANSWER: return 24;
    case MSG_DATA_REQUEST: return 28;
    default: return length;
  }
}

// A core message shorter than its layout is dropped.
bool sized(const game_message_header& h, const std::uint8_t* payload, std::uint32_t need) {
  // Longer messages pass; the bytes past the layout are left unread.
  if (h.length >= need) return true;
  net_log_drop("core layout", h.sender, payload, h.length);
  return false;
}

}  // namespace

void encode_game_header(const game_message_header& h, std::uint8_t* out) {
  put_le32(out, std::int32_t(h.marker));
  put_le32(out + 4, std::int32_t(h.type));
  put_le32(out + 8, std::int32_t(h.length));
  put_le32(out + 12, std::int32_t(h.sender));
  put_le32(out + 16, std::int32_t(h.extra));
}

void decode_game_header(const std::uint8_t* in, game_message_header& h) {
  h.marker = std::uint32_t(get_le32(in));
  h.type = std::uint32_t(get_le32(in + 4));
  h.length = std::uint32_t(get_le32(in + 8));
  h.sender = std::uint32_t(get_le32(in + 12));
  h.extra = std::uint32_t(get_le32(in + 16));
}

void set_game_message_handlers(query_handler query, game_handler game, data_handler data) {
  the_query_handler = query;
  the_game_handler = game;
  the_data_handler = data;
}
void set_query_handler(query_handler query) { the_query_handler = query; }
void set_game_handler(game_handler game) { the_game_handler = game; }
void set_data_handler(data_handler data) { the_data_handler = data; }
query_handler current_query_handler() { return the_query_handler; }

int send_dplay_packet(std::uint32_t from, std::uint32_t to, const void* data, std::uint32_t size) {
  if (dplay_session == nullptr) return plat::NET_INVALIDOBJECT;
  int rc = plat::NET_GENERIC;
  // Blocks the caller while it retries: each failure is followed by a 200 ms sleep, so ten
  // failures take at least 2 seconds. The last error is returned.
  for (int attempt = 0; attempt < SEND_ATTEMPTS; ++attempt) {
    rc = plat::net_send(dplay_session, from, to, data, size);
    if (rc == plat::NET_OK) return rc;
    plat::sleep_ms(SEND_RETRY_MS);
  }
  return rc;
}

int send_lobby_message(std::uint8_t destination, const void* data, std::uint32_t length) {
  // Stays 0 for DEST_ALL, which addresses every player.
  std::uint32_t to = 0;
  if (destination == DEST_MASTER) {
    to = machine_table[0].player_id;
    if (to == 0) return 0;  // 0 would mean every player
  } else if (destination != DEST_ALL) {
    return 0;
  }
  return send_dplay_packet(own_player_id, to, data, length) == plat::NET_OK ? 1 : 0;
}

game_message_tap_fn game_message_tap = nullptr;

void send_game_message(std::uint32_t type, std::uint8_t destination, const void* payload, std::uint32_t length) {
  // The tap sees the call as made, before the destination is resolved or the length corrected, so
  // also calls that send nothing.
  if (game_message_tap != nullptr) game_message_tap(type, destination, payload, length);
  const int own = own_machine_index;
  const int count = connected_machines;
  // An inclusive range that starts empty. With 3 machines DEST_SLAVES gives 1 to 2; with 1 machine
  // it gives 1 to 0, and the loops below do nothing.
  int first = 0, last = -1;
  if (destination <= 3) {
    if (destination >= count) return;
    first = last = destination;
  } else if (destination == DEST_ALL || destination == DEST_OTHERS) {
    last = count - 1;
  } else if (destination == DEST_MASTER) {
    last = 0;
  } else if (destination == DEST_SLAVES) {
    first = 1;
    last = count - 1;
  } else if (destination == DEST_SELF) {
    first = last = own;
  } else {
    return;
  }
  const std::uint32_t n = core_length(type, payload, length);
  // The sum is made in 64 bits, so that a length near the 32-bit limit cannot wrap round and pass.
  if (std::uint64_t(n) + GAME_FRAME_OVERHEAD > plat::NET_MAX_MESSAGE) return;  // no session carries it
  // The call's own copy: nothing a nested send or receive does reaches it.
  std::vector<std::uint8_t> body(n);
  if (n != 0 && payload != nullptr) {
    // For a chat line n includes the NUL, which the caller's text may lack within its length; the
    // last byte stays 0 from the vector's fill.
    const std::uint32_t given = type == MSG_CHAT_LINE ? n - 1 : n;
    std::memcpy(body.data(), payload, given);
  }
  game_message_header h;
  h.type = type;
  h.length = n;
  h.sender = std::uint32_t(own);
  // The replies are counted before the first send, because this machine's own copy is answered
  // inside the loop below. With 3 machines DEST_ALL adds 3 and DEST_OTHERS adds 2.
  if (type == MSG_QUERY_ROUND) {
    for (int i = first; i <= last; ++i)
      if (!(destination == DEST_OTHERS && i == own)) ++current_round.expected_replies;
  }
  for (int i = first; i <= last; ++i) {
    if (i == own) {
      if (destination != DEST_OTHERS) receive_game_message(h, body.empty() ? no_payload : body.data());
      continue;
    }
    if (i < 0 || i > 3) continue;
    const std::uint32_t to = machine_table[std::size_t(i)].player_id;
    if (to == 0) continue;  // a machine this one does not know yet
    const std::uint32_t size = GAME_FRAME_OVERHEAD + n;
    std::vector<std::uint8_t> own_buffer;
    std::uint8_t* frame = send_buffer.data();
    if (size >= SEND_BUFFER_SIZE) {
      own_buffer.resize(size);
      frame = own_buffer.data();
      ++transport_use.allocated_sends;
    } else {
      ++transport_use.static_sends;
    }
    // The zero kind byte tells a game message from a lobby message. The frame is built anew for
    // each machine, since the handler called below may send and overwrite the shared buffer.
    frame[0] = 0;
    encode_game_header(h, frame + 1);
    if (n != 0) std::memcpy(frame + GAME_FRAME_OVERHEAD, body.data(), n);
    // A machine that cannot be reached is passed over after its retries; the remaining ones still
    // get the message.
    if (send_dplay_packet(own_player_id, to, frame, size) != plat::NET_OK) continue;
    count_sent_bytes(size);
    // The game handler is told of each successful send, with the sent type in extra. The notice
    // names a sender other than this machine: 1 on machine 0, and 0 elsewhere.
    if (the_game_handler != nullptr) {
      game_message_header notice;
      notice.marker = 1;
      notice.type = MSG_SEND_NOTICE;
      notice.length = 0;
      notice.sender = own == 0 ? 1 : 0;
      notice.extra = type;
      the_game_handler(notice, no_payload);
    }
  }
}

void pass_to_game(const game_message_header& header, const std::uint8_t* payload) {
  if (the_game_handler == nullptr) return;
  // Send notices are local, so they are neither counted nor logged as messages.
  if (header.type != MSG_SEND_NOTICE) {
    ++net_messages_handed;
    note_handed_type(header.type);
    net_log_message(header.type, header.sender, payload, header.length);
  }
  the_game_handler(header, payload);
}

void pass_file_notice(const game_message_header& header, const std::uint8_t* payload) {
  // The game's dispatcher takes the file cases only from a notice.
  if (the_game_handler != dispatch_game_message) return pass_to_game(header, payload);
  // The same bookkeeping as in pass_to_game, which this path goes round.
  ++net_messages_handed;
  note_handed_type(header.type);
  net_log_message(header.type, header.sender, payload, header.length);
  dispatch_file_notice(header, payload);
}

void receive_game_message(const game_message_header& h, const std::uint8_t* payload) {
  switch (h.type) {
    case MSG_CHAT_LINE: receive_chat_line(payload, h.length, h.sender); return;
    case MSG_FILE_CHUNK: receive_file_chunk(h, payload); return;
    case MSG_QUERY_ROUND:
    case MSG_QUERY_NOTICE: {
      if (!sized(h, payload, 132)) return;
      reply_round round;
      decode_reply_round(payload, round);
      // Without a query handler a round is still answered, with 24 zero bytes, so the asker gets
      // its reply. A notice runs the handler too, but its answer is dropped.
      std::uint8_t answer[24] = {};
      if (the_query_handler != nullptr) the_query_handler(round, answer);
      if (h.type == MSG_QUERY_ROUND) send_game_message(MSG_QUERY_ANSWER, std::uint8_t(h.sender), answer, 24);
      return;
    }
    case MSG_NOTHING:
    case MSG_VALUE:
    case MSG_PROBE_ANSWER: return;
    case MSG_QUERY_ANSWER:
      if (sized(h, payload, 24)) store_round_answer(h.sender, payload);
      return;
    case MSG_DATA_REQUEST: {
      if (!sized(h, payload, 28) || the_data_handler == nullptr) return;
      std::vector<std::uint8_t> reply;
      // The handler gets the request from its fifth byte on; the size check leaves it at least 24
      // bytes. An empty reply is sent as well, but without a handler nothing goes back.
      the_data_handler(h, payload + 4, &reply);
      send_game_message(MSG_DATA_REPLY, std::uint8_t(h.sender), reply.data(), std::uint32_t(reply.size()));
      return;
    }
    case MSG_DATA_REPLY: deliver_data_reply(h, payload); return;
    case MSG_PROBE:
      // The probe's first four bytes go back unchanged.
      if (sized(h, payload, 4)) send_game_message(MSG_PROBE_ANSWER, std::uint8_t(h.sender), payload, 4);
      return;
    case MSG_CLOSE_WAIT: close_wait_dialog(); return;
    case MSG_GAME_STARTED:
      // The flag closes admissions before the lobby dialog is ended. The game handler gets the
      // message last, once the chat window has been asked for if it was not open.
      game_started_flag = 1;
      end_slave_lobby(1);
      if (chat_window_open() == 0) open_chat_window();
      pass_to_game(h, payload);
      return;
    default: pass_to_game(h, payload); return;
  }
}
