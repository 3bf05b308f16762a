#include "ui/panel_openers.h"

#include "app/call_log.h"

int character_window_unit = 0;

void open_group_panel() { note_call("open_group_panel"); }
void open_map_panel() { note_call("open_map_panel"); }
void open_character_window() { note_call("open_character_window", character_window_unit); }
void open_formation_window() { note_call("open_formation_window"); }
void open_hawk_window(int view, int unit) { note_call("open_hawk_window", view); }
void open_sign_panel() { note_call("open_sign_panel"); }
void open_altar_panel() { note_call("open_altar_panel"); }
void open_item_exchange() { note_call("open_item_exchange"); }
