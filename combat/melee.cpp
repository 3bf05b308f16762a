/*
 * Carries close combat from a unit's counter to the loser's health. The two step functions raise a
 * counter until it passes the strike interval, then turn the target on its attacker, reset the
 * counter and call resolve_melee. That rates both sides, rolls for each and hands a sole winner to
 * land_blow, which works out the damage. The unit records hold the state between steps, among it
 * the combat_state2 flag, which bars a winner from another blow while it is set.
 */
#include "combat/melee.h"

#include <algorithm>

#include "combat/ai_units.h"
#include "combat/blows.h"
#include "combat/carried_items.h"
#include "combat/damage.h"
#include "combat/equipment_bits.h"
#include "combat/range_tests.h"
#include "combat/skill_messages.h"
#include "combat/unit_step.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "sound/sound_effects.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "ui/string_notice.h"
#include "world/cell_queries.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr int at_range = 3, in_melee = 4;
constexpr int strike_line = 9, hurt_line = 8;
constexpr int camouflage = 3, deer = 14, beaver = 15;

using ai::unit;
bool valid(int slot) { return slot >= 0 && slot < unit_slots; }
// More strength_training shortens the interval. A store of 40 and training of 10 give 30: counting
// from 0, a person strikes on the 16th step (32) and a creature on the 31st.
int strike_interval(const unit_record& u) { return u.strength_store - u.strength_training; }

// The target fights back: it answers at its next step.
void answer_attack(int attacker) {
  const int t = unit(attacker).target_unit;
  if (t >= unit_slots) return;
  unit_record& d = unit(t);
  // A target already fighting this attacker keeps its counter; without this return each strike
  // against it would push the counter up to its interval.
  if (d.action == in_melee && d.target_unit == attacker) return;
  d.action = in_melee;
  d.target_unit = std::uint8_t(attacker);
  d.anim_counter = std::uint8_t(std::clamp(strike_interval(d), 0, 255));
}

struct melee_weapon {
  int bonus;
  int times, per;  // the damage scaled by times / per
};

// The bonus goes into melee_rating, times / per into land_blow. Body class 1 turns a damage of 250
// into 250 * 25 / 100 = 62, rounded down.
melee_weapon weapon_of(const unit_record& u) {
  switch (u.body_class) {
    case 1: return {5, 25, 100};
    case 2: return {5, 75, 100};
    case 3: return {5, 1, 1};
    case 4: return {10, 125, 100};
    case 5: return {(u.equip_bits & equip::knife) ? 40 : 20, 15, 10};
    case 6: return {40, 1875, 1000};
    case 7: return {35, 2, 1};
    case 8: return {5, 125, 100};
    default: return {0, 1, 1};
  }
}

void play_blow(const unit_record& w) {
  switch (w.body_class) {
    case 1: play_fx("FX_PUNC1.WAV"); break;
    case 2: play_fx("FX_PUNC2.WAV"); break;
    case 3: play_fx("FX_PUNC3.WAV"); break;
    case 4:
    case 5:
    case 7: play_sword_hit(); break;
    case 6: play_fx("FX_AXE1.WAV"); break;
    case 8: play_wolf_call(); break;
    default: break;
  }
}

// Ten points of experience to a table entry: 35 gives entry 3, which is -5. From 110 up the index
// leaves the table and the bonus is 0.
int experience_bonus(const unit_record& u) {
  static constexpr int table[11] = {-20, -15, -10, -5, 0, 4, 8, 12, 16, 20, 25};
  const int e = u.experience / 10;
  return e >= 0 && e <= 10 ? table[e] : 0;
}

int morale_bonus(const unit_record& u) {
  static constexpr int table[6] = {-15, -10, 0, 5, 10, 15};
  const int m = std::int8_t(u.morale) / 20;
  return m >= 0 && m <= 5 ? table[m] : 0;
}

std::int32_t melee_centre_cell(const unit_record& u) {
  return cell_at_pixel(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12);
}

// The blow of the winner w lands on the loser l.
void land_blow(int w, int l) {
  unit_record& winner = unit(w);
  unit_record& loser = unit(l);
  int roll = random_below(100);
  // Plates shift the roll to 20..119, so the kill below 5 cannot happen and the 250 damage drops
  // from 30 chances in 100 to 15.
  if (loser.equip_bits & equip::plates) roll += 20;
  int damage = 100;
  // On such a roll slot 0 outside a network game falls through to the next case and takes the 250.
  if (roll < 5 && (network_mode != 0 || l != 0)) {
    loser.health = 0;  // killed at once (never the single player's leader)
    damage = 0;
  } else if (roll < 35) {
    damage = 250;
  }
  const melee_weapon m = weapon_of(winner);
  damage = damage * m.times / m.per;
  play_blow(winner);
  if (winner.sprite_code == 32) {
    if (!has_item(l, combat_item::silver_cross, 0)) {
      damage = 0;
    } else if (loser.side == 0 && loser.level_flag_c == 0) {
      show_string_notice(20006, 20007);
      loser.level_flag_c |= 1;
    }
  }
  loser.health = std::int16_t(std::clamp(int(loser.health) - damage, -32768, 32767));
  // The health is already taken here; a loser whose status is not 0 only misses the hurt mark, the
  // voice and damage_unit.
  if (loser.status != 0) return;
  mark_hurt(loser);
  voice_blow(w, l, strike_line, hurt_line);
  damage_unit(l, w);
}

}  // namespace

void melee_person(int slot) {
  if (!valid(slot)) return;
  unit_record& u = unit(slot);
  ++u.anim_counter;
  if (u.action == at_range) {
    step_unit(slot, 1);
    return;
  }
  if (u.action != in_melee) return;
  ++u.anim_counter;  // a person's counter grows by 2 a step in melee
  if (u.anim_counter <= strike_interval(u)) return;
  drop_disguises(slot);
  answer_attack(slot);
  u.anim_counter = 0;
  resolve_melee(slot);
}

void melee_creature(int slot) {
  if (!valid(slot)) return;
  unit_record& u = unit(slot);
  // Held at 255, since a one-byte counter would otherwise wrap to 0.
  u.firing_step = std::uint8_t(std::min(255, u.firing_step + 1));
  if (u.firing_step <= strike_interval(u)) return;
  answer_attack(slot);
  u.firing_step = 0;
  resolve_melee(slot);
}

void resolve_melee(int i) {
  if (!valid(i)) return;
  const int t = unit(i).target_unit;
  if (t >= unit_slots) return;
  const int defender = melee_rating(t, i);
  int attacker = melee_rating(i, t);
  if (!faces_attacker(i, t)) attacker += 25;  // at its side or back
  // The bonus is spent by this exchange even when no blow lands.
  if (unit(i).order_target != 0) {            // the first blow after an order
    unit(i).order_target = 0;
    unit(t).order_target = 0;
    attacker += 10;
  }
  // At least 1 each, so a negative rating keeps a chance. With 60 against 40 the attacker alone
  // succeeds in 36 exchanges of 100 (0.6 * 0.6), the defender alone in 16 (0.4 * 0.4), and 48 end
  // without a blow.
  const int a = std::max(attacker, 1), b = std::max(defender, 1);
  const bool attacker_lands = random_below(a + b) < a;
  const bool defender_lands = random_below(a + b) < b;
  if (attacker_lands == defender_lands) return;
  const int w = attacker_lands ? i : t, l = attacker_lands ? t : i;
  unit_record& winner = unit(w);
  if (winner.combat_state2 != 0) return;  // one winning exchange a step
  const bool waiting = measured_target >= 0 && measured_target < unit_slots && unit(measured_target).wait_counter != 0;
  // Tested before combat_state2 is set, so a blow dropped because the winner is moving does not
  // use up its exchange.
  if (winner.moving != 0 && !waiting) return;
  winner.combat_state2 = 1;
  land_blow(w, l);
}

int melee_rating(int a, int b) {
  if (!valid(a) || !valid(b)) return 0;
  const unit_record& u = unit(a);
  // The hundreds cancel, leaving training minus store plus a tenth of health: store 40, training
  // 10 and health 800 give 60 + 10 - 20 = 50.
  int r = (100 - u.strength_store) + u.strength_training - (100 - u.health / 10);
  r += weapon_of(u).bonus;
  r += experience_bonus(u);
  if (cell_height(melee_centre_cell(unit(b))) < cell_height(melee_centre_cell(u))) r += 10;
  r += morale_bonus(u);
  if (u.skill_active[13] == 1) r += 10;  // in ambush
  return r;
}

bool faces_attacker(int attacker, int target) {
  if (!valid(attacker) || !valid(target)) return true;
  const int f = unit(attacker).facing;
  if (f % 2 != 0 || f > 14) return true;
  // Facings run round a circle of 16, so the gap is measured both ways and the smaller one kept.
  // An attacker at 4 is faced by a target at 10 to 14.
  const int opposite = (f + 8) % 16, tf = unit(target).facing % 16;
  const int apart = std::min((tf - opposite + 16) % 16, (opposite - tf + 16) % 16);
  return apart <= 2;
}

void drop_disguises(int slot) {
  if (!valid(slot)) return;
  unit_record& u = unit(slot);
  bool any = false;
  for (const int code : {camouflage, deer, beaver}) {
    if (u.skill_active[std::size_t(code)] == 0) continue;
    u.skill_active[std::size_t(code)] = 0;
    any = true;
    send_skill_state(slot, code, 0);
  }
  if (any && selected_unit == slot) redraw_skill_bar(1);
}
