// Game message payloads written as the game lays them out: 16-bit
// little-endian words.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

inline std::vector<std::uint8_t> words(std::initializer_list<int> values) {
  std::vector<std::uint8_t> b;
  for (int v : values) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(unsigned(v) >> 8));
  }
  return b;
}
