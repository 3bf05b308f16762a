#include "combat/projectiles.h"

#include "app/call_log.h"
#include "missions/map_triggers.h"
#include "world/random.h"

std::array<projectile_record, projectile_slots> projectile_records{};

// No projectile flies yet: freeing one clears it.
void clear_projectiles() {
  for (projectile_record& p : projectile_records) p.bytes.fill(0);
}
// Until projectiles fly the arrow batteries (type 8) stay as they are; the
// quicksands start their sand at different frames.
void create_trap_projectiles() {
  for (map_trigger& t : map_triggers)
    if (t.type == 1) t.counter = std::int8_t(random_below(19));
}
void update_projectiles() { note_call("update_projectiles"); }

std::int32_t trap_arrow_cell = 0;

void mark_projectile_cells() {}
void draw_projectiles() {}
void spawn_falling_rocks(int, int unit) { note_call("spawn_falling_rocks", unit); }

bool projectile_answer = true;

bool spawn_projectile(int kind, int source, int hit_flag) {
  note_call("spawn_projectile", kind);
  return projectile_answer;
}
