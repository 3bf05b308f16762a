#include "combat/creature_update.h"

#include "combat/ai_units.h"
#include "combat/join_fight.h"
#include "combat/melee.h"
#include "combat/projectiles.h"
#include "combat/range_tests.h"
#include "combat/skill_fields.h"
#include "combat/skill_learning.h"
#include "movement/path_requests.h"
#include "sound/effect_paths.h"
#include "sound/sound_effects.h"
#include "sound/sound_engine.h"
#include "sound/sound_request_log.h"
#include "world/game_options.h"
#include "world/unit_table.h"

namespace {

constexpr int cannon_object = 53;
constexpr std::int32_t creature_cannon_group = 103, creature_cannon_key = 69;

using ai::unit;
bool creature_valid(int slot) { return slot >= 0 && slot < unit_slots; }

// Every 51 steps of attack the cannon fires; an own gunner teaches the
// cannon to those who watch.
void fire_cannon_object(int slot) {
  unit_record& c = unit(slot);
  if (++c.firing_step <= 50) return;
  c.firing_step = 0;
  spawn_projectile(12, slot, 1);
  if (effects_enabled != 0 && sound_group_playing(creature_cannon_group) == 0)
    play_logged_sound(effect_path("FX_CANN.WAV").c_str(), creature_cannon_key, creature_cannon_group, 0);
  const int gunner = c.leader_slot;
  if (creature_valid(gunner) && unit(gunner).side == 0) teach_skill_to_onlookers(cannon_skill, gunner);
}

void animal_call(const unit_record& a) {
  if (a.sprite_code == 19) play_bear_call();
  else play_wolf_call();  // sprite codes 37 and 38
}

// A hunting animal beside its prey: the prey wakes and the animal bites.
void bite(int slot) {
  unit_record& a = unit(slot);
  a.alert = 0;
  const int target = a.target_unit;
  unit_record& t = unit(target);
  if (t.status != 0) {
    a.action = 1;
    return;
  }
  if (t.alert != 2) {
    t.alert = 2;
    t.action = 4;
    rouse_unit(t);
    join_fight(target, slot);
  }
  a.task_flag = 1;  // in contact
  turn_and_halt(slot, t, false);
  melee_creature(slot);
  animal_call(a);
  t.alert2 = std::uint8_t(slot);
  if (t.needs_update == 1) t.alert = 2;
}

// An attacked animal turns on its attacker.
void turn_on_attacker(int slot) {
  unit_record& a = unit(slot);
  a.alert = 0;
  const int attacker = a.alert2;
  if (!creature_valid(attacker)) return;  // nobody known to turn on
  a.action = 4;
  a.task = 1;
  a.target_unit = std::uint8_t(attacker);
  unit_record& at = unit(attacker);
  at.firing_step = 0;
  a.target_cell = at.cell;
  path_target_cell = at.cell;
  plan_follower_path(attacker);
  animal_call(a);
}

}  // namespace

void update_creature(int slot) {
  if (!creature_valid(slot)) return;
  unit_record& u = unit(slot);
  if (u.side == cannon_object && u.action == 3) {
    fire_cannon_object(slot);
    return;
  }
  if (u.sprite_code != 19 && u.sprite_code != 37 && u.sprite_code != 38) return;
  if (u.action == 4) {
    if (u.target_unit >= unit_slots) {  // a target that was never a unit is gone
      u.alert = 0;
      u.action = 1;
    } else if (beside_target(slot)) {
      bite(slot);
    }
  } else if (u.alert == 2) {
    turn_on_attacker(slot);
  }
}
