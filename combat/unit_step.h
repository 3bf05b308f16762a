// The per-unit step of ranged fire: reloading, the party's volley and, when
// the weapon is ready, the shot.
#pragma once
#include <cstdint>

// Firing is 1 when the unit stands at its target with action 3: only then
// does a firearm's shot hit anything.
void step_unit(int unit, int firing);
// The reload gauge of an own member in the group panel, redrawn at 0, 20,
// 40, 60 and 80 per cent (also when the counter arrives from the master).
void report_reload_progress(int unit);
// The dynamite's target cell: the pointer's cell of the right-click throw,
// the target's cell of a shot (the projectile's target). -1 none.
extern std::int32_t throw_target_cell;
