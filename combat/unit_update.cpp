// The unit update of each world step: every person attacking or
// approaching a target walks, stops, fights or gives up; the attacked side
// wakes.
#include "combat/unit_update.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/call_log.h"
#include "combat/ai_units.h"
#include "combat/cannons.h"
#include "combat/creature_update.h"
#include "combat/join_fight.h"
#include "combat/melee.h"
#include "combat/range_tests.h"
#include "combat/skill_messages.h"
#include "combat/skill_switches.h"
#include "combat/unit_step.h"
#include "combat/unit_update_state.h"
#include "movement/collisions.h"
#include "movement/movement_step.h"
#include "movement/player_orders.h"
#include "movement/step_passability.h"
#include "movement/unit_actions.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "ui/mission_end.h"
#include "ui/parley_window.h"
#include "view/unit_facing.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

using ai::own, ai::enemy;
constexpr int neutral = 2;
constexpr int supplier_slot = 49;
constexpr int update_cell_px = 25;

using ai::unit;
bool update_network_game() { return network_mode != 0; }
int slots_up_to(std::int32_t count) { return std::clamp<std::int32_t>(count, 0, unit_slots); }

// Destination and pixel goal on the top-left pixel of the unit's own cell,
// where the fight leaves it; one walking an order of the player's walks on.
void head_for_own_cell(int slot) {
  unit_record& u = unit(slot);
  u.dest_x = u.step_x = u.x / update_cell_px * update_cell_px;
  u.dest_y = u.step_y = u.y / update_cell_px * update_cell_px;
  drop_route_for_fight(slot);
  walk_on_after_fight(slot);
}

void stop(int slot) {
  unit_record& u = unit(slot);
  u.moving = 1;
  u.action = 1;
  head_for_own_cell(slot);
}

// The target died, left, or was never a unit: back to walking, ready again.
void target_gone(int slot) {
  unit_record& u = unit(slot);
  u.action = 1;
  u.needs_update = 1;
  head_for_own_cell(slot);
  if (u.moving == 0) u.moving = 1;
}

// An enemy outside the playable border walks back to a random inner cell.
void walk_back_inside(unit_record& u) {
  u.action = 1;
  u.moving = 1;
  u.dest_x = u.step_x = (random_below(map_width - 2) + 1) * update_cell_px;
  u.dest_y = u.step_y = (random_below(map_height - 2) + 1) * update_cell_px;
}

bool update_bear_or_wolf(const unit_record& u) {
  return u.sprite_code == 19 || u.sprite_code == 37 || u.sprite_code == 38;
}
bool update_disguised(const unit_record& u) { return u.skill_active[14] != 0 || u.skill_active[15] != 0; }

// The first contact of the level: on level 1 every enemy holds a while; an
// own unit offering a parley talks instead of fighting (true: nothing more
// for the attacker in this step).
bool first_contact(int attacker, int target) {
  const unit_record& t = unit(target);
  if (level_number == 1) {
    for (int j = 0; j < slots_up_to(unit_count); ++j) {
      unit_record& e = unit(j);
      if (e.status != 0 || e.side != enemy) continue;
      e.companion_state = 10;
      e.ambush_wait = 0;
    }
  }
  if (t.side != own) return false;
  if (t.status_icon != 0) {
    open_parley_window(target, attacker, local_side() != 0 ? 1 : 0);
    return true;
  }
  unit_alert_flag = 1;
  bool offered = false;
  for (int j = 0; j < slots_up_to(unit_count); ++j) {
    unit_record& o = unit(j);
    if ((o.side == own || o.side == enemy) && o.status_icon != 0) {
      o.status_icon = 0;
      offered = true;
    }
  }
  if (offered) target_search_state = 0;
  return false;
}

// The attacked enemy fights back, and the enemies round it join. One the
// blow felled does not: it lies dead, or it has come back at the map's
// edge as a reinforcement, who walks back to his post (woken there, on the
// outer ring, he would walk off to any cell of the map); the enemies round
// the place where it fell still join.
void wake_enemy(int target, int attacker, std::int32_t struck_x, std::int32_t struck_y) {
  unit_record& t = unit(target);
  const bool came_back = t.status == 0 && (t.x != struck_x || t.y != struck_y);
  if (t.status == 0 && !came_back) {
    t.action = 3;
    t.alert = 0;
    rouse_unit(t);
    join_fight(target, t.alert2);
  }
  const int tx = (came_back ? struck_x : t.x) / update_cell_px, ty = (came_back ? struck_y : t.y) / update_cell_px;
  for (int j = 0; j < std::min(100, slots_up_to(unit_count)); ++j) {
    unit_record& e = unit(j);
    if (j == target || e.status != 0 || e.side != enemy || e.level_flag_b != 0 || e.needs_update != 1) continue;
    if (std::abs(e.x / update_cell_px - tx) > 2 || std::abs(e.y / update_cell_px - ty) > 2) continue;
    e.alert = 2;
    rouse_unit(e);
    e.action = 3;
    join_fight(j, attacker);
  }
}

void wake_neutral(int target) {
  unit_record& t = unit(target);
  if (t.alert == 2 || t.action == 4) return;
  t.alert = 2;
  t.action = 4;
  rouse_unit(t);
  join_fight(target, t.alert2);
}

// The unit has reached its target: contact, the blow or the shot, and the
// target's side wakes.
void contact(int slot, int target) {
  unit_record& u = unit(slot);
  unit_record& t = unit(target);
  if (update_network_game()) u.change_bits |= 0x200;
  if (update_disguised(u)) {
    const int skill = u.skill_active[15] != 0 ? 15 : 14;
    cancel_active_skills(slot);
    send_skill_state(slot, skill, 0);
  }
  if (unit_alert_flag == 0 && t.side != neutral && first_contact(slot, target)) return;
  unit_alert_flag = 1;
  u.task_flag = 1;  // in contact
  turn_and_halt(slot, t, true);
  const std::int32_t struck_x = t.x, struck_y = t.y;
  melee_person(slot);
  if (update_disguised(t) || update_network_game()) return;
  t.alert2 = std::uint8_t(slot);  // last attacker
  const bool animal_like = t.side == neutral && target >= slots_up_to(people_count);
  if (!(t.side == enemy || animal_like)) return;
  if (!(t.needs_update == 1 || update_bear_or_wolf(t))) return;
  if (t.side == neutral) wake_neutral(target);
  else wake_enemy(target, slot, struck_x, struck_y);
}

// Why a unit attacking or approaching stops before the target test; true:
// nothing more for it in this step.
bool stopped_short(int slot, int target) {
  unit_record& u = unit(slot);
  const unit_record& t = unit(target);
  if ((u.hidden != 0) != (t.hidden != 0)) {
    stop(slot);  // it still fights when it already stands at its target
    return false;
  }
  if (units_may_overlap(slot, target) || target == slot || (u.side == enemy && t.inside_state != 0)) {
    stop(slot);
    return true;
  }
  if (u.side == enemy && !unit_inside_border(slot)) {
    walk_back_inside(u);
    return true;
  }
  if (u.side != enemy && u.skill_active[10] >= 2 && u.action == 3) {
    stop(slot);  // nobody shoots from the water
    return true;
  }
  return false;
}

void update_person(int slot) {
  unit_record& u = unit(slot);
  if (u.action != 3 && u.action != 4) {
    step_unit(slot, 0);
    return;
  }
  if (u.action_step == 1) return;  // an onlooker of a duel holds fire
  const int target = u.target_unit;
  u.hidden_inside = 0;  // door state
  if (target >= unit_slots) {
    target_gone(slot);
    return;
  }
  if (stopped_short(slot, target)) return;
  if (unit(target).status != 0 || target_lost_from_sight(slot)) {
    target_gone(slot);
    return;
  }
  if (!approach_or_in_range(slot)) {
    u.task_flag = 0;
    step_unit(slot, 0);
    if (slot == supplier_slot) u.action = 0;
    return;
  }
  contact(slot, target);
}

}  // namespace

void rouse_unit(unit_record& u) {
  u.action_timer = 0;
  u.companion_state = 0;  // hold timer
  u.ambush_wait = 0;      // standing still
  u.task = 1;
}

void turn_and_halt(int slot, const unit_record& t, bool with_goal) {
  unit_record& u = unit(slot);
  u.dest_x = t.x / update_cell_px * update_cell_px;
  u.dest_y = t.y / update_cell_px * update_cell_px;
  update_unit_facing(slot);
  u.moving = 0;
  u.dest_x = u.drawn_x = u.x;
  u.dest_y = u.drawn_y = u.y + u.draw_offset_y;
  if (!with_goal) return;
  u.step_x = u.x;
  u.step_y = u.y + u.draw_offset_y;
  drop_route_for_fight(slot);
}

void end_fights_with(int foe) {
  if (foe < 0 || foe >= unit_slots) return;
  for (int s = 0; s < slots_up_to(people_count); ++s) {
    const unit_record& u = unit(s);
    const bool fighting = u.action == ACTION_ATTACK || u.action == ACTION_APPROACH ||
                          u.action == ACTION_WALK_TO_FIRE || u.action == ACTION_FLANK;
    if (s != foe && u.status == 0 && u.target_unit == foe && fighting) target_gone(s);
  }
}

bool update_units() {
  note_call("update_units");
  if (update_network_game() && own_machine_index != 0) return true;
  if (unit_update_mode != 0) return true;
  if (mission_end_code != 0) return false;
  update_cannons();
  const int people = slots_up_to(people_count);
  for (int i = 0; i < people; ++i)
    if (unit(i).status == 0) update_person(i);
  for (int i = people; i < slots_up_to(unit_count); ++i)
    if (unit(i).status == 0) update_creature(i);
  for (unit_record& u : unit_table) u.combat_state2 = 0;  // melee resolved
  return true;
}
