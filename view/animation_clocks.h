// The clocks of the map's animations, advanced by the game screen's tick.
#pragma once
#include <cstdint>

extern std::uint8_t phase3_counter;      // 0, 1, 2 with each world step; also called step_phase_3
extern std::uint8_t phase9_counter;      // 0 to 8 with each world step; also called step_phase_9
extern std::uint8_t flag_phase_counter;  // 0 to 20 with each tick; also called tick_phase

void advance_step_clocks();  // one world step
void advance_tick_clock();   // one tick
