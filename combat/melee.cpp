#include "combat/melee.h"

#include "app/call_log.h"

void melee_person(int unit) { note_call("melee_person", unit); }
void melee_creature(int unit) { note_call("melee_creature", unit); }
