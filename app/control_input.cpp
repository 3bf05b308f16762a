#include "app/control_input.h"

#include "app/handlers.h"
#include "platform/messages.h"

std::int32_t pressed_control = 0;
std::uint8_t repeat_running = 0;
std::uint8_t hover_pending = 0;

void dispatch_control_mouse(std::uint32_t message, plat::WParam wparam, plat::LParam lparam) {
  switch (message) {
    case plat::MSG_MOUSEMOVE:
    case plat::MSG_LBUTTONDOWN:
    case plat::MSG_LBUTTONUP:
    case plat::MSG_LBUTTONDBLCLK:
    case plat::MSG_RBUTTONDOWN:
    case plat::MSG_RBUTTONUP:
      if (current_handlers.input != nullptr) current_handlers.input(message, wparam, lparam);
      break;
    default:
      break;
  }
}

void repeat_pressed_button(std::uint32_t, plat::WParam) {}

void hover_delay_step(int) { hover_pending = 0; }

void handle_key_down(std::uint32_t message, std::uint32_t key, plat::LParam lparam) {
  if (current_handlers.input != nullptr) current_handlers.input(message, key, lparam);
}

void handle_key_up(std::uint32_t key) {
  if (current_handlers.input != nullptr) current_handlers.input(plat::MSG_KEYUP, key, 0);
}

void commit_edit_field() {}
