// Game messages whose payload is a row of 16-bit little-endian words.
#pragma once
#include <cstdint>
#include <initializer_list>

// Sends the words (each value cut to 16 bits, at most 16 of them; more are
// left out) as one game message.
void send_word_message(std::uint32_t type, std::uint8_t destination, std::initializer_list<std::int64_t> words);
