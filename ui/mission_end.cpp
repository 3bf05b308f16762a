#include "ui/mission_end.h"

#include "app/call_log.h"
#include "app/main_windows.h"

std::uint8_t mission_end_code = 0;
std::int32_t mission_outcome = -1;

void end_mission(int code) {
  note_call("end_mission", code);
  mission_outcome = code;
  if (mission_end_code != 0) return;
  mission_end_code = 1;
  stop_timer_handler();
}
