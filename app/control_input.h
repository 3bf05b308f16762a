// Mouse routing of the control layer: finds the control under the pointer in
// the current range, runs the press, release, hover, drag and drop rules of
// its type and reports control events (slot, user id, event) to the owning
// window's handler; a message that hits no control goes to the current input
// handler unchanged.
#pragma once
#include <cstdint>
#include "platform/types.h"

constexpr std::uint32_t CLOSE_REQUEST_MESSAGE = 16;      // also event 16
constexpr std::uint32_t WINDOW_CLOSING_MESSAGE = 90000;  // also event 90000

// Flag bits of a control as the input rules read them.
constexpr std::uint32_t ACCEPTS_RIGHT_BUTTON = 0x20000000;
constexpr std::uint32_t REPEATS_WHILE_HELD = 0x20;

extern std::int32_t current_control;  // the control hit by the last dispatched message
extern std::int32_t hovered_control;  // the hot area under the pointer, or the button whose hover runs
extern std::uint8_t hover_event_sent;
extern std::int32_t pressed_control;  // the control that holds the mouse
extern std::int32_t open_drop_down;   // header of the open drop-down list
extern std::int32_t active_edit_field;
extern std::int32_t grab_offset_x, grab_offset_y;
extern plat::Rect dirty_rect;
extern std::int32_t slider_offset;
extern std::int32_t dropped_control_id;  // user id of the control last dropped on a drop target
extern std::int32_t repeat_control;
extern std::int32_t repeat_countdown;
extern std::uint8_t repeat_running;
extern std::uint8_t hover_pending;  // a hover delay is pending (never set: the delay never runs)
extern std::int32_t hover_counter;

// Messages 512 to 517, 16 (close request) and 90000 (window closing).
void dispatch_control_mouse(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
void fire_control_event(int slot, int event);
void notify_control(int slot, int event);
int mouse_event_code(std::uint32_t message);  // 1 for a right release, 2 for anything else
int hit_test_controls();
int find_dragged_control();
void set_pressed_control(int slot);
void release_mouse_capture();
bool point_in_control(int slot, int px, int py);  // both edges count

// Button looks after a release.
void release_button_look(int slot);
void release_down_button(int slot, std::uint32_t message);
// The main view and the MDI client: a held text or picture button is shown
// released when the pointer leaves it with the left button down, and loses
// the mouse at the left button's release.
void release_button_outside(plat::WParam wparam);
void release_held_button();

// Dragging.
void note_grab_offset(int slot);
void clip_cursor_to_owner(int slot);
void clip_cursor_to_window_area(plat::Hwnd window, int x, int y, int w, int h);
void clip_cursor_to_window(plat::Hwnd window);
plat::Rect control_rect(int slot);
bool controls_overlap(int a, int b);
void drop_dragged_control(int slot);
void snap_to_drop_target(int slot);
void note_old_rect(int slot);
void note_new_rect(int slot);
void union_dirty_rect();
void restore_under_control(int slot);
void redraw_overlapping_controls(int slot);

// The 30 ms timer's steps: the auto-repeat of a held button and the hover.
void repeat_pressed_button(std::uint32_t message, plat::WParam wparam);
void hover_delay_step(int code);
