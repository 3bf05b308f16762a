#include "combat/smoke_puffs.h"

#include "app/call_log.h"

std::array<smoke_puff, smoke_puff_slots> smoke_puffs{};

void clear_smoke_puffs() {
  for (smoke_puff& p : smoke_puffs) p.bytes.fill(0);
}
void update_smoke_puffs() { note_call("update_smoke_puffs"); }
void erase_smoke_puffs() {}
void draw_smoke_puffs() {}
void spawn_smoke_at_cell(std::int32_t cell) { note_call("spawn_smoke_at_cell", cell); }
