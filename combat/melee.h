// Melee: the combat step of a person at its target and the strike of a
// hunting bear or wolf.
#pragma once

// Until melee exists, each notes its call with the unit.
void melee_person(int unit);
void melee_creature(int unit);
// Switches off the unit's camouflage, deer and beaver disguises. Until
// melee exists it only clears them and notes the call.
void drop_disguises(int unit);
