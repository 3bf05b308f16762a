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
// In a network game every wound has one machine that decides it and tells
// the others (message 118): the master any hit of combat; a wound that no
// combat order made (a drowning, a trap's creature, both seen as they are
// drawn) the machine of the player who owns the unit, the master for a unit
// of no player. Whether this machine decides such a wound of the unit:
bool decides_wound_here(int unit);
// Whether a wound of the unit may come from machine m: from the master any,
// from a slave only one of its own player's units.
bool machine_may_wound(int machine, int unit);
// The morale of both sides after a kill by the unit.
void morale_after_kill(int killer);
