#include "missions/mission_clock.h"

#include "app/call_log.h"

std::uint8_t clock_paused = 0;

// The level clocks are not built yet.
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
