#include "combat/smoke_puffs.h"

#include "app/call_log.h"

void clear_smoke_puffs() {}
void update_smoke_puffs() { note_call("update_smoke_puffs"); }
void erase_smoke_puffs() {}
void draw_smoke_puffs() {}
void spawn_smoke_at_cell(std::int32_t) {}
