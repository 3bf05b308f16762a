// The parts of the unit update its two passes share, and the pass over the
// units after the people: cannon objects firing and the bears and wolves
// that hunt or were attacked.
#pragma once

#include "world/unit_record.h"

void update_creature(int slot);

// Woken to fight: action timer, hold and standing still cleared, task 1.
void rouse_unit(unit_record& u);
// The unit turns toward its target and halts where it stands; with_goal
// also puts its pixel goal there.
void turn_and_halt(int slot, const unit_record& target, bool with_goal);
