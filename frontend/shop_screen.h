// The shop screen, entered before a mission. Not built yet: it refuses to
// open (0), and the caller begins play instead.
#pragma once

int open_shop();
// Draws the shop's wares and bags again (after the exchange window);
// until the shop is built it only notes the call.
void draw_shop_contents();
