// What the game's small windows share: the frame they open in and the
// plain arrow (cursor 159) they show.
#pragma once
#include "platform/types.h"

// Floating windows open only inside the frame's MDI client: before
// start-up has made it (or without a program around the game's code)
// the openers open nothing.
bool floating_windows_can_open();

// The arrow as the current cursor and as the window's class cursor (none
// for a null window); the pointer context's cursor is cleared.
void plain_arrow_on(plat::Hwnd window);
// A freshly created floating window centred on the frame, with the arrow.
void centre_with_arrow(int window);
