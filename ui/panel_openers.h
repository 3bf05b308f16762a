// Opening the game screen's panels: the group panel (floating window 1), the
// map panel (2), the character sheet (3) and the hawk views (11 + j); the
// formation window (7) is ui/formation_window.h's. Until each is built its
// opener only notes the call (and opens nothing).
#pragma once
#include <cstdint>

void open_group_panel();
void open_map_panel();
// The character sheet of character_window_unit.
void open_character_window();
extern int character_window_unit;
// The character window's page (0 skills, 1 characteristics, ...) and, on
// the skills page, its list (34 the skills it has, 35 those it can learn).
extern std::uint8_t character_page;
extern std::uint8_t skills_subpage;
void open_hawk_window(int view, int unit);
// The sign panel (window 21) and the altar panel (29).
void open_sign_panel();
void open_altar_panel();
