/*
 * Sets the menus' arrow cursor and pairs the greying at opening with its return at closing;
 * map_input_blocked is a plain flag, not a count.
 */
#include "frontend/menu_greying.h"

#include "app/control_state.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/pause_view.h"

void set_window_arrow_cursor(int window) {
  const plat::Hcursor arrow = plat::load_cursor(view_instance, 159);
  plat::set_cursor(arrow);
  // The class cursor needs the window's handle, hence the test.
  if (window_exists(window)) plat::set_class_cursor(window_handle(window), arrow);
  custom_cursor_set = 0;
}

void grey_round_window(int window) {
  disable_other_windows(window);
  map_input_blocked = 1;
}

void give_back_greying(int window) {
  map_input_blocked = 0;
  enable_other_windows(window);
  if (screen_mode == GAME_SCREEN) update_toolbar_buttons(toolbar_mode, 0x21);
  else resume_game_view(window);
}
