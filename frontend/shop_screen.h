// The shop screen (screen mode 15), entered before a mission.
#pragma once

// 1 when the screen was entered, 0 when the level has no shop (the caller
// then begins play).
int open_shop();
// Draws the changing part of the screen: the trading character, the purse,
// the bag and the wares in stock; with present 1 over the saved background
// and shown at once.
void draw_shop_contents(int present);
