// Mouse routing and key handling of the control layer. No control exists
// yet, so every mouse message hits no control and every key is left to the
// current input handler, exactly as when a screen has no controls.
#pragma once
#include <cstdint>
#include "platform/types.h"

extern std::int32_t pressed_control;   // the control that holds the mouse, 0 for none
extern std::uint8_t repeat_running;    // an auto-repeat of a held button runs
extern std::uint8_t hover_pending;     // a hover delay is pending

void dispatch_control_mouse(std::uint32_t message, plat::WParam wparam, plat::LParam lparam);
void repeat_pressed_button(std::uint32_t message, plat::WParam wparam);
void hover_delay_step(int code);
void handle_key_down(std::uint32_t message, std::uint32_t key, plat::LParam lparam);
void handle_key_up(std::uint32_t key);
void commit_edit_field();
