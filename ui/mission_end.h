// How the current mission ended (0 still running).
#pragma once
#include <cstdint>

extern std::uint8_t mission_end_code;  // 99: the campaign is over
