/*
 * Applies the keyboard to the same control table the mouse rules use. A key down goes to the edit
 * field open for typing, moves the Tab focus, or presses the buttons whose hot key or default flag
 * matches; the key up pops them out again and fires the event. Both sides meet in current_control,
 * which names the field or button the keys act on. In edit fields STATE_NORMAL means open for
 * typing and STATE_PRESSED idle, the reverse of buttons.
 */
#include "app/control_keys.h"

#include "app/control_drawing.h"
#include "app/control_input.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/handlers.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "app/window_context.h"
#include "gfx/fills.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

using namespace plat;

constexpr int FOCUS_MARK_COLOUR = 31;

control_record& keys_rec(int slot) { return control_table[std::size_t(slot)]; }
bool keys_is_button(const control_record& c) { return c.type == CONTROL_BUTTON || c.type == CONTROL_PICTURE_BUTTON; }
bool is_edit_field(int slot) { return control_present(slot) && keys_rec(slot).type == CONTROL_EDIT_FIELD; }
// The range is F1 (112) to F24 (135).
bool is_function_key(std::uint32_t key) { return key >= 112 && key <= 135; }
bool is_enter_or_space(std::uint32_t key) { return key == VK_RETURN || key == VK_SPACE; }

// Letters, digits, Enter, Escape, Space, Page Up to the arrows and the
// keypad digits 1 to 9 are offered to the buttons and the input handler.
bool key_for_buttons(std::uint32_t key) {
  return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == VK_RETURN || key == VK_ESCAPE ||
         key == VK_SPACE || (key >= VK_PRIOR && key <= VK_DOWN) || (key >= VK_NUMPAD0 + 1 && key <= VK_NUMPAD9);
}

// The key rules run in the context of the floating window the key came to;
// the window procedure clears its own marks afterwards.
class key_context {
 public:
  key_context() : entered_(in_window_context != 0 && enter_window_context(current_window_id) != 0) {}
  ~key_context() {
    if (!entered_) return;
    leave_window_context();
    in_window_context = 1;
  }
  // A copy would leave the window context a second time when it is destroyed.
  key_context(const key_context&) = delete;
  key_context& operator=(const key_context&) = delete;

 private:
  bool entered_;
};

void keys_to_input_handler(std::uint32_t message, std::uint32_t key, LParam lparam) {
  if (current_handlers.input != nullptr) current_handlers.input(message, key, lparam);
}

// An open drop-down closes as a press on no control closes it.
void close_drop_down_for_key() {
  const std::int32_t current = current_control;
  current_control = 0;
  close_drop_down_if_outside();
  current_control = current;
}

void take_focus_away() {
  // Kept for the redraw, since the focus is already cleared when the old control is painted.
  const int old = tab_focus_control;
  tab_focus_control = 0;
  if (!control_present(old)) return;
  if (keys_rec(old).type == CONTROL_EDIT_FIELD) {
    keys_rec(old).state = STATE_PRESSED;
    redraw_control(old, 0x41);
  } else {
    redraw_control(old, 1);
  }
}

void move_tab_focus() {
  close_drop_down_for_key();
  commit_edit_field();
  // Read before take_focus_away sets it to zero; the search for the next stop starts from it.
  const int old = tab_focus_control;
  take_focus_away();
  int first_stop = 0, next_stop = 0;
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    const control_record& c = keys_rec(s);
    if (c.user_id == EMPTY_USER_ID) break;
    if (s == 0 || c.state == STATE_HIDDEN) continue;
    if ((c.type != CONTROL_PICTURE_BUTTON && c.type != CONTROL_EDIT_FIELD) || (c.flags & TAB_STOP) == 0) continue;
    if (first_stop == 0) first_stop = s;
    // With stops in slots 4, 7 and 9, Tab goes from 7 to 9, from 9 round to 4, and from no focus
    // (0) to 4.
    if (next_stop == 0 && s > old) next_stop = s;
  }
  const int focus = next_stop != 0 ? next_stop : first_stop;
  if (focus == 0) return;
  tab_focus_control = focus;
  control_record& f = keys_rec(focus);
  if (f.type == CONTROL_EDIT_FIELD) {
    // Opens the field for typing; with current_control set too, handle_key_down sends it the
    // following keys.
    f.state = STATE_NORMAL;
    current_control = focus;
    redraw_control(focus, 3);
    return;
  }
  // Painted without being presented, so that the small focus mark goes on top before both reach
  // the window together.
  draw_control(focus, 4);
  fill_rect_pattern(control_owner(focus), f.x + 3, f.y + 3, 3, 3, FOCUS_MARK_COLOUR, 1);
  blit_control_to_window(focus);
}

void press_buttons_for_key(std::uint32_t key) {
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    control_record& c = keys_rec(s);
    if (c.user_id == EMPTY_USER_ID) break;
    if (s == 0 || c.state == STATE_HIDDEN || !keys_is_button(c)) continue;
    if (is_enter_or_space(key)) {
      // Every default button is pressed here; release_default_buttons later lets only the first of
      // them fire.
      if ((c.flags & DEFAULT_BUTTON) == 0) continue;
      c.state = STATE_PRESSED;
      current_control = s;
      redraw_control(s, 1);
    } else if (hot_key_matches(c.hot_key, key)) {
      current_control = s;
      // A popup owner fires at the key down and stays down, so release_hot_key_button passes over
      // it. Other buttons wait for the key up.
      if (c.subtype == SUBTYPE_POPUP_OWNER) {
        c.state = STATE_DOWN;
        redraw_control(s, 1);
        fire_control_event(s, 2);
      } else {
        c.state = STATE_PRESSED;
        redraw_control(s, 1);
      }
    }
  }
}

// Enter or Space released: the first default button fires; the others that
// the key-down pressed are shown released again, without an event, so that
// they can be pressed again.
bool release_default_buttons() {
  int first = 0;
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    control_record& c = keys_rec(s);
    if (c.user_id == EMPTY_USER_ID) break;
    if (s == 0 || c.state == STATE_HIDDEN || !keys_is_button(c) || (c.flags & DEFAULT_BUTTON) == 0) continue;
    if (first == 0) {
      first = s;
    } else if (c.state == STATE_PRESSED) {
      c.state = STATE_NORMAL;
      redraw_control(s, 1);
    }
  }
  if (first == 0) return false;
  keys_rec(first).state = STATE_NORMAL;
  redraw_control(first, 1);
  current_control = first;
  // notify_control keeps the window context that handle_key_up entered, which fire_control_event
  // would leave.
  notify_control(first, 2);
  return true;
}

bool release_hot_key_button(std::uint32_t key) {
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    control_record& c = keys_rec(s);
    if (c.user_id == EMPTY_USER_ID) break;
    if (s == 0 || c.state == STATE_HIDDEN || c.hot_key == NO_HOT_KEY || !hot_key_matches(c.hot_key, key)) continue;
    // A popup owner has fired at the key down already. It still counts as taken, so the key up
    // does not reach the input handler.
    if (keys_is_button(c) && c.subtype != SUBTYPE_POPUP_OWNER) {
      c.state = STATE_NORMAL;
      redraw_control(s, 1);
      current_control = s;
      fire_control_event(s, 2);
    }
    return true;
  }
  return false;
}

}  // namespace

bool hot_key_matches(std::uint8_t hot_key, std::uint32_t key) {
  // The cast to char below would drop the higher bits and let 321 pass for 'A', which is 65.
  if (key > 255) return false;
  auto upper = [](unsigned c) { return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c; };
  const short a = char_to_vk(char(upper(hot_key)));
  const short b = char_to_vk(char(upper(key)));
  // Comparing key codes makes 'a' and 'A' the same hot key. Characters without a key give -1 and
  // match nothing, not even each other.
  return a != -1 && a == b;
}

void handle_key_down(std::uint32_t message, std::uint32_t key, LParam lparam) {
  if (is_function_key(key)) return;
  key_context context;
  // An open field takes every key that gets here except Tab, so no hot key works while typing.
  if (is_edit_field(current_control) && keys_rec(current_control).state == STATE_NORMAL && key != VK_TAB) {
    edit_field_input(control_owner(current_control), keys_rec(current_control).user_id, EDIT_KEY);
    return;
  }
  if (!key_for_buttons(key)) {
    if (key == VK_TAB) move_tab_focus();
    return;
  }
  press_buttons_for_key(key);
  // The key down reaches the input handler even if it pressed a button; the key up does so only
  // when no button took it.
  keys_to_input_handler(message, key, lparam);
}

void handle_key_up(std::uint32_t key) {
  // Comes before the edit field test, so Escape asks the window to close even while a field is
  // current. The main view is left out.
  if (key == VK_ESCAPE && active_mdi_child() != main_view_window) dispatch_control_mouse(CLOSE_REQUEST_MESSAGE, 0, 0);
  if (is_edit_field(current_control)) return;
  key_context context;
  const bool taken = is_enter_or_space(key) ? release_default_buttons() : release_hot_key_button(key);
  if (!taken) keys_to_input_handler(MSG_KEYUP, key, 0);
}

void commit_edit_field() {
  const int field = active_edit_field;
  // The slot may have been emptied or reused since; then there is nothing to commit and the stale
  // number is dropped.
  if (!is_edit_field(field)) {
    active_edit_field = 0;
    return;
  }
  control_record& c = keys_rec(field);
  c.state = STATE_PRESSED;
  c.capture = 0;
  // Committing plays an Enter key into the field: last_key_code is set first because EDIT_KEY
  // carries no key of its own. A field outside the floating windows, reached while in a window's
  // context, is only redrawn.
  if (c.owner_kind == OWNER_WINDOW || in_window_context == 0) {
    last_key_code = VK_RETURN;
    edit_field_input(control_owner(field), c.user_id, EDIT_KEY);
  } else {
    redraw_edit_field_from_window();
  }
}
