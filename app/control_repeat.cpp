// The 30 ms timer's part of the control layer: the auto-repeat of a held
// button (flag 0x20) and the hover step of buttons with hover notices.
#include "app/control_input.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/main_windows.h"
#include "platform/messages.h"

std::int32_t repeat_control = 0;
std::int32_t repeat_countdown = 10;
std::uint8_t repeat_running = 0;
std::uint8_t hover_pending = 0;
std::int32_t hover_counter = 0;

namespace {

constexpr int REPEAT_DELAY_TICKS = 10;

// The hit test of a press, in the range of the window it lands in.
int hit_of_press() {
  if (in_window_context == 0 || !is_valid_window(current_window_id)) return hit_test_controls();
  const std::int32_t first = current_range_first, end = current_range_end;
  const floating_window_record& w = floating_windows[current_window_id];
  current_range_first = w.first_slot;
  current_range_end = w.end_slot;
  const int hit = hit_test_controls();
  current_range_first = first;
  current_range_end = end;
  return hit;
}

// One repeated message. A control of a floating window repeats in its own
// window's context, from the windows' tick pass; a main-view control from
// the main view's step; so each held control repeats once a tick.
void repeat_step() {
  const control_record& c = control_at(repeat_control);
  const bool window_control = c.owner_kind == OWNER_WINDOW;
  if (window_control != (in_window_context != 0)) return;
  if (repeat_countdown >= 1) {
    --repeat_countdown;
    return;
  }
  repeat_running = 1;
  const std::uint32_t message = (c.type == CONTROL_REPEAT_AREA && c.subtype == 0) ? plat::MSG_LBUTTONDOWN
                                                                                  : plat::MSG_LBUTTONUP;
  const plat::LParam lparam = plat::make_lparam(mouse_x, mouse_y);
  if (!window_control) {
    dispatch_control_mouse(message, 0, lparam);
    return;
  }
  if (!is_valid_window(c.owner_window)) return;
  const std::uint8_t marked = current_window_id;
  current_window_id = c.owner_window;
  dispatch_control_mouse(message, 0, lparam);
  in_window_context = 1;  // the tick pass clears its marks itself
  current_window_id = marked;
}

}  // namespace

void repeat_pressed_button(std::uint32_t message, plat::WParam) {
  switch (message) {
    case plat::MSG_LBUTTONDOWN: {
      const int hit = hit_of_press();
      repeat_control = (hit != 0 && (control_table[std::size_t(hit)].flags & REPEATS_WHILE_HELD)) ? hit : 0;
      repeat_countdown = REPEAT_DELAY_TICKS;
      repeat_running = 0;
      break;
    }
    case plat::MSG_LBUTTONUP:
      repeat_running = 0;
      repeat_countdown = REPEAT_DELAY_TICKS;
      repeat_control = 0;
      break;
    case plat::MSG_MOUSEMOVE:
      if (window_button_down != 0 && !point_in_control(repeat_control, mouse_x, mouse_y)) {
        repeat_countdown = REPEAT_DELAY_TICKS;
        repeat_running = 0;
      }
      break;
    case plat::MSG_TIMER:
      if (repeat_control != 0) repeat_step();
      break;
    default: break;
  }
}

void hover_delay_step(int code) {
  if (code == 0) {
    hover_counter = 0;
    hover_pending = 0;
    return;
  }
  // The counter never goes below 0, so no delay is ever in effect: the
  // notice comes at once.
  hover_counter = 0;
  hover_pending = 0;
  fire_control_event(current_control, 3);
  hover_counter = 0;
  hover_pending = 0;
  hover_event_sent = 0;
}
