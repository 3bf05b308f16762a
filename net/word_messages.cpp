/*
 * Packs a list of integers into a small stack buffer and hands it to the message transport in one
 * call.
 */
#include "net/word_messages.h"

#include <array>

#include "net/message_transport.h"

void send_word_message(std::uint32_t type, std::uint8_t destination, std::initializer_list<std::int64_t> words) {
  std::array<std::uint8_t, 32> payload{};
  std::size_t n = 0;
  for (const std::int64_t v : words) {
    // The 32 bytes hold 16 words; a 17th would run past the end.
    if (n + 2 > payload.size()) break;
    const std::uint16_t w = std::uint16_t(v);
    payload[n++] = std::uint8_t(w);
    // Low byte first: 0x1234 goes out as 34 12.
    payload[n++] = std::uint8_t(w >> 8);
  }
  send_game_message(type, destination, payload.data(), std::uint32_t(n));
}
