// The map panel (floating window 2): the whole map at 2 x 2 pixels a cell
// from the colours of its tiles, under the fog and the unit dots the sight
// code paints, with the rectangle of the main view. A right drag moves the
// view, a left click sends the selection; in a network game whose players
// choose their start positions it is where they click them.
//
// With the scrolling map option the window is 144 x 144 pixels and shows a
// 72 x 72-cell part that follows the view; the whole picture is drawn once
// into the window's surface (2 x map size, at least 144 x 162) and the part
// copied to the screen. A map narrower or lower than 72 cells is centred by
// minimap_offset_x / _y cells.
#pragma once
#include <cstdint>

#include "platform/types.h"

constexpr int map_panel_window = 2;

extern std::uint8_t scrolling_map_option;
// Whether window 2 is in that form now: the option, unless a network game
// chose the whole map.
bool scrolling_map_in_use();
// The start positions are being chosen on the panel: a network game with
// the whole-map placement, before play.
bool start_position_choice_on();

// The part shown: first and last column and row, and the centring offsets
// (cells); the offsets stay 0 outside the scrolling form.
extern std::int32_t minimap_first_col, minimap_first_row;
extern std::int32_t minimap_last_col, minimap_last_row;
extern std::int32_t minimap_offset_x, minimap_offset_y;

// The cell whose 2 x 2 block lies under a point of window 2's client area
// (caption included), -1 over the caption, the border, the wood or outside.
std::int64_t minimap_cell_at(int x, int y);

// The handlers of window 2.
void paint_map_panel();
void map_panel_message(int slot, int user_id, int event);
void map_panel_input(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
// The map's cells into window 2's front surface, then its save copy.
void render_minimap();
// The main view's rectangle, one pixel wide in white, on window 2.
void draw_map_view_rectangle();
// The scrolling form: the part's bounds from the view, the clean picture of
// the map restored, and the part copied to the screen.
void update_minimap_window();
void save_minimap_area();
void blit_scrolled_minimap();
// The main view centred on the cell under the pointer (pointer_cell).
void scroll_view_to_minimap_point();
