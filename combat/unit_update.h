// The per-step unit update: orders, targeting and fighting.
#pragma once

// One world step of every unit's orders and fights. Only the master of a
// network game decides them; a slave, and any machine while combat is
// suspended, changes nothing and answers true. False, with nothing
// changed, while a mission end is under way: the rest of the world step is
// skipped. Notes the call.
bool update_units();
