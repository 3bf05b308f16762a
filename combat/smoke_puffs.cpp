#include "combat/smoke_puffs.h"

#include "app/call_log.h"

void clear_smoke_puffs() {}
void update_smoke_puffs() { note_call("update_smoke_puffs"); }
