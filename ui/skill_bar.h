// The skill bar of the game screen: ten picture buttons (user ids 11 to
// 20) along the bottom panel for the skills of the selected unit, with a
// charge bar beside each skill that recovers.
#pragma once
#include <array>
#include <cstdint>

#include "ui/skill_bar_redraw.h"  // redraw_skill_bar

// The skill each skill-bar button (user ids 11 to 20) holds, 200 for none.
extern std::array<std::uint8_t, 10> skill_button_skills;
// The button (0 to 9) pressed last; the help hot-spots read it.
extern std::int8_t pressed_skill_button;

// The ten buttons, created when the game screen is entered; they stay
// hidden until the bar shows a unit's skills.
void create_skill_buttons();
// A click on a skill button: for the selected own unit, its order and
// route end and the button's skill runs; onlookers may learn a skill used.
void use_skill_button(int user_id);
// Each button with a skill the selected unit has is released, or pressed
// while the skill is in force; the others are hidden. Nothing while paused.
void update_skill_button_states();
// The charge bars beside the buttons of the skills that recover (medicine,
// wolves, camouflage, tracking, trap, barricade, swimming, bears): a
// 2-pixel bar a quarter of the charge high in colour 219, or 25 pixels in
// colour 75 when full.
void draw_skill_charge_bars(int unit);
// The name of the button's skill in the status line, when no hint stands
// there (a custom pointer goes back to the arrow first).
void show_skill_hint(int user_id);
// 1 when one of the unit's eight neighbouring cells holds a cannon tile.
int is_next_to_cannon(int unit);
// animal_control_skill from the unit's skills in force: eagle eye, then
// wolves, bears, raccoons (the last in force wins), else 0.
void sync_animal_control_skill(int unit);
