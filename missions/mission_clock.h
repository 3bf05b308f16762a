// The mission clock and the level's countdown.
#pragma once
#include <cstdint>

// The clock of the mission in seconds: its running total, the total the
// save carries, the accumulator and the local time it started at.
struct mission_clock_state {
  std::int64_t running_total = 0;
  std::int64_t elapsed_total = 0;
  std::int64_t accumulator = 0;
  std::int64_t start_time = 0;
};
extern mission_clock_state mission_clock;

// Sets the level's countdown; with 1 also resets the mission clock.
void set_mission_time_limit(int reset);
// One world step of the mission clock and its countdowns. Until the clock
// runs it only notes the call (and the clock counts as running again).
void update_mission_clock();
// The world stands still: the clock is marked paused, once, until it runs
// again. Notes the marking.
void mark_clock_paused();
extern std::uint8_t clock_paused;
