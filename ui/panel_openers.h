// Opening the game screen's panels: the group panel (floating window 1), the
// map panel (2), the character sheet (3), the hawk views (11 + j) and the
// reading panels; the formation window (7) is ui/formation_window.h's.
#pragma once

void open_group_panel();
void open_map_panel();
// The character sheet of character_window_unit.
void open_character_window();
extern int character_window_unit;
// Its page and the skills page's list: ui/character_window.h.
// Hawk view n (0 to 7) on a unit, ui/hawk_view.h.
void open_hawk_window(int n, int unit);
// The sign panel (window 21) and the altar panel (29), ui/reading_panels.h.
#include "ui/reading_panels.h"
