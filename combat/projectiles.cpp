#include "combat/projectiles.h"

#include "app/call_log.h"

std::array<projectile_record, projectile_slots> projectile_records{};

// No projectile flies yet: freeing one clears it.
void clear_projectiles() {
  for (projectile_record& p : projectile_records) p.bytes.fill(0);
}
void create_trap_projectiles() {}
void update_projectiles() { note_call("update_projectiles"); }
void mark_projectile_cells() {}
void draw_projectiles() {}

bool projectile_answer = true;

bool spawn_projectile(int kind, int source, int hit_flag) {
  note_call("spawn_projectile", kind);
  return projectile_answer;
}
