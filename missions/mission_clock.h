// The mission clock and the level's countdown.
#pragma once
#include <cstdint>

// Sets the level's countdown; with 1 also resets the mission clock.
void set_mission_time_limit(int reset);
// One world step of the mission clock and its countdowns. Until the clock
// runs it only notes the call (and the clock counts as running again).
void update_mission_clock();
// The world stands still: the clock is marked paused, once, until it runs
// again. Notes the marking.
void mark_clock_paused();
extern std::uint8_t clock_paused;
