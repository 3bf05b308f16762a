/*
 * Clears the two disguise bytes of one unit; the call is noted even for a slot outside the table.
 */
#include "combat/skill_states.h"

#include "app/call_log.h"
#include "world/unit_table.h"

void cancel_active_skills(int unit) {
  note_call("cancel_active_skills", unit);
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  u.skill_active[14] = 0;
  u.skill_active[15] = 0;
}
