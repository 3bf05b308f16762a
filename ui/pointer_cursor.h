// The pointer's cursor and the status-line hint of what a click would do.
#pragma once
#include <cstdint>
#include <string>

#include "ui/game_screen.h"  // custom_cursor_set

// The unit and item the hint last named, 999 none.
extern std::int32_t hinted_unit;
extern std::int32_t hinted_item;
// While a route is drawn: the cell where the route unit's straight walk
// toward the pointer ends.
extern std::int32_t route_end_cell;
// The hint line as last drawn: its text, window and place.
extern std::string pointer_hint;
extern int pointer_hint_window, pointer_hint_x, pointer_hint_y;

// The plain arrow (cursor 159) as the current and the main view's class
// cursor; custom_cursor_set 0 and no unit or item hinted.
void reset_pointer();
// What a click under the pointer would do, shown by the cursor and the hint
// of the window (100 the main view, 2 the map panel, 11 to 19 a hawk view).
// While a route is drawn it moves the route's last point instead.
void update_pointer_context(int window);
// Whether the selection may take an item: the selected unit is an own
// unit, or some selected unit is one or a tamed raccoon.
bool selection_can_pick_up();
// Whether the selection could hit the unit from where it stands.
bool unit_attackable_by_selection(int unit);
// The 16-way facing (0 south, 4 west, 8 north, 12 east) from a fixed
// cannon's cell to pointer_cell, 99 on its cell or for a cannon that is
// none of the level's three.
int cannon_direction_to_pointer(int cannon);
// The 8-way direction (0 south, 2 west, 4 north, 6 east; off the two axes
// only the diagonals 1, 3, 5, 7 by quadrant) from the unit's cell to
// pointer_cell: 99 on the same cell; with check_range, 100 beyond 10 cells
// (squared distance above 100). A number that is not a unit slot gives 99.
int direction_to_pointer_8(int unit, int check_range);
