/*
 * Counters that wrap to 0 after their last value. The two step clocks advance together, so the
 * 3-phase one repeats three times per 9-phase round.
 */
#include "view/animation_clocks.h"

std::uint8_t phase3_counter = 0;
std::uint8_t phase9_counter = 0;
std::uint8_t flag_phase_counter = 0;

void advance_step_clocks() {
  phase9_counter = phase9_counter >= 8 ? 0 : std::uint8_t(phase9_counter + 1);
  phase3_counter = phase3_counter >= 2 ? 0 : std::uint8_t(phase3_counter + 1);
}

void advance_tick_clock() { flag_phase_counter = flag_phase_counter >= 20 ? 0 : std::uint8_t(flag_phase_counter + 1); }
