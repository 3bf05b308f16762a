// What the skill routines tell the player.
#pragma once

#include "world/unit_record.h"

// A skill without its full charge: its help text (message kind 9).
void show_skill_help(int skill);
// The unit belongs to the player at this machine: an own unit in single
// play, in a network game one of this machine's player slot.
bool unit_played_here(const unit_record& u);
