#include "combat/melee.h"

#include "app/call_log.h"
#include "world/unit_table.h"

void melee_person(int unit) { note_call("melee_person", unit); }
void melee_creature(int unit) { note_call("melee_creature", unit); }

void drop_disguises(int unit) {
  note_call("drop_disguises", unit);
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  u.skill_active[3] = u.skill_active[14] = u.skill_active[15] = 0;
}
