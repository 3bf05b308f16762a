// The toolbar of the game screen as the rest of the game sees it.
#pragma once
#include <array>
#include <cstdint>

// Two bytes of toolbar state, cleared by a fresh start of play, saved with the game.
extern std::array<std::uint8_t, 2> toolbar_state;
// The enabled rows of the party actions menu (toolbar button 216).
extern std::uint32_t orders_menu_mask;
// Shows the toolbar set of a mode (0 play, 1 paused, 3 orders menu open)
// and stores the mode in toolbar_mode; flags go to the control layer (0x21
// erase and present). A network player without a slot in play has none.
void update_toolbar_buttons(int mode, int flags);
