#include "combat/damage.h"

#include "view/view_renderer.h"
#include "world/unit_table.h"

int damage_unit_calls = 0;

void damage_unit(int victim, int attacker) {
  (void)attacker;
  ++damage_unit_calls;
  if (victim < 0 || victim >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(victim)];
  if (u.health > 0 || u.status != 0) return;
  u.status = 2;
  u.action = 0;
  u.moving = 0;
  redraw_game_view(1);
}
