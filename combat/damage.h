// Settling a hit on a unit whose health has already been changed.
#pragma once

// When the health is 0 or less the death is carried out. Until combat
// exists the death is the least of it: the unit becomes a body lying on its
// cell and the view is redrawn. Counts its calls in damage_unit_calls.
void damage_unit(int victim, int attacker);
extern int damage_unit_calls;
