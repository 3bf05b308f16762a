/*
 * Shared close-up state; the arrays are indexed by current_closeup.
 */
#include "view/closeup_state.h"

std::array<std::int32_t, closeup_count> closeup_top{};
std::array<std::int32_t, closeup_count> closeup_left{};
std::array<std::int32_t, closeup_count> closeup_unit{};
std::int32_t current_closeup = 0;
