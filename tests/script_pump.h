// The messages of the headless layer dispatched as a program's loop does,
// until the script is played out and the queue is empty.
#pragma once
#include "platform/headless.h"
#include "platform/window.h"

inline void pump_script_messages() {
  for (int n = 0; n < 100000; ++n) {
    plat::Msg msg;
    if (!plat::peek_message(&msg, nullptr, 0, 0, plat::PEEK_REMOVE)) {
      if (plat::headless_script_done()) return;
      continue;
    }
    plat::translate_message(&msg);
    plat::dispatch_message(&msg);
  }
}
