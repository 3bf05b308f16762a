// Centring and sizing of windows, sizing-frame switches and floating window
// 0, the hidden picture window whose surface is the MDI client's wallpaper.
#pragma once
#include "platform/types.h"

void centre_window_on(plat::Hwnd window, plat::Hwnd reference);
void size_frame_for_game(plat::Hwnd window, plat::Hwnd reference);
void remove_maximize_box(plat::Hwnd window);
void add_maximize_box(plat::Hwnd window);
void enable_sizing_frame(plat::Hwnd window);
void disable_sizing_frame(plat::Hwnd window);
int create_picture_window();  // 1 when window 0 was created
