/*
 * Gives small windows a common place and cursor.
 */
#include "ui/window_arrow.h"

#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "platform/window.h"
#include "ui/game_screen.h"

bool floating_windows_can_open() { return mdi_client_window != nullptr; }

void plain_arrow_on(plat::Hwnd window) {
  const plat::Hcursor arrow = plat::load_cursor(view_instance, 159);
  plat::set_cursor(arrow);
  // Setting the current cursor is not enough: the system puts the class cursor back when the mouse
  // moves over the window.
  if (window != nullptr) plat::set_class_cursor(window, arrow);
  custom_cursor_set = 0;
}

void centre_with_arrow(int window) {
  centre_window_on(window_handle(window), frame_window);
  plain_arrow_on(window_handle(window));
}
