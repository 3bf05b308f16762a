/*
 * Keeps a separate generator state, starting at 1, that moves on only when a number is drawn or it
 * is set.
 */
#include "view/view_random.h"

#include "world/random_steps.h"

namespace {
std::uint32_t view_generator_state = 1;
}

int view_random_below(int n) {
  if (n < 2) return 0;
  view_generator_state = random_step(view_generator_state);
  return random_scaled(random_output(view_generator_state), n);
}

std::uint32_t view_random_state() { return view_generator_state; }
void set_view_random_state(std::uint32_t state) { view_generator_state = state; }
