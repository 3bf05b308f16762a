#include "frontend/front_end_screen.h"

#include "app/main_windows.h"
#include "app/window_utils.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "ui/game_screen.h"
#include "ui/pointer_cursor.h"

void fit_view_for_screen() {
  // Twice: the first sizing can change the frame the second one measures.
  size_frame_for_game(main_view_window, plat::get_desktop_window());
  size_frame_for_game(main_view_window, plat::get_desktop_window());
  plat::send_message(mdi_client_window, plat::MSG_ERASEBKGND, 0, 0);
  disable_sizing_frame(main_view_window);
  // The view stands at the front end's 800 x 600 now: play, when it comes
  // back, gives the game view the size it had.
  apply_stored_view_size = 1;
}

void show_front_end_cursor() { reset_pointer(); }

void show_busy_cursor() {
  const plat::Hcursor busy = plat::load_cursor(view_instance, 166);
  plat::set_cursor(busy);
  if (main_view_window != nullptr) plat::set_class_cursor(main_view_window, busy);
  custom_cursor_set = 23;
}

const char* text_of(int id) {
  const char* s = res::find_string(id);
  return s ? s : "";
}

void no_screen_input(std::uint32_t, plat::WParam, plat::LParam) {}
void no_screen_timer() {}
void no_screen_post_draw(int, int) {}
