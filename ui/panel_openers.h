// The panels and windows the game screen's toolbar and corner buttons open.
// Until each is built its opener only notes the call (and opens nothing).
#pragma once

// The group panel (window 1) and the map panel (window 2).
void open_group_panel();
void open_map_panel();
// Hawk view k (window 11 + k) following the unit.
void open_hawk_window(int k, int unit);
// The formation window (window 7).
void open_formation_window();
// The character window (window 3) of character_window_unit.
void open_character_window();
extern int character_window_unit;
