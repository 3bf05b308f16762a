// The plain arrow (cursor 159) that the game's small windows show.
#pragma once
#include "platform/types.h"

// The arrow as the current cursor and as the window's class cursor (none
// for a null window); the pointer context's cursor is cleared.
void plain_arrow_on(plat::Hwnd window);
// A freshly created floating window centred on the frame, with the arrow.
void centre_with_arrow(int window);
