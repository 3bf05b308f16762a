#include "app/popup_menu.h"

#include "app/call_log.h"
#include "app/main_windows.h"

std::uint8_t popup_menu_open = 0;
std::int32_t popup_owner_control = 0;
std::int32_t popup_bounds_left = 10, popup_bounds_top = 10, popup_bounds_right = 752, popup_bounds_bottom = 556;

void popup_menu_input(std::uint32_t, plat::WParam, plat::LParam) {}
void draw_popup_menu(int) {}
void close_popup_menu() { popup_menu_open = 0; }

void open_control_menu(int menu, int, int, int, int, int, menu_callback callback) {
  note_call("open_control_menu", menu);
  if (callback != nullptr) callback(menu, -1, 2);
  game_running = 1;
  animation_enabled = 1;
}
