// Melee: two units standing at each other count their strikes; an exchange
// rates both sides, each rolls once, and a blow lands only when exactly one
// roll succeeds.
#pragma once

// The combat step of a person at its target: shooting (action 3) or, in
// close combat (action 4), the strike once its counter passes its interval.
void melee_person(int unit);
// The strike of a hunting bear or wolf beside its target.
void melee_creature(int unit);
// One exchange between the attacker and its target_unit.
void resolve_melee(int attacker);
// The rating of unit a fighting unit b (may be negative).
int melee_rating(int a, int b);
// Whether the target faces the attacker (the attacker's odd facings always
// count as faced).
bool faces_attacker(int attacker, int target);
// The unit gives itself away: camouflage, deer and beaver disguises end.
void drop_disguises(int unit);
