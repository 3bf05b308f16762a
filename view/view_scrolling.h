// Scrolling the map view one cell at a time: by the pointer held in a band
// along the frame's edges, or by the arrow and numeric-pad keys. While the
// view scrolls the world stands still (the game tick and the interface
// timer work are off, a network game's receive timer is stopped); a scroll
// ends with a full redraw. At zoom 25 a step shifts the window's own picture
// by one cell and renders only the uncovered row or column.
#pragma once
#include <cstdint>

// 0 none, 2 down-left, 4 left, 6 up-left, 8 up, 10 up-right, 12 right,
// 13 down, 14 down-right. The game tick does nothing while it is not 0.
extern std::int32_t scroll_direction;
extern std::uint8_t edge_scroll_active;  // a scroll by the pointer or a key is under way
extern std::uint8_t scroll_requested;    // the last edge test asked for scrolling
extern std::uint8_t key_scroll_active;   // a scroll key is held
// The cursor the edge test shows: 0 normal, 5 up, 6 up-right, 7 right,
// 8 down-right, 9 down, 10 down-left, 11 left, 12 up-left.
extern std::uint8_t scroll_cursor_code;
// The pointer in the reporting window's client coordinates, stored by the
// window procedures before they call update_edge_scroll. Also called
// pointer_x, pointer_y.
extern std::int32_t scroll_pointer_x;
extern std::int32_t scroll_pointer_y;
// In the tutorial, the map columns open to the player: it stands for the map
// width in the scroll limits and in the map panel. Also called
// tutorial_revealed_width.
extern std::int32_t tutorial_map_width;

// On every pointer move on the game screen (main view, MDI client, frame
// and floating windows): starts, continues or stops the edge scroll.
void update_edge_scroll();
// The band test of update_edge_scroll.
void detect_edge_scroll();
// A key press (its code in last_key_code): the arrows, Home, End, Page Up,
// Page Down and their numeric-pad twins start scrolling at once.
void key_scroll();
// A key release: one of those keys stops the scroll.
void stop_key_scroll();
// One step of a running scroll, from the idle work from its 30th pass on.
void scroll_view_step();
// The throttle of the steps: counts up to limit, then back to 0; the new
// value. A move is taken when it returns the limit.
int scroll_throttle(std::uint16_t limit);
// Ends a scroll: the world and the interface timer run again, the view is
// redrawn whole and (cursor set) the game cursor comes back. keep_flags
// leaves key_scroll_active and edge_scroll_active as they are.
void stop_view_scroll(bool keep_flags, bool cursor);

// The one-cell blitters. The window blitters shift the window's picture
// within itself, render the uncovered strips into the back buffer and
// present them; the back-buffer blitters shift the back buffer instead and
// present nothing.
void scroll_window_up();
void scroll_window_down();
void scroll_window_left();
void scroll_window_right();
void scroll_window_up_left();
void scroll_window_up_right();
void scroll_window_down_right();
void scroll_window_down_left();
void scroll_buffer_up();
void scroll_buffer_down();
void scroll_buffer_left();
void scroll_buffer_right();
void scroll_buffer_up_left();
void scroll_buffer_up_right();
void scroll_buffer_down_right();
void scroll_buffer_down_left();
