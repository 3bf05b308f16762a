// The pointer's cursor and the status-line hint of what a click would do.
#pragma once
#include <cstdint>

#include "ui/game_screen.h"  // custom_cursor_set

// The unit and item the hint last named, 999 none.
extern std::int32_t hinted_unit;
extern std::int32_t hinted_item;
// While a route is drawn: the cell where the route unit's straight walk
// toward the pointer ends.
extern std::int32_t route_end_cell;

// The plain arrow (cursor 159) as the current and the main view's class
// cursor; custom_cursor_set 0 and no unit or item hinted.
void reset_pointer();
// What a click under the pointer would do, shown by the cursor and the hint
// of the window (100 the main view, 2 the map panel, 11 to 19 a hawk view).
// Until the pointer context is built it notes the call and keeps
// route_end_cell on pointer_cell.
void update_pointer_context(int window);
// The 8-way direction (0 south, 2 west, 4 north, 6 east; off the two axes
// only the diagonals 1, 3, 5, 7 by quadrant) from the unit's cell to
// pointer_cell: 99 on the same cell; with check_range, 100 beyond 10 cells
// (squared distance above 100). A number that is not a unit slot gives 99.
int direction_to_pointer_8(int unit, int check_range);
