// What the character sheet and the party selection leave for the message
// window: the units marked as chosen (the chosen character's name is
// player_name, world/level_start.h).
#pragma once
#include <array>
#include <cstdint>

#include "world/unit_record.h"

extern std::array<std::uint8_t, unit_slots> party_selection_marks;  // 1: chosen
