// The toolbar of the game screen as the rest of the game sees it.
#pragma once
#include <array>
#include <cstdint>

// Two bytes of toolbar state, cleared by a fresh start of play, saved with the game.
extern std::array<std::uint8_t, 2> toolbar_state;
// The enabled rows of the party actions menu (toolbar button 216).
extern std::uint32_t orders_menu_mask;
// Refreshes toolbar buttons 200 to 216 for the current toolbar mode.
void update_toolbar_buttons(int mode, int flags);
