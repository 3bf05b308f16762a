/*
 * Keeps one generator state that each draw advances; random_below(1) returns 0 without drawing, so
 * it leaves the sequence where it was.
 */
#include "world/random.h"
#include "world/random_steps.h"

namespace {
std::uint32_t generator_state = 1;
}

int random_next() {
  generator_state = random_step(generator_state);
  return random_output(generator_state);
}

int random_below(int n) {
  if (n < 2) return 0;
  return random_scaled(random_next(), n);
}

std::uint32_t random_state() { return generator_state; }
void set_random_state(std::uint32_t state) { generator_state = state; }
