// The random generator's step and draws, for loops that take many numbers
// from a local copy of the state (random_state, then set_random_state after).
#pragma once
#include <cstdint>

constexpr std::uint32_t random_step(std::uint32_t state) { return state * 214013u + 2531011u; }
// The 15-bit number (0..32767) a state gives.
constexpr int random_output(std::uint32_t state) { return int((state >> 16) & 0x7FFF); }
// random_below's scaling of a drawn number r (0..32767) to 0..n-1.
constexpr int random_scaled(int r, int n) {
  if (n < 2) return 0;
  // r below 2^15 and n up to 2^15: the product fits and q = r n / 2^15 < n.
  if (n <= 32768 && r >= 0 && r < 32768) return (r * n) >> 15;
  // The product wraps like the original 32-bit arithmetic.
  const std::int32_t product = std::int32_t(std::uint32_t(std::uint64_t(std::int64_t(r) * std::int64_t(n))));
  const std::int16_t q = std::int16_t(std::uint16_t(std::uint32_t(product / 32768)));
  return (q >= 0 && q < n) ? q : 0;
}
