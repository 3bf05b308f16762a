// Settling a hit on a unit.
#pragma once

// The unit's health has already been lowered; at 0 or less the unit dies.
// attacker 201: no unit (hazards, drowning).
void damage_unit(int victim, int attacker);
