/*
 * Gives a unit its target and the reach of its current action, then plans a path to the enemy's
 * cell only if approach_or_in_range returns false.
 */
#include "combat/join_fight.h"

#include "combat/range_tests.h"
#include "combat/weapon_range.h"
#include "movement/step_passability.h"
#include "movement/path_requests.h"
#include "view/unit_facing.h"
#include "world/unit_table.h"

bool enemy_outside_border(int slot) {
  if (slot < 0 || slot >= unit_slots) return false;
  return unit_table[std::size_t(slot)].side == 1 && !unit_inside_border(slot);
}

void join_fight(int unit, int enemy) {
  if (unit < 0 || unit >= unit_slots || enemy < 0 || enemy >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.wait_counter != 0) u.wait_counter = 0;
  // The wait has already been cleared by now, even when the fight is refused.
  if (enemy_outside_border(unit) || enemy_outside_border(enemy)) return;
  u.target_unit = std::uint8_t(enemy);
  u.needs_update = 2;  // engaged
  if (u.action == 3) {
    // Set before approach_or_in_range, so that the test finds the reach of the present action.
    u.weapon_range = std::uint8_t(weapon_range(unit));
    if (u.moving == 0) u.moving = 1;
    u.order_target2 = 0;
  } else if (u.action == 4) {
    u.weapon_range = 1;
  }
  u.order_target = 1;
  if (approach_or_in_range(unit)) return;
  // The planner takes no goal argument, so the cell must be set first.
  path_target_cell = unit_table[std::size_t(enemy)].cell;
  plan_follower_path(unit);
  update_unit_facing(unit);
}
