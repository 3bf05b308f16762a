#include "combat/smoke_puffs.h"

void clear_smoke_puffs() {}
void erase_smoke_puffs() {}
void draw_smoke_puffs() {}
void spawn_smoke_at_cell(std::int32_t) {}
