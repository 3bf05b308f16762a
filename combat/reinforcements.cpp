#include "combat/reinforcements.h"

#include "app/call_log.h"

void respawn_unit_at_map_edge(int unit) { note_call("respawn_unit_at_map_edge", unit); }
