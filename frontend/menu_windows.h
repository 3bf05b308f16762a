// The options window (window 8), the load and save menu (window 10) with
// its list of save slots, and the hall of fame (window 22), as the game
// screen and the front end open them. Until they are built the openers
// only note their calls.
#pragma once

void open_options_window(int from_game);
void open_load_save_menu();
// The save-slot list: 0 load, 1 network load, 3 save.
void open_save_slot_window(int mode);
void open_hall_of_fame();
