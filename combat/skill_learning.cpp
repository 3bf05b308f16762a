/*
 * Passes a skill from its user to nearby units by scanning the unit table once and marking each
 * one that qualifies. Outside the tutorial each learner gets its own message box; in the tutorial
 * the box is left out and only the step flag may be set.
 */
#include "combat/skill_learning.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/call_log.h"
#include "combat/skill_fields.h"
#include "missions/tutorial_state.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "world/level_state.h"

namespace {

void tell_learnt(const unit_record& learner, int skill) {
  const char* format = res::find_string(20624);
  const char* name = res::find_string(skill_name_base + skill);
  char text[message_text_size];
  // The format takes the unit's name first, then the skill's; a string not found becomes empty
  // text.
  std::snprintf(text, sizeof text, format ? format : "", name_of_unit(learner).c_str(), name ? name : "");
  set_message_text(text);
  const char* title = res::find_string(20623);
  set_message_title(title ? title : "");
  show_message_box(10);
}

}  // namespace

void teach_skill_to_onlookers(int skill, int user) {
  note_call("teach_skill_to_onlookers", user);
  if (!valid_slot(user) || !valid_skill(skill) || base_mode != 0) return;
  const bool tutorial = tutorial_mode == 1;
  if (tutorial && tutorial_step < 5) return;
  const unit_record& teacher = unit_table[std::size_t(user)];
  const int last = std::clamp(unit_count, 0, unit_slots);
  for (int s = 0; s < last; ++s) {
    unit_record& o = unit_table[std::size_t(s)];
    if (s == user || o.status != 0 || o.side != 0 || o.skill_state[skill] != skill_learnable) continue;
    // Widened to 64 bits so the subtraction cannot overflow; a distance of exactly 100 still
    // counts.
    if (std::llabs(std::int64_t(o.x) - teacher.x) > 100 || std::llabs(std::int64_t(o.y) - teacher.y) > 100) continue;
    // Intelligence 57 allows 5 skills, so a unit that has 4 learns and one that has 5 is passed
    // over.
    if (known_skill_count(o) >= unit_intelligence(s) / 10) continue;
    o.skill_progress[skill] = 100;
    o.skill_state[skill] = skill_known;
    if (!tutorial) tell_learnt(o, skill);
    else if (skill == telescope_skill && tutorial_step == 5) tutorial_step_done = 1;
    if (s == selected_unit) redraw_skill_bar(1);
  }
}
