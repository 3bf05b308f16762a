// The three permanent windows (frame, MDI client, main view), their classes
// and procedures, the main view's handler set and the 30 ms interface timer.
#pragma once
#include <cstdint>
#include "app/handlers.h"
#include "platform/types.h"
#include "platform/window.h"

extern plat::Hwnd frame_window;
extern plat::Hwnd mdi_client_window;
extern plat::Hwnd main_view_window;
extern plat::Hdc window_dc;  // the main view's device context, held for the whole run

extern std::int32_t game_area_width;  // client size wanted for the main view
extern std::int32_t game_area_height;
extern std::int32_t applied_client_width;  // client size last applied by the sizing rules
extern std::int32_t applied_client_height;
extern std::int32_t view_client_width;
extern std::int32_t view_client_height;

extern std::int32_t app_active;         // flag of the last application activation
extern std::uint8_t quitting;           // the player confirmed quitting
extern std::int32_t animation_enabled;  // the 30 ms timer work runs
extern std::int32_t game_running;
extern std::uint32_t last_key_code;
extern std::int32_t mouse_x, mouse_y;  // last pointer position in the receiving window
extern std::int32_t last_click_x, last_click_y;
extern std::uint8_t shift_flag, control_flag;
extern std::uint8_t force_next_sizing;                  // one-shot: the next sizing request is handled in full
extern std::uint8_t startup_running;                    // set while init_application runs
extern std::uint8_t close_held;                         // a close request came during start-up
extern plat::Hinstance view_instance;                   // from the main view's creation data
extern plat::Rect frame_client_rect;                    // stored by start-up and the MDI client
extern std::int32_t wallpaper_width, wallpaper_height;  // desktop size at the last wallpaper paint
extern std::uint8_t erase_after_window_paint;           // a floating window was painted: the next erase answers 1

// Class names, filled by load_name_tables.
extern char frame_class_name[64];
extern char main_view_class_name[64];

int register_window_classes(plat::Hinstance instance);
void install_main_view_handlers(DrawHandler draw, ControlEventHandler control_event, InputHandler input,
                                TimerHandler timer, PostDrawHandler post_draw);
void redraw_main_view(int flags);
void stop_timer_handler();

plat::LResult main_view_proc(plat::Hwnd, std::uint32_t msg, plat::WParam, plat::LParam);
plat::LResult frame_window_proc(plat::Hwnd, std::uint32_t msg, plat::WParam, plat::LParam);
plat::LResult mdi_client_proc(plat::Hwnd, std::uint32_t msg, plat::WParam, plat::LParam);
extern plat::WndProc previous_mdi_client_proc;

// Pieces of the procedures, reachable for tests and for the other windows.
void interface_timer_tick();                 // the 30 ms work
int main_view_sizing(plat::WindowPos* pos);  // the sizing rules; the procedure's answer
void confirm_quit();                         // the frame's close handling
void quit_application();                     // what a confirmed quit does: marker, settings, shutdown
void application_activation(std::int32_t active);
