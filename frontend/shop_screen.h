// The shop screen, entered before a mission, and the recruitment screen.
// Not built yet: the shop refuses to open (0), and the caller begins play
// instead.
#pragma once

int open_shop();
// The recruitment screen for a player slot, returning to the screen
// mode given; until it is built the call is only noted.
void open_recruit_screen(int return_mode, int slot);
