// What the selected units can pick up or take away on the cells around
// them: the rows of the orders menu.
#pragma once

// Works out the enable mask of the orders menu (orders_menu_mask). 0, with
// toolbar button 216 released, when nothing is offered. Until the pick-ups
// exist nothing is ever offered.
int scan_adjacent_pickups();
extern int orders_menu_mask;
