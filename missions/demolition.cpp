#include "missions/demolition.h"

#include "app/call_log.h"
#include "missions/tutorial_state.h"
#include "world/level_state.h"

std::int32_t fuse_cell = -1;

void arm_level_demolition() {
  note_call("arm_level_demolition");
  if (demolition_countdown <= 200) return;
  demolition_countdown = 200;
  if (level_number == 4 || level_number == 22 || level_number == 24) level_event_code = 54;
}

void run_demolition_event() { note_call("run_demolition_event"); }

void place_crater(int x, int y, int) { note_call("place_crater", x * 1000 + y); }
