// Opening the game screen's panels: the group panel (floating window 1), the
// map panel (2), the character sheet (3), the formation window (7) and the
// hawk views (11 + j).
#pragma once

void open_group_panel();
void open_map_panel();
void open_character_window();
void open_formation_window();
void open_hawk_window(int view, int unit);
