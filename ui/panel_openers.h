// Opening the game screen's panels: the group panel (floating window 1), the
// map panel (2), the character sheet (3), the formation window (7), the
// hawk views (11 + j) and the reading panels. The formation window's opener
// only notes the call until it is built.
#pragma once

void open_group_panel();
void open_map_panel();
// The character sheet of character_window_unit.
void open_character_window();
extern int character_window_unit;
void open_formation_window();
// Hawk view n (0 to 7) on a unit, ui/hawk_view.h.
void open_hawk_window(int n, int unit);
// The sign panel (window 21) and the altar panel (29), ui/reading_panels.h.
#include "ui/reading_panels.h"
