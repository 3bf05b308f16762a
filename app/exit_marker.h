// The clean-exit marker "exit.dat": 1 while the program runs, 2 after the
// player confirmed quitting.
#pragma once
#include <cstdint>

extern std::uint8_t crash_restore_flag;  // read by the title screen; nothing sets it

void write_exit_marker_started();
void write_exit_marker_closed();
// 0 when missing or 1, 1 when it holds 2, else the byte read.
int read_exit_marker();
