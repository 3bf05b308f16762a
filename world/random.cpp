#include "world/random.h"

namespace {
std::uint32_t generator_state = 1;
}

int random_next() {
  generator_state = generator_state * 214013u + 2531011u;
  return int((generator_state >> 16) & 0x7FFF);
}

int random_below(int n) {
  if (n < 2) return 0;
  const std::int64_t r = random_next();
  // The product wraps like the original 32-bit arithmetic.
  const std::int32_t product = std::int32_t(std::uint32_t(std::uint64_t(r * std::int64_t(n))));
  const std::int16_t q = std::int16_t(std::uint16_t(std::uint32_t(product / 32768)));
  return (q >= 0 && q < n) ? q : 0;
}

std::uint32_t random_state() { return generator_state; }
void set_random_state(std::uint32_t state) { generator_state = state; }
