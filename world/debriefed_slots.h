// Per party slot, 1 when the slot held a roster character at the end of the
// mission (set by the end-of-mission growth step).
#pragma once
#include <array>
#include <cstdint>

extern std::array<std::uint8_t, 8> debriefed_slots;
