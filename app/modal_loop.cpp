/*
 * Pumps messages in a nested loop while one window is modal, and publishes which window that is. A
 * handler dispatched from the loop ends it by calling run_modal_loop with a mode other than 1,
 * which clears the flag tested before the next message is fetched.
 */
#include "app/modal_loop.h"

#include "app/call_log.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "platform/window.h"

namespace {
bool modal_running = false;
plat::Hwnd modal_window = nullptr;
}  // namespace

bool modal_loop_running() { return modal_running; }
plat::Hwnd modal_window_handle() { return modal_window; }

int run_modal_loop(int id, int mode) {
  if (mode != 1) {
    modal_running = false;
    modal_window = nullptr;
    return 1;
  }
  modal_running = true;
  modal_window = (id == 100 || id == 101) ? main_view_window : window_handle(id);
  note_call("run_modal_loop", id);
  plat::Msg msg;
  while (modal_running) {
    if (!plat::get_message(&msg, nullptr, 0, 0)) {
      plat::post_quit_message(int(msg.wparam));  // leave the quit for the main loop
      break;
    }
    plat::translate_message(&msg);
    plat::dispatch_message(&msg);
    // A stop signal: the main loop ends the program; nobody answers here.
    if (plat::end_session_requested()) break;
  }
  // Both breaks leave the flag set, so it is cleared here; with nested loops this ends the outer
  // one too.
  modal_running = false;
  modal_window = nullptr;
  return 1;
}

plat::LResult modal_filter(plat::Hwnd, std::uint32_t msg, plat::WParam, plat::LParam) {
  return msg == plat::MSG_NCHITTEST ? plat::HT_NOWHERE : -1;
}
