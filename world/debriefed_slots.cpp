/*
 * Defines the eight per-slot debriefing flags, which start at 0.
 */
#include "world/debriefed_slots.h"

std::array<std::uint8_t, 8> debriefed_slots{};
