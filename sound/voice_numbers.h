// The voice number of each character index (roster id), 0 for none.
#pragma once
#include <array>
#include <cstdint>

extern const std::array<std::int8_t, 64> unit_voice_numbers;
