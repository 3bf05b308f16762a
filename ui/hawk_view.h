// The hawk views 0 to 7 (floating windows 11 to 18, "Faucon", 144 x 144): a
// live close-up of the 5 x 5 cells round one own unit. The pointer, clicks
// and keys act on the map there as in the main view; three buttons step to
// the next or previous party member or to the next one in danger. The
// view's unit, its area's origin and the view being handled are the
// close-up state of view/closeup_state.h (closeup_unit, closeup_left and
// closeup_top, current_closeup).
#pragma once
#include <array>
#include <cstdint>

#include "platform/types.h"

constexpr int hawk_views = 8;
constexpr int first_hawk_window = 11;

// Timer calls since each view was last drawn, 0 to 2.
extern std::array<std::int32_t, hawk_views> hawk_tick_count;
// The buttons' six frames of 19 x 35, read at every opening.
extern std::array<std::uint8_t, 3990> hawk_buttons;

// Opens hawk view n (0 to 7; any other n opens nothing) on the unit.
void open_hawk_window(int n, int unit);
// The handlers every view shares, acting on current_closeup; each window's
// own entries set it first.
void hawk_window_event(int slot, int user_id, int event);
void hawk_window_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
void hawk_window_tick();
void draw_hawk_window();
// Draws the close-up of current_closeup into its window and presents its
// 125 x 125 area.
void render_hawk_view();
void next_hawk_unit();
void previous_hawk_unit();
// The next own unit in danger (provoked, alert 2), searched downward;
// false when none is.
bool danger_hawk_unit();
void show_hawk_button_hint(int user_id);
// The cell under a point of a hawk window's client area (its caption
// included), -1 outside the close-up.
std::int64_t hawk_cell_at(int x, int y);
