#include "missions/tutorial_state.h"

std::uint8_t tutorial_mode = 0;
std::uint8_t demolition_countdown = 200;
std::uint8_t demolition_building = 0;
