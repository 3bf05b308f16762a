#include "missions/mission_clock.h"

#include "app/call_log.h"

mission_clock_state mission_clock;
std::uint8_t clock_paused = 0;

// The mission clock is not built yet; levels run without a time limit.
void set_mission_time_limit(int) {}

void update_mission_clock() {
  note_call("update_mission_clock");
  clock_paused = 0;
}

void mark_clock_paused() {
  if (clock_paused != 0) return;
  clock_paused = 1;
  note_call("mark_clock_paused");
}
