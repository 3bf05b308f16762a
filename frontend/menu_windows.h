// The options window (window 8) and the load and save menu (window 10) as
// the game screen opens them. Until they are built the openers only note
// their calls.
#pragma once

void open_options_window(int from_game);
void open_load_save_menu();
