// The modal loop: while it runs, the mouse cannot reach any window of the
// program but the modal one.
#pragma once
#include <cstdint>
#include "platform/types.h"

bool modal_loop_running();
plat::Hwnd modal_window_handle();
// Mode 1 runs the loop on window id (100 and 101: the main view) until
// another call ends it; any other mode ends the running loop. Result 1.
int run_modal_loop(int id, int mode);
// 0 (nowhere) for hit tests, -1 (handle normally) for everything else.
plat::LResult modal_filter(plat::Hwnd, std::uint32_t msg, plat::WParam, plat::LParam);
