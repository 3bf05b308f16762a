#include "missions/tutorial_state.h"

std::uint8_t tutorial_mode = 0;
std::uint8_t demolition_countdown = 200;
std::uint8_t demolition_building = 0;
std::uint8_t tutorial_step = 0;
std::uint8_t tutorial_event_flag = 0;
