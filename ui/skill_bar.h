// The skill bar of the game screen: ten picture buttons (user ids 11 to
// 20) along the bottom panel for the skills of the selected unit.
#pragma once
#include <array>
#include <cstdint>

#include "ui/skill_bar_redraw.h"  // redraw_skill_bar

// The skill each skill-bar button (user ids 11 to 20) holds, 200 for none.
extern std::array<std::uint8_t, 10> skill_button_skills;

// The ten buttons, created when the game screen is entered; they stay
// hidden until the bar shows a unit's skills.
void create_skill_buttons();
// The skill of a button used, the buttons' looks, the hint of a button.
// Until the skills exist they only note their calls.
void use_skill_button(int user_id);
void update_skill_button_states();
void show_skill_hint(int user_id);
