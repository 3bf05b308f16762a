// What every full front-end screen does as it comes up: the main view at
// the 800 x 600 game area without its sizing frame, and the two cursors of
// the screens: the plain arrow (resource 159, pointer mode 0) and the busy
// arrow with its hourglass (resource 166, pointer mode 23), each as the
// current cursor and the main view's class cursor.
#pragma once
#include <cstdint>

#include "platform/types.h"

void fit_view_for_screen();
void show_front_end_cursor();
void show_busy_cursor();

// A string-table text, "" when the table lacks it.
const char* text_of(int id);
// The handlers of a screen that does nothing on keys, ticks or after drawing.
void no_screen_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
void no_screen_timer();
void no_screen_post_draw(int a, int b);
