// The drawing and input context of a floating window: while a window's
// handlers run, its handlers, its control range, the owner kind 'f' and its
// front surface as the drawing target stand in for the main view's.
#pragma once
#include <cstdint>

struct window_surface;

// Makes the window the context, keeping the main view's to go back to (one
// level: entering a second window keeps nothing more). 1, or 0 for an id
// without a window (nothing changes then).
int enter_window_context(int id);
// Goes back to the main view's context.
void leave_window_context();
void install_window_handlers(int id);
void set_window_range(int id);

// For the few operations that must act on the main view while a window's
// context is entered.
void leave_to_main_view_context();
void return_to_window_context();
void close_drop_down_from_window();
void redraw_edit_field_from_window();

// A window's surface goes away: a drawing target, current or kept for
// later, that points at it becomes the back buffer.
void forget_window_surface(const window_surface& s);
