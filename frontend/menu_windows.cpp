#include "frontend/menu_windows.h"

#include "app/call_log.h"

void open_options_window(int from_game) { note_call("open_options_window", from_game); }
void open_load_save_menu() { note_call("open_load_save_menu"); }
void open_save_slot_window(int mode) { note_call("open_save_slot_window", mode); }
void open_hall_of_fame() { note_call("open_hall_of_fame"); }
