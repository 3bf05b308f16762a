// What the character sheet and the party selection leave for the message
// window: the chosen character's name and the units marked as chosen.
#pragma once
#include <array>
#include <cstdint>

#include "world/unit_record.h"

extern char chosen_character_name[20];  // not always terminated: read at most 20 bytes
extern std::array<std::uint8_t, unit_slots> party_selection_marks;  // 1: chosen
