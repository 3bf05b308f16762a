// The gravestone window (floating window 26, "Pierre Tombale", 200 x 232):
// an own character that steps on a grave reads its own name on the stone.
// The world goes on meanwhile; closing the window shows the character's
// fright in the message window.
#pragma once
#include <cstdint>

extern std::uint8_t grave_unit;  // the character that stepped on the grave

// Opens the window for the unit (a unit slot; others open nothing).
void open_gravestone_window(int unit);
void draw_gravestone_window();
void gravestone_command(int slot, int user_id, int event);
