// Lists, sliders and the composite widgets: the list box with its scroll
// bar, the drop-down, the horizontal scroller, slider tracks, the cycling
// button, and the slider movement while a slider is dragged.
//
// Slots of a list box: the list, its up arrow (+1), down arrow (+2), track
// (+3) and thumb (+4). Of a drop-down: the header, its value box (+1) and
// its list part (+2). Of a scroller: the left arrow, the track (+1), the
// thumb (+2) and the right arrow (+3). Rows of lists and drop-downs are 16
// pixels high.
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr int LIST_ROW_HEIGHT = 16;
constexpr std::uint32_t LIST_THUMB = 0x8;  // a vertical slider that scrolls the list four slots before it
constexpr int DROP_DOWN_COPY_SLOT = 6;     // the bitmap copy under an open drop-down's list

// ---- sliders ----

// Moves a held slider with the pointer by its kind's rule; a label (a drag
// item) holds the mouse without moving.
void move_dragged_control(int slot);
// Sets a slider's travel offsets (negative ones count as 0, beyond the
// travel as the travel); nothing is redrawn. The result is slider_position.
plat::Point set_slider_position(int surface, int user_id, int dx, int dy);
plat::Point set_slider_x(int surface, int user_id, int dx);
plat::Point set_slider_y(int surface, int user_id, int dy);
plat::Point set_slider_xy(int surface, int user_id, int dx, int dy);
// (offset, 0) horizontal and scroller thumb, (0, offset) vertical, (x, y)
// from the top-left limits for two-way, (0, 0) for anything else.
plat::Point slider_position(int surface, int user_id);
plat::Point move_slider(int surface, int user_id, int dx, int dy);
plat::Point move_slider_x(int surface, int user_id, int dx);
// The same by slot, for the composites' own thumbs.
plat::Point set_slider_slot_position(int slot, int dx, int dy);
plat::Point slider_slot_position(int slot);
// The track of a slider (a hot area of subtype 3 before it): mode 1 a press
// on it moves the slider to the pointer; other modes only draw and tell.
void click_slider_track(int track_slot, int mode, int flags);

// ---- list boxes ----

// Operations: 1 row up, 2 row down, 3 select the row under the pointer,
// 4 and 5 the thumb moved down and up (slider_offset), 7 redraw.
void list_box_input(int list_slot, int operation, int flags);
void draw_list_rows(int list_slot, int first_row, int flags);
void highlight_list_selection(int list_slot);
int list_selection(int surface, int user_id);  // -1 none; 0 when the list is not found
// Selects a row (clamped to the rows; negative: none) and makes its page
// the visible one; nothing is redrawn.
void set_list_selection(int surface, int user_id, int row);
// Swaps palette colours 115 and 119, 30 and 27 in a rectangle of a surface
// (raw rows, caption included), cut to the surface. The result is h.
int toggle_list_highlight(int surface, int x, int y, int w, int h);

// ---- drop-downs ----

// Operations: 3 a press on the open list, 512 the pointer over it, 513 open
// or close.
void drop_down_input(int header_slot, int operation);
// part 1: the chosen text in the value box; part 2: every choice in the list.
void draw_drop_down_text(int header_slot, int part);
void close_drop_down(int header_slot);
// Before every left press: an open drop-down closes unless the press is on
// one of its three slots.
void close_drop_down_if_outside();

// ---- scrollers and cycling buttons ----

// Direction 0 left, 1 right, 3 towards the pointer: one position, event 4.
void step_scroller(int left_arrow_slot, int direction);
// The step a dragged thumb asks for: taken once the pointer has moved as far
// as the thumb's next position.
void step_scroller_dragged(int left_arrow_slot, int direction);
// Steps the scroller one position at a time to the position.
void scroll_list_to(int surface, int user_id, int position);
int list_top_row(int surface, int user_id);  // the scroller's position
void advance_cycling_button(int slot);

// ---- colours ----

// Writes row `row` of bevel_colour_table (the previous entry first into
// *old when given). 0 for a row outside the table, else 1.
struct bevel_colours;
int set_bevel_colours(int row, int text_colour, plat::ColorRef fill, plat::ColorRef light, plat::ColorRef dark,
                      bevel_colours* old);
