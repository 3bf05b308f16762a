// Settling a loss of hit points: every hit of the game lowers the victim's
// health and then calls damage_unit, the one place that decides what
// follows (the invulnerable healed, shelters, the other machines told, and
// below 1 health the death with all it brings).
#pragma once

constexpr int no_attacker = 201;

// After the caller lowered the victim's health. The attacker is a unit slot
// or 201 (nobody); a victim outside the table is ignored and an attacker
// outside it counts as nobody.
void damage_unit(int victim, int attacker);
// The same hit as another machine applied it (message 118): nothing is
// sent again.
void damage_unit_networked(int victim, int attacker);
// The morale of both sides after a kill by the unit.
void morale_after_kill(int killer);
