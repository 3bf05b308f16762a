/*
 * Moves one unit's reload counter on by a step and, once it is full enough, fires the weapon or
 * holds the shot. step_unit leads: limits gives the threshold, volley_waits may end the step,
 * fire_weapon lets go and show_reload draws the gauge. Between calls the state lives in the unit
 * record, with firing_step as the counter and order_code as the unit's place in a volley.
 */
#include "combat/unit_step.h"

#include <algorithm>

#include "app/floating_windows.h"
#include "combat/ai_units.h"
#include "combat/carried_items.h"
#include "combat/equipment_bits.h"
#include "combat/melee.h"
#include "combat/projectiles.h"
#include "combat/ranged_fire.h"
#include "combat/smoke_puffs.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "sound/sound_effects.h"
#include "ui/group_panel.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/unit_table.h"

std::int32_t throw_target_cell = -1;

namespace {

// A volley member goes from 49 to 50 to 51 and back to 49 as it fires. Comparisons with
// volley_ready rely on this order to take in all three.
constexpr int volley_ready = 49, volley_loaded = 50, volley_fire = 51;

using ai::unit;
bool network_game() { return network_mode != 0; }
int step_people() { return std::clamp<std::int32_t>(people_count, 0, unit_slots); }

struct reload_limits {
  int need, cap;
};

// Heroes and the first generic class reload quicker; a volley waits for a
// full counter.
int reload_cap(const unit_record& u) { return u.order_code >= volley_ready || u.roster_id >= 44 ? 100 : 60; }
// Outside a volley the threshold is drawn anew at each call: from 50 up for roster ids below 44,
// with a cap of 60, and from 90 up for the others, with a cap of 100.
reload_limits limits(const unit_record& u) {
  if (u.order_code >= volley_ready) return {100, 100};
  return {(u.roster_id < 44 ? 50 : 90) + random_below(10), reload_cap(u)};
}

// Comes on top of the 2 each step gives: a bow with rapid_bow gains 5 a step and fills 100 in 20
// steps, a plain musket needs 50.
int reload_bonus(const unit_record& u) {
  switch (u.weapon_kind) {
    case weapon::pistol: return (u.equip_bits & equip::rapid_fire) || u.roster_id == 42 ? 1 : 0;
    case weapon::musket: return (u.equip_bits & equip::rapid_fire) ? 1 : 0;
    case weapon::bow: return 2 + ((u.equip_bits & equip::rapid_bow) ? 1 : 0);
    default: return 0;
  }
}

bool same_owner(const unit_record& a, const unit_record& b) { return !network_game() || a.owner == b.owner; }

// The volley: a loaded member waits until nobody of its owner is still
// loading for it, then all the waiting ones fire together. True: this step
// ends here.
bool volley_waits(int slot, int firing, int need) {
  unit_record& u = unit(slot);
  if (u.order_code == volley_loaded && firing == 1) {
    for (int s = 0; s < step_people(); ++s) {
      const unit_record& o = unit(s);
      if (s != slot && o.status == 0 && same_owner(o, u) && o.order_code == volley_ready && o.firing_step < need)
        return true;
    }
    for (int s = 0; s < step_people(); ++s) {
      unit_record& o = unit(s);
      // Includes this unit. The others fire in their own step_unit calls, where volley_fire lets
      // them through even when firing is 0.
      if (o.status == 0 && same_owner(o, u) && o.order_code == volley_loaded) o.order_code = volley_fire;
    }
    return false;
  }
  // A counter just filled only makes the unit loaded and ends the step; whether the volley can go
  // is asked from its next step on.
  if (u.order_code == volley_ready) {
    u.order_code = volley_loaded;
    return true;
  }
  return false;
}

// The target's cell, for a thrown stick of dynamite (-1 off the map).
std::int32_t target_cell_of(const unit_record& u) {
  if (u.target_unit >= unit_slots) return -1;
  const unit_record& t = unit(u.target_unit);
  // Adding 12 aims at the middle of the target's 25-pixel box, not at its corner.
  return cell_at_pixel(std::int64_t(t.x) + 12, std::int64_t(t.y) + 12);
}

// Fires the weapon; true when the reload gauge follows (the firearms).
bool fire_weapon(int slot, int firing) {
  unit_record& u = unit(slot);
  switch (u.weapon_kind) {
    case weapon::axe:
      if (has_item(slot, combat_item::axe, 0)) spawn_projectile(3, slot, firing);
      return false;
    case weapon::thrown: spawn_projectile(4, slot, firing); return false;
    case weapon::bow:
      spawn_projectile(2, slot, firing);
      play_arrow();
      return false;
    case weapon::bone: spawn_projectile(10, slot, firing); return false;
    case weapon::pistol:
    case weapon::musket:
      if (level_number == 16 && u.roster_id == 42) {  // throws dynamite instead
        throw_target_cell = target_cell_of(u);
        spawn_projectile(5, slot, firing);
        return false;
      }
      // Only firing 1 reaches fire_at_target; smoke and sound follow for other values too.
      if (firing == 1) fire_at_target(slot);
      spawn_smoke_at_unit(slot);
      if (u.weapon_kind == weapon::pistol) play_fx("FX_PIST1.WAV");
      else play_musket_shot();
      return true;
    case weapon::blunderbuss:
      if (firing == 1) fire_at_target(slot);
      play_fx("FX_BLUND.WAV");
      spawn_smoke_at_unit(slot);
      return true;
    case weapon::dynamite:
      // Only a stick carried is thrown; without one the unit takes up its musket.
      if (has_item(slot, combat_item::explosive, 1)) {
        throw_target_cell = target_cell_of(u);
        spawn_projectile(5, slot, firing);
      }
      // Asked after the throw, so a unit left without a stick changes weapon in the same step.
      if (!has_item(slot, combat_item::explosive, 0)) u.weapon_kind = weapon::musket;
      return false;
    default: return false;  // no weapon: nothing fires
  }
}

void show_reload(int slot, int cap) {
  const unit_record& u = unit(slot);
  if (network_game() && u.owner != own_player_slot()) return;
  if (!window_exists(1) || u.side != 0 || cap <= 0) return;
  // Drawn only at exact fifths: with a cap of 60, a count of 36 gives 60 and is drawn, 38 gives 63
  // and is not. A count of 0 empties the gauge after a shot.
  const int percent = u.firing_step * 100 / cap;
  if (percent % 20 == 0 && percent <= 80) draw_member_reload(slot, percent);
}

}  // namespace

void step_unit(int slot, int firing) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit(slot);
  // Held at 255, because the counter is a byte and would otherwise wrap round to a low count.
  u.firing_step = std::uint8_t(std::min(255, u.firing_step + 2 + reload_bonus(u)));
  const reload_limits r = limits(u);
  if (network_game() && u.owner != own_player_slot() && u.firing_step <= r.cap) u.change_bits |= 0x400;
  if (u.firing_step >= r.need) {
    if (volley_waits(slot, firing, r.need)) return;
    if (firing == 0 && u.order_code != volley_fire) {
      // A unit with nothing to fire at stays loaded at the cap: with a cap of 60, a count of 63
      // goes back to 60.
      u.firing_step = std::uint8_t(std::min<int>(u.firing_step, r.cap));
      return;
    }
    if (u.order_code == volley_fire) u.order_code = volley_ready;
    drop_disguises(slot);
    // Reset before the weapon is tried, so the reload is spent even if nothing flies, as for an
    // axe thrower without an axe.
    u.firing_step = 0;
    if (!fire_weapon(slot, firing)) return;
  }
  show_reload(slot, r.cap);
}

// Uses reload_cap and not limits, which would draw a random number just to show the gauge.
void report_reload_progress(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  show_reload(slot, reload_cap(unit(slot)));
}
