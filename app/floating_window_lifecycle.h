// Creation, drawing, closing and removal of floating windows, their window
// procedure and the tick pass of the 30 ms timer. The program-drawn caption
// and its buttons come with the control layer.
#pragma once
#include <cstdint>
#include "app/handlers.h"
#include "platform/types.h"

constexpr std::uint32_t FLOATING_MINIMISE_FLAG = 0x00020000;  // the style's minimise button

extern std::uint8_t open_window_count;
extern std::uint8_t window_button_down;  // the left button is held in a floating window
extern std::int32_t window_positions_frozen;
extern std::int32_t return_range_first, return_range_end;  // range to go back to after a window's context

int create_floating_window(int id, const char* title, int x, int y, int width, int height, std::int32_t value,
                           DrawHandler draw, ControlEventHandler control_event, InputHandler input,
                           TimerHandler timer, PostDrawHandler post_draw, void (*spare)(), std::uint32_t style);
int redraw_floating_window(int id, int flag);
int close_floating_window(int id, int flag);
int remove_floating_windows(int id);
void remove_all_floating_windows();  // windows 1 to 34
void save_return_range();
void floating_windows_tick();
plat::LResult floating_window_proc(plat::Hwnd, std::uint32_t msg, plat::WParam, plat::LParam);
