// The orders and trader pop-up menus of the game screen.
#pragma once

// Works out the rows of menu 2 (the trader's) and stores their enable mask
// in command_menu_mask; 0 when nothing can be offered. Until the trader's
// menu exists: 0.
int fill_command_menu(int menu);
extern int command_menu_mask;
// The callback of both menus: (menu id, row or string id, event).
void popup_menu_command(int menu, int row, int event);
