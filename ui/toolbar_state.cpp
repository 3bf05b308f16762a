/*
 * Storage for toolbar state shared with other code, zero at start.
 */
#include "ui/toolbar_state.h"

std::array<std::uint8_t, 2> toolbar_state{};
std::uint32_t orders_menu_mask = 0;
