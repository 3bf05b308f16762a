// What the menu windows (options 8, layout 9, load and save 10, hall of
// fame 22, save slots 33) share: the arrow cursor as they open, and their
// closing, which gives back exactly the greying their opening took.
#pragma once

// The arrow cursor (resource 159) on the window, pointer mode 0.
void set_window_arrow_cursor(int window);
// The window greys every other window's controls once as it opens; map
// clicks are blocked meanwhile.
void grey_round_window(int window);
// The window is closing (its event 90000, whichever way it closes): the
// other windows' controls lose the one greying it gave them and map clicks
// are taken again; on the game screen the toolbar is refreshed (the pause
// stays until the player resumes), elsewhere the greyed screen under it
// comes back.
void give_back_greying(int window);
