// The per-unit step of ranged fire: reloading and, when the weapon is
// ready, the shot.
#pragma once

// Firing is 1 when the unit stands at its target with action 3. Until
// ranged fire exists, notes "step_unit(unit)".
void step_unit(int unit, int firing);
