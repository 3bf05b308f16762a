#include "combat/damage.h"

#include "world/unit_table.h"

// Until deaths are carried out in full, a unit without health leaves play.
void damage_unit(int victim, int) {
  if (victim < 0 || victim >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(victim)];
  if (u.health <= 0) u.status = 1;
}
