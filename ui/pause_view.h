// The greyed view of a paused game, and of the screens round a window that
// wants the player's whole attention.
#pragma once
#include <array>
#include <cstdint>

// Stops the world and greys the view and every open floating window but
// the kept one (100: none). The controls of every other window take one
// greying depth more (on a view greyed already, only those not greyed);
// with 100 the toolbar's buttons stay live.
void pause_game_view(int window);
// Undoes pause_game_view, once per greying: every greyed control but the
// kept window's loses one depth, the view is drawn again and, outside the
// player's pause, the open panels are drawn afresh.
void resume_game_view(int window);
extern std::uint8_t view_live;  // 0 from a greying until its resume

// Greys one floating window's image below its caption and presents it; a
// missing window or one without rows below its caption is left alone.
void grey_panel(int window);
// The back buffer greyed and presented (the full redraw of a paused view).
void grey_game_view();

// The grey of the 256-colour program: entry i is the palette index that
// stands for index i. Read from ".\remapcol.dat" at every greying.
extern std::array<std::uint8_t, 256> remap_table;
void read_remap_table();

// The pixel step of each program: the whole back buffer, or a window's
// front surface from the row below its caption.
void grey_back_buffer_pixels();
void grey_window_pixels(int window);
// The same for the back buffer's pixels of a rectangle, cut to the buffer.
void grey_back_buffer_rect(int x, int y, int w, int h);
