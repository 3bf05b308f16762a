/*
 * Opens a skill's help box, its number handed over in help_index, and tells whether a unit is
 * played here.
 */
#include "combat/skill_notices.h"

#include "net/network.h"
#include "ui/message_window.h"
#include "world/level_state.h"

void show_skill_help(int skill) {
  help_index = skill;
  show_message_box(9);
}

bool unit_played_here(const unit_record& u) {
  return u.side == 0 && (network_mode == 0 || u.owner == own_player_slot());
}
