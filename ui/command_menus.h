// The orders and trader pop-up menus of the game screen.
#pragma once

// Works out the rows of menu 2 (the trader's) and stores their enable mask
// in command_menu_mask; 0 when nothing can be offered. Until the trader's
// menu exists: 0.
int fill_command_menu(int menu);
extern int command_menu_mask;
// The callback of every game-screen menu: (menu id, row or string id,
// kind). Until the menus' actions exist every call but kind 1 ends the
// menu: the world runs again, button 216 is released, the play toolbar
// comes back and the view is redrawn.
void popup_menu_command(int menu, int row, int event);
