// The gravestone window (floating window 26, "Pierre Tombale").
#pragma once

// Opens the window for a unit that reached a grave. Until the window
// exists, notes the call.
void open_gravestone_window(int unit);
