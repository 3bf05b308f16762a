// The summary box under the hero grid of the leader choice (mode 9) and
// under the volunteers of the party selection (mode 10 with volunteers, 99
// without): the picked hero's summary text and, on the party selection,
// its name and the icons of its skills.
#pragma once
#include <array>
#include <cstdint>

// The skills whose icons are shown, in the order shown: the icon hot areas
// of the party selection (300 + i) and the character sheet's rows.
constexpr int shown_skill_slots = 34;
extern std::array<std::int8_t, shown_skill_slots> shown_skills;
extern int shown_skill_count;
void clear_shown_skills();
void add_shown_skill(int skill);

void draw_character_summary(int mode, int present);
