/*
 * Turns mouse messages into state changes in control_table and numbered events for the controls'
 * handlers. dispatch_control_mouse enters the floating window's context where one applies and
 * passes the message to its rule. A press marks a control in its capture field; moves and releases
 * look for that mark with find_dragged_control before testing what lies under the pointer, so a
 * drag goes on outside the control. Slot 0 stands for no control, which is why hit_test_controls
 * skips it. Handlers run in the middle of these rules, so shared state is usually written before
 * the event is fired.
 */
#include "app/control_input.h"

#include "app/control_keys.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/handlers.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "app/window_caption.h"
#include "app/window_context.h"
#include "gfx/surfaces.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/game_screen.h"

std::int32_t current_control = 0;
std::int32_t hovered_control = 0;
std::uint8_t hover_event_sent = 0;
std::int32_t pressed_control = 0;
std::int32_t open_drop_down = 0;
std::int32_t active_edit_field = 0;
std::int32_t grab_offset_x = 0, grab_offset_y = 0;
plat::Rect dirty_rect{};
std::int32_t slider_offset = 0;
std::int32_t dropped_control_id = 0;

namespace {

using namespace plat;

constexpr std::uint32_t NO_RELEASE_EVENT = 0x8;    // buttons: list arrows scroll instead
constexpr std::uint32_t HOT_NO_ENTER_LEAVE = 0x2;  // hot areas
constexpr std::uint32_t HOT_NO_RIGHT_EVENTS = 0x4;
constexpr std::uint32_t HOT_NO_PRESS = 0x8;
constexpr std::uint32_t HOVER_NOTICES = 0x10;  // buttons
constexpr std::uint32_t HOT_NO_RELEASE = 0x10;
constexpr std::uint32_t MASKED_WHILE_DRAGGED = 0x4;
constexpr std::uint32_t MOVE_EVENTS = 0x80;  // buttons: event 5; others: double clicks
constexpr std::uint32_t SLIDER_MOVE_EVENTS = 0x80000;

// Dispatches that hold a floating window's context until they end: an event
// fired meanwhile leaves it in place, so that a second event of the same
// message still reaches the window.
int routing_contexts = 0;

// Does no range check: callers test the slot first or take it from a scan or a hit test.
control_record& input_rec(int slot) { return control_table[std::size_t(slot)]; }
bool is_button(const control_record& c) { return c.type == CONTROL_BUTTON || c.type == CONTROL_PICTURE_BUTTON; }

// The button the last left press went to, with its user id and handler: a
// double click's second press on that same button is a click of its own
// (a player clicking "+" fast means every click), but it never presses a
// button of the screen the first click opened.
int last_pressed_button = 0;
std::int32_t last_pressed_id = EMPTY_USER_ID;
ControlEventHandler last_pressed_handler = nullptr;
bool input_is_list_box(const control_record& c) {
  return c.type == CONTROL_LIST_PART && (c.subtype == 1 || c.subtype == 2 || c.subtype == 7 || c.subtype == 8);
}

void to_input_handler(std::uint32_t message, WParam wparam, LParam lparam) {
  if (current_handlers.input != nullptr) current_handlers.input(message, wparam, lparam);
}

// The owner window's own handler wins while that window exists and has one; otherwise the event
// falls back to the current handler.
ControlEventHandler handler_for(const control_record& c) {
  if (c.owner_kind == OWNER_WINDOW && c.owner_window < floating_window_count && window_exists(c.owner_window) &&
      floating_windows[c.owner_window].handlers.control_event != nullptr)
    return floating_windows[c.owner_window].handlers.control_event;
  return current_handlers.control_event;
}

// Unlike fire_control_event this stays in the window context, so the enter event that follows a
// leave event in move_over still finds it.
void call_current_handler(int slot, int event) {
  if (current_handlers.control_event != nullptr && control_slot_in_table(slot))
    current_handlers.control_event(slot, control_at(slot).user_id, event);
}

void redraw_and_present(int slot) { redraw_control(slot, 1); }

// ---- mouse move ----

void move_over_held_control(int c, WParam wparam) {
  if ((wparam & MK_LBUTTON) == 0) return;
  control_record& r = input_rec(c);
  if (is_button(r)) {
    const bool inside = point_in_control(c, mouse_x, mouse_y);
    if (r.state == STATE_PRESSED && !inside) {
      r.state = STATE_NORMAL;
      redraw_and_present(c);
    } else if (r.state == STATE_NORMAL && inside) {
      r.state = STATE_PRESSED;
      redraw_and_present(c);
    }
  } else if (r.type == CONTROL_SLIDER || r.type == CONTROL_LABEL) {
    move_dragged_control(c);
  }
}

// Runs when the pointer is over no control. hovered_control is cleared before the event, so a
// handler that brings another mouse move in here does not cause a second leave event.
void leave_every_control() {
  if (hovered_control == 0 || !control_slot_valid(hovered_control)) return;
  const control_record& h = input_rec(hovered_control);
  if (h.type == CONTROL_HOT_AREA && (h.flags & HOT_NO_ENTER_LEAVE) == 0) {
    current_control = hovered_control;
    hovered_control = 0;
    fire_control_event(current_control, 2);
  } else if (is_button(h) && (h.flags & HOVER_NOTICES)) {
    hovered_control = 0;
    hover_delay_step(0);
  }
}

void move_over(int hit) {
  const control_record& r = input_rec(hit);
  if (is_button(r)) {
    // A button with both flags gets only event 5; the hover notice is not reached.
    if (r.flags & MOVE_EVENTS) {
      fire_control_event(hit, 5);
    } else if (r.flags & HOVER_NOTICES) {
      // The first move onto a button only starts the hover; the next move on the same button sends
      // event 4. hover_event_sent is set before the call so that further moves, even from inside
      // the handler, do not repeat it.
      if (hit == hovered_control) {
        if (hover_event_sent == 0) {
          hover_event_sent = 1;
          fire_control_event(hit, 4);
        }
        hover_delay_step(2);
      } else {
        hovered_control = hit;
        hover_delay_step(1);
      }
    }
    return;
  }
  switch (r.type) {
    case CONTROL_HOT_AREA:
      if (r.flags & HOT_NO_ENTER_LEAVE) return;
      if (hovered_control == 0) {
        hovered_control = hit;
        fire_control_event(hit, 1);
      } else if (hovered_control != hit) {
        // The old area hears that it was left while it is still current.
        current_control = hovered_control;
        call_current_handler(hovered_control, 2);
        current_control = hit;
        hovered_control = hit;
        fire_control_event(hit, 1);
      }
      return;
    case CONTROL_SLIDER:
      // The event number is the flag's own bit: 0x80000 is 524288.
      if (r.flags & SLIDER_MOVE_EVENTS) fire_control_event(hit, 524288);
      return;
    case CONTROL_LIST_PART:
      // The list of a drop-down sits two slots after its header: a hit on slot 12 belongs to the
      // header in slot 10. The header gets the move under its message number, 512.
      if (open_drop_down != 0 && control_slot_valid(hit - 2)) {
        const control_record& header = input_rec(hit - 2);
        if (header.subtype == SUBTYPE_DROP_DOWN_HEADER && header.value3 != 0) drop_down_input(hit - 2, 512);
      }
      return;
    default:
      // Moving from a hot area onto another kind of control ends the hover. Storing the new slot,
      // which is no hot area, keeps the next move from sending event 2 again.
      if (control_slot_valid(hovered_control) && input_rec(hovered_control).type == CONTROL_HOT_AREA) {
        fire_control_event(hovered_control, 2);
        hovered_control = hit;
      }
      return;
  }
}

void on_mouse_move(std::uint32_t message, WParam wparam, LParam lparam) {
  // current_control has to go on naming the edit field while the mouse moves, because
  // handle_key_down finds the field to type into through it.
  if (control_slot_valid(current_control) && input_rec(current_control).type == CONTROL_EDIT_FIELD) return;
  // A control that holds the mouse takes the move wherever the pointer is; the hit test comes
  // second.
  current_control = find_dragged_control();
  if (current_control != 0) {
    move_over_held_control(current_control, wparam);
    return;
  }
  current_control = hit_test_controls();
  if (current_control == 0) {
    to_input_handler(message, wparam, lparam);
    leave_every_control();
    return;
  }
  move_over(current_control);
}

// ---- presses ----

void press_button(int hit, std::uint32_t message) {
  control_record& r = input_rec(hit);
  if (r.state == STATE_NORMAL) {
    if (r.subtype == SUBTYPE_POPUP_OWNER) {
      r.state = STATE_DOWN;
      redraw_control(hit, 4);
      fire_control_event(hit, mouse_event_code(message));
      return;
    }
    r.state = STATE_PRESSED;
    set_pressed_control(hit);
    redraw_and_present(hit);
  } else if (r.state == STATE_DOWN) {
    // The chosen radio button cannot be pressed out again; only choosing another of its group
    // releases it.
    if (r.subtype == SUBTYPE_RADIO) return;
    if (r.subtype == SUBTYPE_POPUP_OWNER) {
      r.state = STATE_NORMAL;
      redraw_control(hit, 4);
      fire_control_event(hit, mouse_event_code(message));
      return;
    }
    // A check button that is down takes the mouse without a new look; release_down_button pops it
    // up at the release.
    set_pressed_control(hit);
  }
}

// Turns the press into an offset from the area's start. A press past the thumb's start counts back
// by the thumb's length, so its far end would meet the pointer. With area.y 100, thumb.y 150 and
// thumb.h 20, a press at 200 gives 80, while a press at 120 gives 20.
void press_scroll_area(int hit) {
  const control_record& area = input_rec(hit);
  const control_record& thumb = control_at(hit - 1);
  if (area.subtype == 1) slider_offset = mouse_y > thumb.y ? mouse_y - area.y - thumb.h : mouse_y - area.y;
  else if (area.subtype == 2) slider_offset = mouse_x > thumb.x ? mouse_x - area.x - thumb.w : mouse_x - area.x;
  fire_control_event(hit, 1);
}

void on_left_press(std::uint32_t message, WParam wparam, LParam lparam) {
  const int hit = hit_test_controls();
  current_control = hit;
  // A press on anything but an edit field ends the typing. A press on an edit field is left to its
  // own case below, which needs to see the field's state before the commit changes it.
  if (!(control_slot_valid(hit) && input_rec(hit).type == CONTROL_EDIT_FIELD)) commit_edit_field();
  // Needs current_control to hold the new hit already; zero there counts as a press outside the
  // list.
  close_drop_down_if_outside();
  if (hit == 0) {
    to_input_handler(message, wparam, lparam);
    return;
  }
  hover_delay_step(0);
  control_record& r = input_rec(hit);
  switch (r.type) {
    case CONTROL_BUTTON:
    case CONTROL_PICTURE_BUTTON:
      // Noted before press_button runs, since a popup owner fires its event there and the handler
      // may put another control into this slot.
      last_pressed_button = hit;
      last_pressed_id = r.user_id;
      last_pressed_handler = handler_for(r);
      press_button(hit, message);
      break;
    case CONTROL_HOT_AREA:
      // Subtype 3 is a slider's track, handled at the press without taking the mouse.
      if (r.subtype == 3) {
        click_slider_track(hit, 1, 1);
      } else if ((r.flags & (REPEATS_WHILE_HELD | HOT_NO_PRESS)) == 0) {
        hovered_control = hit;
        set_pressed_control(hit);
        // on_right_press comes through here too with its own message, so a right press takes the
        // mouse but sends no event 3.
        if (message == MSG_LBUTTONDOWN) fire_control_event(hit, 3);
      }
      break;
    case CONTROL_SLIDER:
    case CONTROL_LABEL:
      set_pressed_control(hit);
      note_grab_offset(hit);
      // A scroller's thumb is neither clipped nor masked, and on_left_release skips the matching
      // clean-up for it. The two conditions have to stay the same.
      if (r.type == CONTROL_SLIDER && r.subtype == SLIDER_SCROLLER_THUMB) {
        fire_control_event(hit, 3);
      } else {
        clip_cursor_to_owner(hit);
        if (r.flags & MASKED_WHILE_DRAGGED) mask_rect_add(r.x, r.y, r.w, r.h);
        fire_control_event(hit, 3);
      }
      break;
    case CONTROL_LIST_PART:
      // A list box handles the line at once. Subtypes 3 and 4 belong to a drop-down only if its
      // header is two slots before; any other list part just takes the mouse and reports 513 at
      // the release.
      if (input_is_list_box(r)) list_box_input(hit, 3, 0);
      else if ((r.subtype == 3 || r.subtype == 4) && control_at(hit - 2).subtype == SUBTYPE_DROP_DOWN_HEADER)
        drop_down_input(hit - 2, 3);
      else set_pressed_control(hit);
      break;
    case CONTROL_EDIT_FIELD:
      set_pressed_control(hit);
      // For edit fields the states read the other way round: NORMAL is open for typing and PRESSED
      // is idle. A press on an open field therefore makes it idle, and a press on an idle one
      // opens it.
      if (r.state == STATE_NORMAL) {
        r.state = STATE_PRESSED;
        redraw_and_present(hit);
        edit_field_input(control_owner(hit), r.user_id, 64);
      } else {
        // The commit comes before the state is set, because it marks the active field PRESSED and
        // that may be this very field.
        commit_edit_field();
        r.state = STATE_NORMAL;
        redraw_control(hit, 3);
      }
      break;
    case CONTROL_SCROLL_AREA: press_scroll_area(hit); break;
    case CONTROL_REPEAT_AREA:
      // A scroller is named by the slot of its left button: with that in 20, this area is 21 and
      // the right button 23.
      if (r.subtype == 0) step_scroller(hit - 1, 3);
      break;
    default: break;
  }
}

// ---- releases ----

void release_text_button(int c, std::uint32_t message) {
  control_record& r = input_rec(c);
  if (r.state == STATE_DOWN) {
    release_down_button(c, message);
    return;
  }
  // The pointer was moved off before the release, so the click is dropped.
  if (r.state != STATE_PRESSED) return;
  release_button_look(c);
  if (r.subtype == SUBTYPE_CYCLING) advance_cycling_button(c);
  if (r.subtype == SUBTYPE_DROP_DOWN_HEADER) {
    // Another open list hears of the press first, so its input is finished before this header's
    // own list is handled.
    if (open_drop_down != 0 && open_drop_down != c) drop_down_input(open_drop_down, 513);
    if (control_slot_valid(c + 1) && input_rec(c + 1).state == STATE_HIDDEN) {
      control_record& box = input_rec(c + 1);
      // The box is shown again at once, whatever the count was; the count drops by one but not
      // below zero, so 2 becomes 1 and 0 stays 0.
      box.hide_count = box.hide_count > 0 ? box.hide_count - 1 : 0;
      box.state = box.saved_state;
      redraw_and_present(c + 1);
    }
    drop_down_input(c, 513);
  }
  // A drop-down header reports nothing itself; drop_down_input has already dealt with the click.
  if (r.subtype != SUBTYPE_DROP_DOWN_HEADER && (r.flags & NO_RELEASE_EVENT) == 0)
    fire_control_event(c, mouse_event_code(message));
}

void release_picture_button(int c, std::uint32_t message) {
  control_record& r = input_rec(c);
  if (r.state == STATE_DOWN) {
    release_down_button(c, message);
    return;
  }
  if (r.state != STATE_PRESSED) return;
  // The caption buttons are passed on still looking pressed, and fire no event from here.
  if (r.user_id == MINIMISE_BUTTON_ID || r.user_id == CLOSE_BUTTON_ID) {
    press_caption_button(c);
    return;
  }
  release_button_look(c);
  if (r.subtype == SUBTYPE_SCROLLER_LEFT) step_scroller(c, 0);
  if (r.subtype == SUBTYPE_SCROLLER_RIGHT) step_scroller(c - 3, 1);
  if ((r.flags & NO_RELEASE_EVENT) == 0) {
    // Without a release event, the arrows work the list box in front of them: with the box in slot
    // 30, the arrow of subtype 1 is 31 and that of subtype 2 is 32.
    fire_control_event(c, mouse_event_code(message));
  } else if (r.subtype == 1) {
    list_box_input(c - 1, 1, 0);
  } else if (r.subtype == 2) {
    list_box_input(c - 2, 2, 0);
  }
}

void on_left_release(std::uint32_t message, WParam wparam, LParam lparam) {
  current_control = find_dragged_control();
  // With no control held, the release fires no control event. It only brings current_control up to
  // date and goes to the input handler if the pointer is over nothing.
  if (current_control == 0) {
    current_control = hit_test_controls();
    if (current_control == 0) to_input_handler(message, wparam, lparam);
    return;
  }
  // Kept in a local, since handlers called below can lead to a change of current_control.
  const int c = current_control;
  hover_delay_step(0);
  // While the auto-repeat runs the button keeps the mouse, and release_button_look leaves its look
  // alone for the same reason.
  if (repeat_running == 0) release_mouse_capture();
  control_record& r = input_rec(c);
  switch (r.type) {
    case CONTROL_BUTTON: release_text_button(c, message); break;
    case CONTROL_HOT_AREA:
      if ((r.flags & (HOT_NO_RELEASE | NO_RELEASE_EVENT)) == 0) {
        // Let go inside, the hot area gets event 6; let go outside, it gets event 2 like any area
        // the pointer left.
        if (hit_test_controls() == c) {
          fire_control_event(c, 6);
        } else {
          hovered_control = 0;
          fire_control_event(c, 2);
        }
      }
      break;
    case CONTROL_PICTURE_BUTTON: release_picture_button(c, message); break;
    case CONTROL_SLIDER:
    case CONTROL_LABEL:
      if (r.type == CONTROL_SLIDER && r.subtype == SLIDER_SCROLLER_THUMB) break;
      if (r.flags & MASKED_WHILE_DRAGGED) mask_rect_remove(r.x, r.y, r.w, r.h);
      clip_cursor(nullptr);
      drop_dragged_control(c);
      break;
    case CONTROL_LIST_PART: fire_control_event(c, 513); break;
    default: break;
  }
}

// ---- the right button ----

void on_right_press(std::uint32_t message, WParam wparam, LParam lparam) {
  const int hit = hit_test_controls();
  current_control = hit;
  if (hit == 0) {
    to_input_handler(message, wparam, lparam);
    return;
  }
  const control_record& r = input_rec(hit);
  if ((r.flags & ACCEPTS_RIGHT_BUTTON) == 0) return;
  if (r.type != CONTROL_PICTURE_BUTTON) {
    set_pressed_control(hit);
    if (r.type == CONTROL_HOT_AREA && (r.flags & HOT_NO_RIGHT_EVENTS) == 0) fire_control_event(hit, 4);
  }
  on_left_press(message, wparam, lparam);
}

void on_right_release(std::uint32_t message, WParam wparam, LParam lparam) {
  current_control = find_dragged_control();
  if (current_control == 0) {
    to_input_handler(message, wparam, lparam);
    return;
  }
  const control_record& held = input_rec(current_control);
  if ((held.flags & ACCEPTS_RIGHT_BUTTON) == 0) return;
  // A picture button is released by the left button's rules, but the message passed on is the
  // right one, so mouse_event_code turns the event into 1 instead of 2.
  if (held.type == CONTROL_PICTURE_BUTTON) {
    on_left_release(message, wparam, lparam);
    return;
  }
  release_mouse_capture();
  // From here on the control under the pointer counts, not the one that was held: a press on one
  // and a release on another sends event 5 to the second.
  const int under = hit_test_controls();
  if (under == 0) return;
  const control_record& u = input_rec(under);
  if (u.type == CONTROL_HOT_AREA && (u.flags & HOT_NO_RIGHT_EVENTS) == 0) fire_control_event(under, 5);
  if (u.type == CONTROL_PICTURE_BUTTON && screen_mode == GAME_SCREEN) fire_control_event(under, 1);
  // Continued as a left release, which finds no control holding the mouse.
  if (u.flags & ACCEPTS_RIGHT_BUTTON) current_control = under;
}

void on_double_click(std::uint32_t message, WParam wparam, LParam lparam) {
  const int hit = hit_test_controls();
  if (hit == 0) {
    to_input_handler(message, wparam, lparam);
    return;
  }
  const control_record& r = input_rec(hit);
  if (is_button(r)) {
    // The slot alone proves little, because a new screen can fill it with another button; the user
    // id and handler have to match as well. The click is then replayed as an ordinary left press.
    if (hit == last_pressed_button && r.user_id == last_pressed_id && handler_for(r) == last_pressed_handler &&
        pressed_control == 0)
      on_left_press(MSG_LBUTTONDOWN, wparam, lparam);
    return;
  }
  if ((r.flags & MOVE_EVENTS) == 0) return;
  if (r.type == CONTROL_HOT_AREA || r.type == CONTROL_SLIDER) {
    notify_control(hit, 515);
  } else if (input_is_list_box(r)) {
    // The list box first treats the second press like a single one, so its line is handled before
    // the double click is reported.
    list_box_input(hit, 3, 0);
    notify_control(hit, 515);
  }
}

}  // namespace

// A control at x 10 with w 20 covers 10 to 30, which is 21 pixels. Neighbours can share an edge,
// and there the lower slot wins in hit_test_controls.
bool point_in_control(int slot, int px, int py) {
  if (!control_slot_valid(slot)) return false;
  const control_record& c = control_table[std::size_t(slot)];
  return px >= c.x && px <= c.x + c.w && py >= c.y && py <= c.y + c.h;
}

int mouse_event_code(std::uint32_t message) { return message == MSG_RBUTTONUP ? 1 : 2; }

void fire_control_event(int slot, int event) {
  if (!control_slot_in_table(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  // Outside a window context the controls of floating windows stay silent; notify_control has no
  // such rule.
  if (in_window_context == 0 && c.owner_kind == OWNER_WINDOW) return;
  if (ControlEventHandler handler = handler_for(c)) handler(slot, c.user_id, event);
  // One event ends the window context unless a dispatch holds it. Callers that go on working after
  // this call cannot count on the context still being there.
  if (in_window_context != 0 && routing_contexts == 0) leave_window_context();
}

// Calls the handler in any context and leaves the context as it is, for callers that have more to
// do in it.
void notify_control(int slot, int event) {
  if (!control_slot_in_table(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  if (ControlEventHandler handler = handler_for(c)) handler(slot, c.user_id, event);
}

int hit_test_controls() {
  // The open list comes first because it covers controls with lower slots, which the scan would
  // otherwise find before it.
  if (control_slot_valid(open_drop_down) && control_present(open_drop_down + 2) &&
      point_in_control(open_drop_down + 2, mouse_x, mouse_y))
    return open_drop_down + 2;
  const int first = current_scan_first(), end = current_scan_end();
  for (int s = first; s < end; ++s) {
    const control_record& c = control_table[std::size_t(s)];
    // An empty user id ends the range, so the used slots must lie together at its start.
    if (c.user_id == EMPTY_USER_ID) break;
    if (c.state == STATE_HIDDEN || s == 0) continue;
    if (c.type == CONTROL_DROP_TARGET) {
      // An item being dragged is found on top of the drop targets.
      for (int t = first; t < end; ++t) {
        const control_record& d = control_table[std::size_t(t)];
        if (d.user_id == EMPTY_USER_ID) break;
        if (t != 0 && d.type == CONTROL_SLIDER && d.state != STATE_HIDDEN && point_in_control(t, mouse_x, mouse_y))
          return t;
      }
    }
    // What lies on a track is in the next slot. It is tested first, since the track has the lower
    // slot and would otherwise hide it: with the track in 21, a hit on the thumb in 22 returns 22.
    if ((c.type == CONTROL_SCROLL_AREA || (c.type == CONTROL_REPEAT_AREA && c.subtype == 0)) &&
        control_present(s + 1) && point_in_control(s + 1, mouse_x, mouse_y))
      return s + 1;
    if (point_in_control(s, mouse_x, mouse_y)) return s;
  }
  return 0;
}

// Looks only in the current range, so a control held in another window's range is not found from
// here.
int find_dragged_control() {
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    const control_record& c = control_table[std::size_t(s)];
    if (c.user_id == EMPTY_USER_ID) break;
    if (s != 0 && c.capture == CAPTURE_MARK) return s;
  }
  return 0;
}

void set_pressed_control(int slot) {
  if (!control_slot_valid(slot)) return;
  pressed_control = slot;
  control_table[std::size_t(slot)].capture = CAPTURE_MARK;
}

// Frees the first marked control of the current range. pressed_control is cleared only if it names
// that same slot, so a press held in another range is kept.
void release_mouse_capture() {
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    control_record& c = control_table[std::size_t(s)];
    if (c.user_id == EMPTY_USER_ID) break;
    if (c.capture != 0) {
      c.capture = 0;
      if (pressed_control == s) pressed_control = 0;
      return;
    }
  }
}

void release_button_look(int slot) {
  if (repeat_running != 0 || !control_slot_valid(slot)) return;
  control_record& c = control_table[std::size_t(slot)];
  if (c.subtype == SUBTYPE_RADIO) {
    const int end = current_scan_end();
    for (int s = current_scan_first(); s < end; ++s) {
      control_record& other = control_table[std::size_t(s)];
      if (other.user_id == EMPTY_USER_ID) break;
      // Radio buttons form a group by value4 within the current range. Choosing one with value4 3
      // pops up the others with 3 that are down, without an event to them.
      if (s != slot && s != 0 && is_button(other) && other.subtype == SUBTYPE_RADIO && other.state == STATE_DOWN &&
          other.value4 == c.value4) {
        other.state = STATE_NORMAL;
        redraw_and_present(s);
      }
    }
    c.state = STATE_DOWN;
  } else if (c.subtype == SUBTYPE_CHECK) {
    c.state = STATE_DOWN;
  } else {
    c.state = STATE_NORMAL;
  }
  redraw_and_present(slot);
}

// Lets go of a latched button. The pointer must still be on it: moved off before the release, the
// button stays down and nothing fires.
void release_down_button(int slot, std::uint32_t message) {
  if (!control_slot_valid(slot)) return;
  control_record& c = control_table[std::size_t(slot)];
  const bool latching = c.subtype == SUBTYPE_RADIO || c.subtype == SUBTYPE_CHECK || c.subtype == SUBTYPE_PLAIN_PICTURE;
  if (!latching || !point_in_control(slot, mouse_x, mouse_y)) return;
  c.state = STATE_NORMAL;
  redraw_and_present(slot);
  fire_control_event(slot, mouse_event_code(message));
}

void release_button_outside(WParam wparam) {
  if (!control_slot_valid(pressed_control) || (wparam & MK_LBUTTON) == 0) return;
  control_record& c = input_rec(pressed_control);
  if (!is_button(c) || point_in_control(pressed_control, mouse_x, mouse_y)) return;
  // Only the look changes; the capture mark stays, so the button still holds the mouse until
  // release_held_button or another release.
  c.state = STATE_NORMAL;
  redraw_and_present(pressed_control);
}

void release_held_button() {
  if (repeat_running != 0 || !control_slot_valid(pressed_control)) return;
  control_record& c = input_rec(pressed_control);
  if (!is_button(c)) return;
  // Clears the mark through pressed_control instead of scanning, so it also works when the button
  // lies outside the current range. The platform's mouse capture is given back as well.
  c.capture = 0;
  pressed_control = 0;
  release_capture();
}

namespace {

bool greyed_by_another_window(int slot) {
  return control_slot_in_table(slot) && control_table[std::size_t(slot)].user_id != EMPTY_USER_ID &&
         control_table[std::size_t(slot)].greyed != 0;
}

}  // namespace

void dispatch_control_mouse(std::uint32_t message, WParam wparam, LParam lparam) {
  // Other messages are turned away before the window context is entered, so they leave it
  // untouched.
  switch (message) {
    case MSG_MOUSEMOVE:
    case MSG_LBUTTONDOWN:
    case MSG_LBUTTONUP:
    case MSG_LBUTTONDBLCLK:
    case MSG_RBUTTONDOWN:
    case MSG_RBUTTONUP:
    case CLOSE_REQUEST_MESSAGE:
    case WINDOW_CLOSING_MESSAGE: break;
    default: return;
  }
  // The context is entered only for a message that came to a floating window. entered remembers
  // whether it worked, so that exactly this entry is undone at the end.
  const bool entered = in_window_context != 0 && enter_window_context(current_window_id) != 0;
  if (entered) ++routing_contexts;
  switch (message) {
    case MSG_MOUSEMOVE: on_mouse_move(message, wparam, lparam); break;
    case MSG_LBUTTONDOWN: on_left_press(message, wparam, lparam); break;
    case MSG_LBUTTONUP: on_left_release(message, wparam, lparam); break;
    case MSG_LBUTTONDBLCLK: on_double_click(message, wparam, lparam); break;
    case MSG_RBUTTONDOWN: on_right_press(message, wparam, lparam); break;
    case MSG_RBUTTONUP: on_right_release(message, wparam, lparam); break;
    case CLOSE_REQUEST_MESSAGE:
      // A window whose controls another window has disabled (a question up,
      // a pause) is not closed by Escape or its close box either.
      if (!greyed_by_another_window(current_scan_first())) fire_control_event(current_scan_first(), int(message));
      break;
    default: fire_control_event(current_scan_first(), int(message)); break;
  }
  if (entered) {
    --routing_contexts;
    leave_window_context();
  }
}
