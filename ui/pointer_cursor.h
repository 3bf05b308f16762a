// The pointer's cursor and the status-line hint of what a click would do.
#pragma once
#include <cstdint>

// Non-zero while the pointer context has set a cursor of its own.
extern std::int32_t cursor_state;
// The unit and item the hint last named, 999 none.
extern std::int32_t hinted_unit;
extern std::int32_t hinted_item;

// The plain arrow (cursor 159) as the current and the main view's class
// cursor; cursor_state 0 and no unit or item hinted.
void reset_pointer();
