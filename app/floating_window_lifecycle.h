// Creation, drawing, closing and removal of floating windows and the tick
// pass of the 30 ms timer.
#pragma once
#include <cstdint>
#include "app/handlers.h"
#include "platform/types.h"

// The program's own flag that callers add to the style of a window with a
// minimise button; it is taken off before the window is created.
constexpr std::uint32_t FLOATING_MINIMISE_FLAG = 0x20000000;

extern std::uint8_t open_window_count;
extern std::uint8_t window_button_down;  // the left button is held in a floating window
extern std::int32_t window_positions_frozen;
extern std::int32_t return_range_first, return_range_end;  // range to go back to after a window's context

// 1 when created; 0 for a busy id, an id outside 0 to 34, or a failed
// creation (the too-many-windows box). `spare` is stored, never called.
int create_floating_window(int id, const char* title, int x, int y, int width, int height, std::int32_t value,
                           DrawHandler draw, ControlEventHandler control_event, InputHandler input, TimerHandler timer,
                           PostDrawHandler post_draw, void (*spare)(), std::uint32_t style);
int create_window_surfaces(int id);
int redraw_floating_window(int id, int flag);
int close_floating_window(int id, int flag);
int remove_floating_windows(int id);
void remove_all_floating_windows();  // windows 1 to 34, without event 90000
void save_return_range();
void floating_windows_tick();
// The window procedure of the class "fp" (floating_window_proc.cpp).
plat::LResult floating_window_proc(plat::Hwnd, std::uint32_t msg, plat::WParam, plat::LParam);
