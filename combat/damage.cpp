/*
 * Settles what follows once a wound has already been taken off a unit's health; neither damage
 * function subtracts anything. damage_unit reports the result to the other machines, applies the
 * protections and passes a death on, while damage_unit_networked sends no report and works through
 * the death itself. The two ownership tests decide which machine may wound which unit.
 */
#include "combat/damage.h"

#include <algorithm>

#include "app/debug_switches.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "combat/ai_units.h"
#include "combat/corpses.h"
#include "combat/death.h"
#include "combat/level_counters.h"
#include "combat/unit_voices.h"
#include "movement/group_move.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/word_messages.h"
#include "ui/group_panel.h"
#include "ui/mission_end.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

using ai::own, ai::enemy;
constexpr int other_player = 4;
constexpr int healed_line = 14;
constexpr std::uint32_t damage_over_other_lines = 8;

using ai::unit;
void heal_fully(unit_record& u) { u.health = u.max_health; }

// Message 118: both units' health and hurt mark as this machine left them.
void send_damage(int victim, int attacker) {
  const unit_record& v = unit(victim);
  const bool named = attacker != no_attacker;
  const unit_record* a = named ? &unit(attacker) : nullptr;
  send_word_message(118, 254, {victim, attacker, v.health, a ? a->health : 0, v.hit_flash, a ? a->hit_flash : 0});
}

// A shelter that heals (in_building 1, 2 or 4): nobody dies there.
bool shelter_heals(int victim) {
  unit_record& v = unit(victim);
  if (v.inside_state != 1 && v.inside_state != 2 && v.inside_state != 4) return false;
  const int max = v.max_health;
  if (v.health < max / 4) {
    // With a maximum of 100 and health 10 the sum is 10 + 0 to 49 + 50, so 60 to 109, cut to 100.
    // Health at a quarter of the maximum or more is left alone.
    const int healed = v.health + random_below(max / 2) + max / 2;
    v.health = std::int16_t(std::min(healed, max));
    say_unit_line(victim, healed_line, damage_over_other_lines);
  }
  if (v.health < 1) v.health = 1;  // a maximum of 0 or less from a file
  return true;
}

void change_morale(unit_record& u, int by) {
  // The sum is made in an int, so it cannot wrap round in the byte before it is clamped to 0 to
  // 100.
  const int m = std::int8_t(u.morale) + by;
  u.morale = std::uint8_t(std::clamp(m, 0, 100));
}

}  // namespace

bool decides_wound_here(int unit) {
  if (network_mode == 0) return true;
  const int own = own_player_slot();
  if (belongs_to_player(unit, own)) return true;
  // Machine 0 also decides for units that belong to none of the four players; the other machines
  // leave those alone.
  if (own_machine_index != 0) return false;
  for (int p = 0; p < 4; ++p)
    if (p != own && belongs_to_player(unit, p)) return false;
  return true;
}

bool machine_may_wound(int machine, int unit) {
  // Machine 0 is accepted for every unit, the others only for units of the player slot they hold.
  if (machine == 0) return true;
  if (machine < 0 || machine > 3) return false;
  return belongs_to_player(unit, machine_table[std::size_t(machine)].slot);
}

void morale_after_kill(int killer) {
  if (killer < 0 || killer >= unit_slots) return;
  unit_record& k = unit(killer);
  // An enemy's kill heartens the enemies; any other kill the rest.
  const bool by_enemy = k.side == enemy;
  if (by_enemy) k.needs_update = 1;
  // Whole hundreds count: 250 gives a shift of 2, and below 100 nobody's morale changes.
  const int shift = (by_enemy ? level_counter_4 : level_counter_5) / 100;
  const std::int32_t people = std::clamp<std::int32_t>(people_count, 0, unit_slots);
  for (int s = 0; s < people; ++s) {
    unit_record& p = unit(s);
    if (p.status != 0) continue;
    // The killer's camp gains as much as the other loses. The camps are the enemies and everybody
    // else, as in check_rout.
    const bool gains = (p.side == enemy) == by_enemy;
    change_morale(p, gains ? shift : -shift);
  }
}

void damage_unit(int victim, int attacker) {
  if (victim < 0 || victim >= unit_slots) return;
  attacker = attacker_slot(attacker);
  if (mission_end_code != 0) return;
  unit_record& v = unit(victim);
  const bool network = network_mode != 0;
  // Returns before the report is sent, so these units cause no message 118.
  if (network && v.side == other_player) {
    heal_fully(v);
    return;
  }
  // Sent before the healing below, so the message carries the health as the wound left it.
  if (network) send_damage(victim, attacker);
  if (developer_mode != 0) {
    if (v.level_flag_b != 0) {  // invulnerable
      heal_fully(v);
      return;
    }
    // Unlike the branch above this goes on, so the group panel still gets redrawn with the full
    // health.
    if (developer_invulnerable != 0 && v.side == own) heal_fully(v);
  }
  if (no_death_switch == 1 && v.side == own) heal_fully(v);
  // Must stay ahead of the death test, because it lifts health to at least 1.
  if (shelter_heals(victim)) return;
  if (window_exists(1) && v.side == own) draw_member_health(victim);
  if (v.health < 1) carry_out_death(victim, attacker);
  else show_hurt_out_of_view(victim, attacker, false);
}

void damage_unit_networked(int victim, int attacker) {
  if (victim < 0 || victim >= unit_slots) return;
  attacker = attacker_slot(attacker);
  unit_record& v = unit(victim);
  if (v.level_flag_b != 0) {
    heal_fully(v);
    return;
  }
  if (v.side == own && (developer_invulnerable != 0 || no_death_switch != 0)) heal_fully(v);
  if (window_exists(1) && v.side == own) draw_member_health(victim);
  if (v.health >= 1) {
    show_hurt_out_of_view(victim, attacker, true);
    return;
  }
  // The order matters for companions: release_companions finds them by their leader_slot, so the
  // victim's slot must still be its own here.
  leave_boat_crew(victim);
  v.campaign_status = 0;
  v.status = 2;
  if (attacker != no_attacker) {
    stop_killer(attacker);
    morale_after_kill(attacker);
  }
  lay_down_corpse(victim);
  release_companions(victim);
  switch (v.side) {
    case own:
      own_death_notices(victim);
      // When count_own_death returns true, the panel is not reopened and the items are not
      // dropped.
      if (!count_own_death(victim, false)) {
        reopen_group_panel();
        drop_inventory(victim);
      }
      break;
    case 3: count_down(level_counter_7); break;
    case enemy:
      enemy_death_cry(victim);
      drop_inventory(victim);
      // An enemy's death lowers two counters, this one and level_counter_3 below, whether or not
      // an attacker is known.
      count_down(level_counter_6);
      if (attacker != no_attacker) {
        unit(attacker).needs_update = 1;
        unit(attacker).action = 0;
      }
      count_down(level_counter_3);
      break;
    default:
      // Sides without a case of their own end with status 1 in place of the 2 set above.
      if (victim < unit_count) v.status = 1;
      break;
  }
}
