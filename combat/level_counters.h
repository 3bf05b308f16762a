// The level's counters are bytes that the end of the level reads: they stop
// at 0 and at 255 instead of wrapping round.
#pragma once
#include <cstdint>

inline void count_down(std::uint8_t& counter) {
  if (counter > 0) --counter;
}
inline void count_up(std::uint8_t& counter) {
  if (counter < 255) ++counter;
}
