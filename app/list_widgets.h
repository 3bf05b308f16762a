// The composite widgets as the mouse rules and the redraw entries use them:
// lists, drop-downs, horizontal scrollers, slider tracks and the slider
// movement while a slider is dragged. For now they do the least: no screen
// builds a composite yet.
#pragma once

// Moves a held slider with the pointer by its kind's rule; a label (a drag
// item) holds the mouse without moving.
void move_dragged_control(int slot);
// List box operations: 1 row up, 2 row down, 3 select the row under the
// pointer, 4 and 5 thumb moved down and up, 7 redraw.
void list_box_input(int list_slot, int operation, int flags);
void draw_list_rows(int list_slot, int first_row, int flags);
void highlight_list_selection(int list_slot);
// Drop-down operations: 3 press on the open list, 512 pointer over it, 513
// open or close.
void drop_down_input(int header_slot, int operation);
void draw_drop_down_text(int header_slot, int flags);
void close_drop_down_if_outside();
// Horizontal scroller: 0 left, 1 right, 3 towards the pointer.
void step_scroller(int left_arrow_slot, int direction);
// A cycling button's next value.
void advance_cycling_button(int slot);
// The track of a slider: mode 1 a press on it, other modes its drawing.
void click_slider_track(int track_slot, int mode, int flags);
