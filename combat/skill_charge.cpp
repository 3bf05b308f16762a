#include "combat/skill_charge.h"

#include <algorithm>
#include <string>

#include "app/call_log.h"
#include "combat/barricade.h"
#include "combat/skill_fields.h"
#include "combat/skill_messages.h"
#include "sound/sound_effects.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"
#include "world/random.h"

namespace {

// The recovery of a charge at one call, by skill; -1 for skills that do
// not recover this way.
int recovery(int slot, const unit_record& u, int skill) {
  const int experience = u.experience / 20;  // signed, as the AI and melee read it
  switch (skill) {
    case medicine_skill:
    case map_skill:
    case camouflage_skill: return unit_intelligence(slot) / 20 + experience;
    case wolves_skill:
    case tracking_skill:
    case bears_skill: return experience;
    case trap_skill:
    case barricade_skill: return unit_strength(u) / 10 * 5 + experience;
    default: return -1;
  }
}

// Medicine, map, wolves, bears and camouflage show their button again when
// they are full.
bool refreshes_buttons(int skill) {
  return skill == medicine_skill || skill == map_skill || skill == wolves_skill || skill == bears_skill ||
         skill == camouflage_skill;
}

// The swimmer's fatigue; true when it changed.
bool rest_or_tire(unit_record& u, int swimming) {
  std::uint8_t& fatigue = u.skill_charge[swim_skill];
  const int before = fatigue;
  const int water = u.skill_active[swim_skill];
  if (water == 2 && swimming != 0) {
    fatigue = std::uint8_t(std::min(full_charge, before + std::max(1, (100 - unit_strength(u)) / 15)));
  } else if (water == 1) {
    const int rested = std::max(0, before - unit_strength(u) / 5);
    // Experience below 0 (a byte above 127 from a file) takes none off.
    fatigue = std::uint8_t(std::clamp(rested + u.experience / 20, 0, full_charge));
  }
  return fatigue != before;
}

// At full fatigue: a swimmer sinks, a unit allowed to swim on land no
// longer is. True when the water state changed.
bool exhausted(int slot, unit_record& u) {
  std::uint8_t& water = u.skill_active[swim_skill];
  if (water == 2) {
    water = 3;
    send_skill_state(slot, swim_skill, 3, {u.skill_charge[swim_skill]});
    u.sink_depth = 0;
    u.selected = 0;
    if (selected_unit == slot) selected_unit = no_unit;
    return true;
  }
  if (water == 1) {
    water = 0;
    send_skill_state(slot, swim_skill, 0, {u.skill_charge[swim_skill]});
    return true;
  }
  return false;
}

}  // namespace

void recharge_skills(int unit, int swimming) {
  if (call_log != nullptr) note_call("recharge_skills(" + std::to_string(unit) + "," + std::to_string(swimming) + ")");
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  bool changed = false;
  for (int k = 0; k < skill_count; ++k) {
    if (u.skill_state[k] != skill_known) continue;
    std::uint8_t& charge = u.skill_charge[std::size_t(k)];
    if (charge >= full_charge) {
      if (k == swim_skill && u.skill_active[swim_skill] != 0) exhausted(unit, u);
      continue;
    }
    if (k == swim_skill) {
      changed = rest_or_tire(u, swimming) || changed;
      continue;
    }
    const int add = recovery(unit, u, k);
    if (add < 0) continue;
    if (k == medicine_skill || k == map_skill) u.skill_active[std::size_t(k)] = 0;
    const int before = charge;
    charge = std::uint8_t(std::min(full_charge, before + add));
    changed = changed || charge != before;
    if (charge < full_charge) continue;
    if (refreshes_buttons(k) && unit == selected_unit) update_skill_button_states();
    if (k == barricade_skill) {
      if (random_below(20) == 0) play_fx("FX_BCADE.WAV");
      if (u.skill_active[barricade_skill] == 2) finish_barricade(unit);
    }
  }
  if (changed && unit == selected_unit) draw_skill_charge_bars(unit);
}
