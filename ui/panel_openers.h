// Opening the game screen's panels: the group panel (floating window 1), the
// map panel (2), the character sheet (3), the formation window (7) and the
// hawk views (11 + j). Until each is built its opener only notes the call
// (and opens nothing).
#pragma once

void open_group_panel();
void open_map_panel();
// The character sheet of character_window_unit.
void open_character_window();
extern int character_window_unit;
void open_formation_window();
void open_hawk_window(int view, int unit);
// The sign panel (window 21) and the altar panel (29).
void open_sign_panel();
void open_altar_panel();
// The item exchange window (27) of the shop.
void open_item_exchange();
