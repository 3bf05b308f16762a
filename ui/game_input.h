// The mouse and keyboard input of the game screen that reaches no control:
// the pointer's cell, the drag box, selection, orders and map clicks.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The map cell under the pointer (row x map_width + column) and its column
// and row. The column or row may lie off the map (the pointer beyond the
// map's edge): pointer_on_map tells.
extern std::int32_t pointer_cell;
extern std::int32_t work_cell_x;
extern std::int32_t work_cell_y;
bool pointer_on_map();
// Sets the three from a point of the view in pixels, at the view's zoom.
void set_pointer_cell(int x, int y);
// The map column and row under a point of the view (before the view's
// first one for a point left of or above it).
std::int64_t view_column(int x);
std::int64_t view_row(int y);
// Confines the pointer to the view: from the view's top-left corner on the
// screen to view width - 2 and view height - 1 right and down of it.
void confine_cursor_to_view();
// True for a point inside the view (0 <= x < view width, likewise y).
bool inside_view(int x, int y);

// The game screen's input handler: mouse moves keep the pointer cell, a
// left press starts a drag box, a left release selects or orders, a right
// release acts on the cell or draws a route; key presses scroll, key
// releases run the keyboard commands.
void game_screen_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
