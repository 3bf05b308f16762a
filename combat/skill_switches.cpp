/*
 * Switches skills off, and the swim skill both ways, by writing skill_active together with the
 * fields that depend on it. cancel_active_skills ends tracking through stop_tracking, because the
 * footprints are shared by all trackers. It leaves other bytes alone, among them camouflage and
 * swimming, so their routines must clear them.
 */
#include "combat/skill_switches.h"

#include <algorithm>
#include <cstdint>

#include "combat/skill_fields.h"
#include "combat/skill_messages.h"
#include "combat/trap_skill.h"
#include "ui/selection.h"
#include "ui/selection_markers.h"
#include "ui/skill_bar_redraw.h"
#include "world/unit_table.h"

namespace {

bool any_own_unit_tracking(int except) {
  const int last = std::clamp(unit_count, 0, unit_slots);
  for (int s = 0; s < last; ++s) {
    const unit_record& o = unit_table[std::size_t(s)];
    if (s != except && o.status == 0 && o.side == 0 && o.skill_active[tracking_skill] != 0) return true;
  }
  return false;
}

}  // namespace

void stop_tracking(int unit) {
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  u.skill_active[tracking_skill] = 0;
  u.skill_marker = 255;
  // With two own trackers the first to stop leaves the footprints on, the second turns them off.
  if (!any_own_unit_tracking(unit)) follow_markers_display = 0;
}

void cancel_active_skills(int unit) {
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  auto& active = u.skill_active;
  if (active[tracking_skill] != 0) stop_tracking(unit);
  if (active[trap_skill] != 0) {
    give_up_own_pit(unit);
    active[trap_skill] = 0;
  }
  active[dialect_skill] = 0;
  active[telescope_skill] = 0;
  if (active[barricade_skill] != 0) {
    active[barricade_skill] = 0;
    // Cleared only for a builder, so a wait set for another reason is kept.
    u.ambush_wait = 0;  // standing still while building
  }
  if (active[cannon_skill] != 0) {
    active[cannon_skill] = 0;
    u.action = 0;
  }
  active[ambush_skill] = 0;
  active[deer_skill] = 0;
  active[beaver_skill] = 0;
  if (unit == selected_unit && u.side == 0) redraw_skill_bar(1);
}

int toggle_swim_skill() {
  if (selected_unit < 0 || selected_unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(selected_unit)];
  std::uint8_t& water = u.skill_active[swim_skill];
  std::uint8_t& charge = u.skill_charge[swim_skill];
  if (water == 1) {
    water = 0;
    charge = full_charge;
    send_skill_state(selected_unit, swim_skill, 0, {charge});
  } else if (water == 0 && charge == full_charge) {
    // Must come before the new state is set and sent, so that a disguise is off when swimming
    // begins.
    cancel_active_skills(selected_unit);
    water = 1;
    charge = 0;
    send_skill_state(selected_unit, swim_skill, 1, {0});
  }
  return 0;
}
