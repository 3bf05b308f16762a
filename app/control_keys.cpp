#include "app/control_keys.h"

#include "app/floating_windows.h"
#include "app/handlers.h"
#include "app/window_context.h"
#include "platform/messages.h"

namespace {
// Keys of a floating window reach that window's input handler.
void to_input_handler(std::uint32_t message, std::uint32_t key, plat::LParam lparam) {
  const bool entered = in_window_context != 0 && enter_window_context(current_window_id) != 0;
  if (current_handlers.input != nullptr) current_handlers.input(message, key, lparam);
  if (entered) {
    leave_window_context();
    in_window_context = 1;  // the window procedure clears its marks itself
  }
}
}  // namespace

void handle_key_down(std::uint32_t message, std::uint32_t key, plat::LParam lparam) {
  to_input_handler(message, key, lparam);
}

void handle_key_up(std::uint32_t key) { to_input_handler(plat::MSG_KEYUP, key, 0); }

void commit_edit_field() {}

void edit_field_input(int, int, int) {}
