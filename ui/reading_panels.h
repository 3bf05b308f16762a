// The pictures the player reads on the map: the sign panel (floating window
// 21, "Panneau"), the altar panel (29, "Autel") and the legend book (30,
// "Loup-Garou"). Each is a picture with an "OK" button (user id 1); while
// one is open the map takes no clicks and every other window's controls are
// greyed. The caller stops the world first in single play.
#pragma once

void open_sign_panel();
void open_altar_panel();
void open_legend_panel();
