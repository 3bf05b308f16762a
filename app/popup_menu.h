// The pop-up menu as the window layer sees it. Nothing opens one yet.
#pragma once
#include <cstdint>
#include "platform/types.h"

extern std::uint8_t popup_menu_open;
extern std::int32_t popup_owner_control;  // user id of the main-view control that opened the menu
extern std::int32_t popup_bounds_left, popup_bounds_top, popup_bounds_right, popup_bounds_bottom;

void popup_menu_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
void draw_popup_menu(int flags);
void close_popup_menu();

// The callback of a menu: (menu id, row or string id, event 2).
using menu_callback = void (*)(int menu, int row, int event);
// Opens a menu of string-table rows beside a main-view control. Until the
// menus are built it notes the call and the menu closes at once without a
// choice: the callback hears (menu, -1, 2) and the world runs again.
void open_control_menu(int menu, int owner_id, int rows, int first_string, int side, int mask, menu_callback callback);
