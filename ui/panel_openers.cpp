#include "ui/panel_openers.h"

// The panels come with the in-game interface: nothing opens yet.
void open_group_panel() {}
void open_map_panel() {}
void open_character_window() {}
void open_formation_window() {}
void open_hawk_window(int, int) {}
