/*
 * Handles the taming of animals in two stages. arm_animal_control turns the selected unit's skill
 * on or off and records it in animal_control_skill. Later run_companion_command takes the command
 * and the chosen animal from the hero's side record, checks them against the companion kinds and
 * lets tame link the two units. The link is written on every machine, while selection, sound and
 * view change only for the hero's player.
 */
#include "combat/companions.h"

#include "combat/skill_fields.h"
#include "combat/skill_learning.h"
#include "combat/skill_switches.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "sound/sound_effects.h"
#include "sound/speech_lines.h"
#include "ui/centre_view.h"
#include "ui/map_clicks.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "world/level_state.h"

const companion_kind* companion_of(const unit_record& u) {
  for (const companion_kind& k : companion_kinds)
    if (u.sprite_code == k.sprite_code && u.task == k.task) return &k;
  return nullptr;
}

const companion_kind* companion_for_skill(int skill) {
  for (const companion_kind& k : companion_kinds)
    if (k.skill == skill) return &k;
  return nullptr;
}

namespace {

struct companion_call {
  int skill;
  const char* line;
  const char* sound;  // null: the line alone
};
constexpr companion_call companion_calls[] = {
    {wolves_skill, "zx", nullptr},
    {eagle_skill, "za", "FX_EAGL1.WAV"},
    {bears_skill, "zb", "FX_BEAR5.WAV"},
    {raccoons_skill, "zf", "FX_RACCN.WAV"},
};
constexpr int centre_on_hero = 33;

void tame(int hero, int animal, const companion_kind& kind) {
  unit_record& h = unit_table[std::size_t(hero)];
  unit_record& a = unit_table[std::size_t(animal)];
  const int skill = kind.skill;
  // From here companion_of recognises the animal, since it needs both the sprite code and this
  // task.
  a.task = kind.task;
  // The links every machine keeps, so that orders to the animal pass the
  // owner test.
  a.leader_slot = std::uint8_t(hero);
  a.skill_active[std::size_t(skill)] = std::uint8_t(hero);
  a.is_object = 0;
  // The hero's byte holds the animal's slot, except for the eagle, where it is just 1. The
  // animal's own byte holds the hero's slot in each case.
  h.skill_active[std::size_t(skill)] = std::uint8_t(skill == eagle_skill ? 1 : animal);
  // Everything after this line touches the local player's selection, view and sound, so other
  // machines must stop here.
  if (network_mode != 0 && h.owner != own_player_slot()) return;
  a.selected = 1;
  for (const companion_call& c : companion_calls) {
    if (c.skill != skill) continue;
    play_unit_line(h.roster_id, c.line, 0, hero);
    if (c.sound != nullptr) play_fx(c.sound);
  }
  h.selected = 0;
  teach_skill_to_onlookers(skill, hero);
  selected_unit = animal;
  centre_view_on_unit(animal, 1);
  redraw_skill_bar(1);
  animal_control_skill = 0;
  // Taming uses up the charge, and arm_animal_control tests it before these two skills can be
  // armed again.
  if (skill == wolves_skill || skill == bears_skill) h.skill_charge[std::size_t(skill)] = 0;
}

}  // namespace

int arm_animal_control(int skill) {
  const int unit = selected_unit_slot();
  if (unit < 0 || companion_for_skill(skill) == nullptr) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  std::uint8_t& active = u.skill_active[std::size_t(skill)];
  // Any non-zero value counts as on, including an animal's slot left by tame, so pressing the
  // button then clears the hero's side of the link.
  if (active != 0) {
    active = 0;
    animal_control_skill = 0;
    return 0;
  }
  const bool charged_kind = skill == wolves_skill || skill == bears_skill;
  if (charged_kind && u.skill_charge[std::size_t(skill)] < full_charge) {
    u.ambush_wait = 0;
    u.skill_charge[std::size_t(skill)] = full_charge;
    return 0;
  }
  active = 1;
  cancel_active_skills(unit);
  // Set after cancel_active_skills, so the newly armed skill is what remains on return.
  animal_control_skill = std::uint8_t(skill);
  return 0;
}

void run_companion_command(int hero) {
  if (!valid_slot(hero)) return;
  unit_side_record& r = unit_side_records[std::size_t(hero)];
  const int command = r.pending_skill, animal = r.skill_target;
  // The other commands are the skill plus one: 12 means skill 11, the eagle. Command 0 becomes -1,
  // which matches no kind.
  if (command == centre_on_hero) {
    centre_view_on_unit(hero, 1);
  } else if (const companion_kind* kind = companion_for_skill(command - 1); kind != nullptr && valid_slot(animal)) {
    const unit_record& a = unit_table[std::size_t(animal)];
    // An animal that already has its companion task is refused, so a second hero cannot take it
    // over.
    if (a.sprite_code == kind->sprite_code && a.task != kind->task) tame(hero, animal, *kind);
  }
  // Cleared whether or not anything was tamed, so one command is carried out once.
  r.pending_skill = 0;
  unit_table[std::size_t(hero)].is_object = 0;
}
