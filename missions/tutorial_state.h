// The tutorial's state as other subsystems read it.
#pragma once
#include <cstdint>

extern std::uint8_t tutorial_mode;          // 1 while the tutorial runs
extern std::uint8_t demolition_countdown;   // 200 idle, below 18 while a hut burns
extern std::uint8_t demolition_building;
extern std::uint8_t tutorial_step;
extern std::uint8_t tutorial_event_flag;   // raised for the tutorial script by items and caves
