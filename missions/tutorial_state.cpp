#include "missions/tutorial_state.h"

#include "app/call_log.h"

std::uint8_t tutorial_mode = 0;
std::uint8_t tutorial_step = 0;
std::uint8_t tutorial_step_done = 0;
std::uint8_t demolition_countdown = 201;
std::uint8_t demolition_building = 0;
std::uint8_t tutorial_event_flag = 0;
std::uint8_t tutorial_over = 0;

int run_tutorial_script() {
  note_call("run_tutorial_script");
  return tutorial_over;
}
