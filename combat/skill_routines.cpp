/*
 * Carries out a skill for the selected unit when its button is pressed. use_skill picks the
 * routine by number; the routines here fetch the selected slot, give up on -1 and work directly on
 * the unit's record in unit_table. A skill starts in a fixed order: its tests, then
 * cancel_active_skills, then its own byte in skill_active, because the cancelling clears several
 * of those bytes. Many then speak a line and pass the new state to the other machines with
 * send_skill_state. Pressing the button of a running skill mostly ends it, with the result 0.
 */
#include "combat/skill_routines.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/floating_windows.h"
#include "app/icon_slots.h"
#include "combat/barricade.h"
#include "combat/carried_items.h"
#include "combat/companions.h"
#include "combat/skill_fields.h"
#include "combat/skill_messages.h"
#include "combat/skill_notices.h"
#include "combat/skill_switches.h"
#include "combat/trap_skill.h"
#include "missions/tutorial_state.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "sound/speech_lines.h"
#include "ui/group_panel.h"
#include "ui/panel_openers.h"
#include "ui/selection.h"
#include "ui/selection_markers.h"
#include "ui/skill_bar_redraw.h"
#include "ui/string_notice.h"
#include "view/view_renderer.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/settings.h"

namespace {

constexpr int ointment = 26, map_item = 11, telescope_item = 15, deer_skin = 17, beaver_skin = 19;
constexpr std::uint32_t medical_kit_bit = 2;
constexpr int map_window = 2, group_window = 1;

// The selected unit as the routines act on it; -1 none.
int user() { return selected_unit_slot(); }

void say(int unit, const char* line) { play_unit_line(unit_table[std::size_t(unit)].roster_id, line, 0, unit); }

bool in_cover(const unit_record& u) {
  return std::any_of(std::begin(u.under_roof), std::end(u.under_roof), [](std::uint8_t c) { return c != 0; });
}

// The nearest present enemy by the sum of the pixel distances (the later
// slot on ties), -1 none.
int nearest_enemy(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  std::int64_t best = 9999999;
  int found = -1;
  // The clamp keeps the loop inside the table whatever unit_count holds.
  const int last = std::clamp(unit_count, 0, unit_slots);
  for (int s = 0; s < last; ++s) {
    const unit_record& e = unit_table[std::size_t(s)];
    if (s == unit || e.status != 0 || e.side != 1) continue;
    const std::int64_t d = std::llabs(std::int64_t(e.x) - u.x) + std::llabs(std::int64_t(e.y) - u.y);
    if (d <= best) {
      best = d;
      found = s;
    }
  }
  return found;
}

// The tongue an enemy of the sprite code speaks, -1 for one not listed.
int tongue_of(int sprite) {
  // Both ends belong to the range: in(14, 18) accepts 14 and 18. The results 0 to 3 index the
  // suffixes in use_dialect, so a new tongue needs a suffix there too.
  auto in = [sprite](int lo, int hi) { return sprite >= lo && sprite <= hi; };
  if (sprite == 0 || sprite == 1 || sprite == 24 || sprite == 26 || sprite == 39 || sprite == 40) return 0;
  if (sprite == 4 || in(14, 18) || in(28, 30) || sprite == 33 || in(43, 45) || sprite == 51 || sprite == 52) return 1;
  if (sprite == 2 || sprite == 3 || sprite == 25 || sprite == 41 || sprite == 42) return 2;
  if (in(5, 13) || in(46, 50)) return 3;
  return -1;
}

// The charge must be full; else the skill's help.
bool charged(const unit_record& u, int skill) {
  if (u.skill_charge[std::size_t(skill)] >= full_charge) return true;
  // The help is shown from inside the test, so a caller only has to return 0.
  show_skill_help(skill);
  return false;
}

// A skill's walk takes the place of the player's order.
void walk_to(int unit, std::int32_t cell) {
  replace_player_order(unit);
  // plan_unit_path takes no cell argument; the goal is handed over in path_target_cell, which must
  // therefore be set first.
  path_target_cell = cell;
  plan_unit_path(unit);
}

}  // namespace

int use_skill(int skill) {
  switch (skill) {
    case medicine_skill: return use_medicine();
    case map_skill: return use_map();
    // The four animal skills share one routine, which is told by the number which of them to arm.
    case wolves_skill:
    case bears_skill:
    case eagle_skill:
    case raccoons_skill: return arm_animal_control(skill);
    case camouflage_skill: return use_camouflage();
    case tracking_skill: return use_tracking();
    case trap_skill: return use_trap_skill();
    case dialect_skill: return use_dialect();
    case telescope_skill: return use_telescope();
    case barricade_skill: return use_barricade_skill();
    case cannon_skill: return use_cannon_skill();
    case swim_skill: return toggle_swim_skill();
    case ambush_skill: return use_ambush();
    case deer_skill: return use_deer_skin();
    case beaver_skill: return use_beaver_skin();
    default: return 0;
  }
}

int use_medicine() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!charged(u, medicine_skill)) return 0;
  const bool kit = (u.equip_bits & medical_kit_bit) != 0;
  // A quarter of the healer's own full health, not the patient's: 80 gives 20, and 0 without a
  // kit.
  const int bonus = kit ? u.max_health / 4 : 0;
  // With a kit the ointment is not asked for, so none is spent. This stands after the charge test,
  // so that a press without full charge costs nothing.
  if (!kit && !has_item(unit, ointment, 1)) return 0;
  cancel_active_skills(unit);
  u.skill_active[medicine_skill] = 1;
  u.skill_charge[medicine_skill] = 0;
  std::vector<std::int32_t> healed;
  const int last = std::clamp(unit_count, 0, unit_slots);
  for (int s = 0; s < last; ++s) {
    unit_record& o = unit_table[std::size_t(s)];
    // The healer is not left out: at distance 0 it is treated like any other present unit that is
    // on neither side 1 nor side 2.
    if (o.status != 0 || o.side == 1 || o.side == 2) continue;
    // A square, not a circle: 25 pixels off in both directions is still healed, 26 in either one
    // is not.
    if (std::llabs(std::int64_t(o.x) - u.x) > 25 || std::llabs(std::int64_t(o.y) - u.y) > 25) continue;
    o.level_flag_a = 0;  // a scripted wound is healed too
    // Half the patient's full health plus the bonus, cut at full health. With 30 of 80 and a bonus
    // of 20 the sum is 30 + 40 + 20 = 90, so 80 is stored. The sum is made as int and narrowed
    // only after the cut.
    o.health = std::int16_t(std::min<int>(o.max_health, o.health + o.max_health / 2 + bonus));
    if (window_exists(group_window)) draw_member_health(s);
    // The list grows in pairs, slot and then the new health, as the receiver of the message
    // expects them.
    healed.push_back(s);
    healed.push_back(o.health);
  }
  if (tutorial_mode == 1 && tutorial_step == 9) tutorial_step_done = 1;
  say(unit, "o");
  // The value is the number of pairs, not of words: two healed units make four words and the value
  // 2.
  send_skill_state(unit, medicine_skill, int(healed.size() / 2), healed);
  return 1;
}

int use_map() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  // The charge is tested first, so an uncharged press shows the help and leaves the map unspent.
  if (!charged(u, map_skill) || !has_item(unit, map_item, 1)) return 0;
  cancel_active_skills(unit);
  u.skill_active[map_skill] = 1;
  u.skill_charge[map_skill] = 0;
  say(unit, "p");
  // Fills the plane's whole capacity, whatever the size of the current map; without a plane the
  // step is left out.
  if (visibility_plane != nullptr) std::fill_n(visibility_plane, plane_cell_capacity, std::uint8_t(1));
  if (!window_exists(map_window)) open_map_panel();
  else if (window_is_minimised(map_window)) restore_floating_window(map_window);
  redraw_game_view(1);
  return 1;
}

int use_camouflage() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!charged(u, camouflage_skill)) return 0;
  if (u.skill_active[camouflage_skill] != 0) {
    // cancel_active_skills does not touch the camouflage byte, so it has to be cleared here.
    u.skill_active[camouflage_skill] = 0;
    send_skill_state(unit, camouflage_skill, 0);
    return 0;
  }
  cancel_active_skills(unit);
  u.skill_charge[camouflage_skill] = 0;
  u.skill_active[camouflage_skill] = 1;
  say(unit, "q");
  send_skill_state(unit, camouflage_skill, 1);
  return 1;
}

int use_tracking() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!charged(u, tracking_skill)) return 0;
  if (u.skill_active[tracking_skill] != 0) {
    // Clearing the byte alone would not do: stop_tracking also resets the tracked unit and, after
    // the last tracker, the footprints.
    stop_tracking(unit);
    return 0;
  }
  // Looked for before anything is cancelled, so with no enemy present the unit's other skills stay
  // in force.
  const int enemy = nearest_enemy(unit);
  if (enemy < 0) return 0;
  cancel_active_skills(unit);
  // Set after the cancelling, which may run stop_tracking and so put 255, no tracked unit, into
  // this field.
  u.skill_marker = std::uint8_t(enemy);
  u.skill_active[tracking_skill] = 20;
  say(unit, "r");
  // One flag for all trackers; stop_tracking clears it when no other own unit is tracking.
  follow_markers_display = 1;
  return 1;
}

int use_dialect() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  // The fallback for when no enemy is present or its sprite is not listed. It is drawn before the
  // on/off test, so ending the skill uses up a random number too; moving the draw would shift the
  // random sequence that follows.
  int tongue = random_below(4);
  if (u.skill_active[dialect_skill] != 0) {
    u.skill_active[dialect_skill] = 0;
    send_skill_state(unit, dialect_skill, 0);
    return 0;
  }
  cancel_active_skills(unit);
  u.skill_active[dialect_skill] = 1;
  send_skill_state(unit, dialect_skill, 1);
  if (speech_enabled != 0) {
    const int enemy = nearest_enemy(unit);
    const int known = enemy >= 0 ? tongue_of(unit_table[std::size_t(enemy)].sprite_code) : -1;
    if (known >= 0) tongue = known;
    static constexpr const char* suffixes[4] = {"bt", "ut", "ft", "at"};
    say(unit, suffixes[tongue]);
  }
  return 1;
}

int use_telescope() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.skill_active[telescope_skill] != 0) {
    u.skill_active[telescope_skill] = 0;
    return 0;
  }
  // Stands below the switching off, so a telescope in use can still be put away underground.
  if (underground != 0) {
    show_string_notice(21019, 21020);
    return 0;
  }
  cancel_active_skills(unit);
  // The 0 only asks for the telescope and leaves it with the unit; the skins and the ointment are
  // taken with a 1.
  if (!has_item(unit, telescope_item, 0)) return 0;
  if (tutorial_mode == 1 && tutorial_step == 3) tutorial_step_done = 1;
  u.skill_active[telescope_skill] = 1;
  say(unit, "u");
  return 1;
}

int use_cannon_skill() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.skill_active[cannon_skill] != 0) {
    u.skill_active[cannon_skill] = 0;
    u.action = 0;
    return 0;
  }
  cancel_active_skills(unit);
  u.skill_active[cannon_skill] = 1;
  say(unit, "zx");
  // Also 0 when the cannon has just been manned, so onlookers do not learn from it.
  return 0;
}

// The ambush byte has three values here: 0 off, 99 on the way to cover and 1 waiting in cover. A
// press during 99 or 1 ends the ambush; a press from 0 depends on whether a corner of the unit is
// already covered.
int use_ambush() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.skill_active[ambush_skill] != 0) {
    u.skill_active[ambush_skill] = 0;
    send_skill_state(unit, ambush_skill, 0);
    return 0;
  }
  if (!in_cover(u)) {
    const std::int32_t cover = find_nearest_hiding_cell(unit);
    // Cell 0 stands for no hiding place found; the others are then told that the ambush is off.
    if (cover == 0) {
      send_skill_state(unit, ambush_skill, 0);
      return 0;
    }
    // Only the walk begins here, so the other skills are not cancelled and the result is 0; a use
    // counts only once the unit is in cover.
    u.skill_active[ambush_skill] = 99;
    walk_to(unit, cover);
    send_skill_state(unit, ambush_skill, 99);
    return 0;
  }
  cancel_active_skills(unit);
  u.skill_active[ambush_skill] = 1;
  say(unit, "zc");
  // The covered corner: top-left, top-right, bottom-right, bottom-left.
  const std::int32_t corners[4] = {u.cell_tl, u.cell_tr, u.cell_br, u.cell_bl};
  // The first covered corner in this order wins, and the break keeps it to one walk order. With
  // under_roof 0, 0, 1, 1 the unit goes to cell_br.
  for (int i = 0; i < 4; ++i)
    if (u.under_roof[i] != 0) {
      walk_to(unit, corners[i]);
      break;
    }
  send_skill_state(unit, ambush_skill, 1);
  return 1;
}

int use_deer_skin() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  const int worn = u.skill_active[deer_skill];
  if (worn == 1) {
    cancel_active_skills(unit);
    send_skill_state(unit, deer_skill, 0);
    redraw_skill_bar(1);
    return 0;
  }
  // A value other than 0 and 1 is left as it is: the button neither puts on a second skin nor
  // takes this one off.
  if (worn != 0) return 0;
  cancel_active_skills(unit);
  // Only a look, so that a unit without a skin stops here; the skin is taken by the second call
  // below, once it is worn.
  if (!has_item(unit, deer_skin, 0)) return 0;
  u.skill_active[deer_skill] = 1;
  say(unit, "zd");
  has_item(unit, deer_skin, 1);
  if (u.skill_active[swim_skill] == 2) return 0;  // worn in the water: no use to learn from
  if (tutorial_mode == 1 && tutorial_step == 13) tutorial_step_done = 1;
  send_skill_state(unit, deer_skill, 1);
  return 1;
}

int use_beaver_skin() {
  const int unit = user();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.skill_active[beaver_skill] != 0) {
    cancel_active_skills(unit);
    send_skill_state(unit, beaver_skill, 0);
    return 0;
  }
  cancel_active_skills(unit);
  // The swim byte survives cancel_active_skills, so it can still be read here. It is tested before
  // the skin because has_item with 1 takes the skin: a unit out of the water keeps it.
  if (u.skill_active[swim_skill] != 2 || !has_item(unit, beaver_skin, 1)) return 0;
  u.skill_active[beaver_skill] = 2;
  say(unit, "ze");
  send_skill_state(unit, beaver_skill, 2);
  return 1;
}
