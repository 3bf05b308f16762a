#include "app/message_loop.h"

#include "app/main_windows.h"
#include "app/startup.h"
#include "frontend/credits.h"
#include "frontend/printing.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "view/view_scrolling.h"

std::uint32_t last_frame_tick = 0;
std::int32_t idle_scroll_count = 0;

namespace {
bool game_tick_due() { return screen_mode == GAME_SCREEN && game_speed == 1 && animation_enabled != 0; }
}  // namespace

int idle_work() {
  // Pages in the spooler's hands are settled whatever the game is doing.
  poll_printing_pages();
  if (app_active <= 0) return 1;
  if (screen_mode == GAME_SCREEN && scroll_direction != 0) {
    ++idle_scroll_count;
    if (idle_scroll_count < 30) return 1;
    scroll_view_step();
  }
  if (credits_scrolling != 0) scroll_credits();
  return 1;
}

int message_loop_pass(int* exit_code) {
  // A stop signal ends the program as a confirmed quit does, from this
  // outermost loop only.
  if (plat::end_session_requested() && quitting == 0) quit_application();
  plat::Msg msg;
  if (plat::peek_message(&msg, nullptr, 0, 0, plat::PEEK_REMOVE)) {
    if (msg.message == plat::MSG_QUIT) {
      *exit_code = int(msg.wparam);
      return 0;
    }
    plat::translate_message(&msg);
    plat::dispatch_message(&msg);
    idle_work();
    return 1;
  }
  idle_work();
  if (game_tick_due()) {
    // Instead of spinning on the clock, sleep until a message comes or the
    // tick is due, whichever is first.
    const std::uint32_t now = plat::time_get_time();
    const std::uint32_t elapsed = now - last_frame_tick;
    if (elapsed > GAME_TICK_MS) {
      game_screen_tick();
      last_frame_tick = now;
      return 1;
    }
    plat::wait_message(std::int32_t(GAME_TICK_MS + 1 - elapsed));
    return 1;
  }
  plat::wait_message(-1);
  return 1;
}

int run_message_loop() {
  int exit_code = 0;
  while (message_loop_pass(&exit_code) != 0) {
  }
  return exit_code;
}

int win_main(plat::Hinstance instance, plat::Hinstance previous, const std::string& command_line, int show_command) {
  if (init_application(instance, previous, show_command, command_line) == 0) return 0;
  return run_message_loop();
}
