// The per-step unit update: orders, targeting and fighting.
#pragma once

// One world step of every unit's orders and fights. Only the master of a
// network game decides them; a slave, and any machine while combat is
// suspended, changes nothing and answers true. False, with nothing
// changed, while a mission end is under way: the rest of the world step is
// skipped. Notes the call.
bool update_units();

// The foe fell and his slot came back elsewhere at once (a reinforcement at
// the map's edge): every person fighting him ends that fight as for a
// fallen foe, walking on with the player's order or standing.
void end_fights_with(int foe);
