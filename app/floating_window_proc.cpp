// The window procedure of the floating windows (class "fp"). Most messages
// mark the window as the one whose message is handled (in_window_context,
// current_window_id) and clear the marks afterwards.
#include "app/control_input.h"
#include "app/control_keys.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/icon_slots.h"
#include "app/main_windows.h"
#include "app/modal_loop.h"
#include "app/popup_menu.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "net/network.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/map_panel.h"
#include "ui/pointer_cursor.h"
#include "view/drag_rectangle.h"
#include "view/map_panel_refresh.h"
#include "view/view_scrolling.h"
#include "world/settings.h"

using namespace plat;

namespace {

// Compared with the whole wparam, low four bits included, unlike the minimise and restore
// commands.
constexpr std::uint32_t SC_MOUSEMENU_CLICK = 0xF093;
constexpr int MAP_PANEL = 2;

void mark(int id) {
  in_window_context = 1;
  current_window_id = std::uint8_t(id);
}
// The id is left as it was, so it says something only while in_window_context is 1.
void unmark() { in_window_context = 0; }

floating_window_record* proc_record_of(int id) {
  if (id < 0 || id >= floating_window_count) return nullptr;
  return &floating_windows[std::size_t(id)];
}

// Asks for the pointer's place afresh because edge scrolling works in coordinates of the MDI
// client, while a mouse move in a floating window is relative to that window. Outside the game
// screen and during a pause nothing scrolls.
void track_pointer_for_scrolling() {
  if (screen_mode != GAME_SCREEN || game_paused != 0) return;
  Point p{};
  get_cursor_pos(&p);
  screen_to_client(mdi_client_window, &p);
  scroll_pointer_x = p.x;
  scroll_pointer_y = p.y;
  update_edge_scroll();
}

void present_whole_map_panel() {
  // The wood round a map smaller than the part, and the frame; the part
  // itself is copied over it.
  present_rect(MAP_PANEL, 0, 0, 144, 144);
  if (game_paused == 0) {
    refresh_map_panel(0);
  } else {
    update_minimap_window();
    blit_scrolled_minimap();
  }
  // The copied part has covered the frame, so the caption band and the four edges, each 2 pixels
  // thick, come last; the right and bottom ones start at 144 - 2 = 142. Row 0 lies just below the
  // caption, hence the negative start of the band.
  present_rect(MAP_PANEL, 0, -caption_height, 144, caption_height);
  present_rect(MAP_PANEL, 0, 0, 144, 2);
  present_rect(MAP_PANEL, 0, 0, 2, 144);
  present_rect(MAP_PANEL, 142, 0, 2, 144);
  present_rect(MAP_PANEL, 0, 142, 144, 2);
}

void paint(Hwnd hwnd, int id) {
  mark(id);
  // Set before begin_paint, which can send the erase message from inside the call: that message is
  // answered with 1, as already erased, and clears the flag again.
  erase_after_window_paint = 1;
  PaintStruct ps;
  Hdc dc = begin_paint(hwnd, &ps);
  if (dc != nullptr) select_palette(dc, game_palette, 0);
  // Without a window in the record nothing is drawn, but begin_paint and end_paint still run as a
  // pair. They mark the area as painted; otherwise the system would go on sending paint messages.
  if (window_exists(id)) {
    if (id == MAP_PANEL && scrolling_map_in_use()) present_whole_map_panel();
    else present_rect(id, 0, -caption_height, surface_width(id), surface_height(id));
  }
  end_paint(hwnd, &ps);
  unmark();
}

// A press in the caption band that hits no control drags the window.
void caption_drag_test(Hwnd hwnd, int id, LParam lparam) {
  floating_window_record* w = proc_record_of(id);
  if (w == nullptr || mouse_y >= caption_height) return;
  const std::int32_t first = current_range_first, end = current_range_end;
  current_range_first = w->first_slot;
  current_range_end = w->end_slot;
  if (hit_test_controls() == 0) {
    current_range_first = first;
    current_range_end = end;
    // position_changed takes this flag back at the next move; a minimised window follows its icon
    // fields instead.
    if (w->minimised == 0) w->caption_dragged = 1;
    Point p{lparam_x(lparam), lparam_y(lparam)};
    client_to_screen(hwnd, &p);
    // A non-client press on the caption makes the default procedure start its own move loop. That
    // message carries screen coordinates, hence the conversion, and it is posted so that the
    // present press is handled to its end first.
    post_message(hwnd, MSG_NCLBUTTONDOWN, WParam(HT_CAPTION), make_lparam(p.x, p.y));
  }
  current_range_first = first;
  current_range_end = end;
}

void position_changed(Hwnd hwnd, int id, const WindowPos* pos) {
  floating_window_record* w = proc_record_of(id);
  // A window still being created is not in its record yet.
  if (w == nullptr || w->hwnd != hwnd || pos == nullptr) return;
  if (window_positions_frozen == 0) {
    w->x = pos->x;
    w->y = pos->y;
    // The place of an icon must not replace the saved place of the open window. An id from
    // WINDOW_POSITIONS upwards has its position in the record only.
    if (w->minimised == 0 && id < WINDOW_POSITIONS) window_positions[std::size_t(id)] = {pos->x, pos->y};
  }
  if (w->minimised != 0) {
    if (w->own_icon_place != 0) {
      w->icon_x = pos->x;
      w->icon_y = pos->y;
      return;
    }
    for (const minimised_icon_slot& s : icon_slots) {
      // A move to the slot's own coordinates is no drag. With a slot at 0, 400, a move to 0, 400
      // changes nothing, while one to 30, 380 frees the slot, and later moves just update the
      // icon's place.
      if (s.in_use == 0 || s.window_id != id || (s.x == pos->x && s.y == pos->y)) continue;
      // Dragged away from its slot: the icon keeps its own place.
      free_icon_slot(id);
      w->own_icon_place = 1;
      w->icon_x = pos->x;
      w->icon_y = pos->y;
      break;
    }
  } else if (w->caption_dragged != 0) {
    w->caption_dragged = 0;
    if (window_positions_frozen == 0 && id < WINDOW_POSITIONS) window_positions[std::size_t(id)] = {pos->x, pos->y};
  }
}

void mouse_position(LParam lparam) {
  mouse_x = lparam_x(lparam);
  mouse_y = lparam_y(lparam);
}

}  // namespace

LResult floating_window_proc(Hwnd hwnd, std::uint32_t msg, WParam wparam, LParam lparam) {
  // While a modal loop runs, messages for other windows go through its filter first; an answer of
  // -1 lets the message continue to the normal handling below.
  if (modal_loop_running() && hwnd != modal_window_handle()) {
    const LResult answer = modal_filter(hwnd, msg, wparam, lparam);
    if (answer != -1) return answer;
  }
  // Window word 0 is written only after the window has been created. Messages sent during creation
  // read 0 here, which is why position_changed also compares the handle.
  const int id = get_window_word(hwnd, 0);
  switch (msg) {
    case MSG_ERASEBKGND:
      if (erase_after_window_paint != 0) {
        erase_after_window_paint = 0;
        return 1;
      }
      return 0;
    case MSG_PAINT: paint(hwnd, id); return 0;
    case MSG_CLOSE:
      mark(id);
      // Only asks the window's controls. The default procedure would destroy the window, so it is
      // not called, and the window stays open unless a handler closes it.
      dispatch_control_mouse(CLOSE_REQUEST_MESSAGE, 0, 0);
      unmark();
      return 0;
    case MSG_WINDOWPOSCHANGED:
      position_changed(hwnd, id, reinterpret_cast<const WindowPos*>(lparam));
      // The default procedure must still see this message, as it derives the size and move
      // messages from it.
      return def_mdi_child_proc(hwnd, msg, wparam, lparam);
    case MSG_NCHITTEST:
      if (def_window_proc(hwnd, msg, wparam, lparam) == HT_NOWHERE)
        send_message(mdi_client_window, MSG_MOUSEMOVE, 0, lparam);
      return def_mdi_child_proc(hwnd, msg, wparam, lparam);
    case MSG_KEYDOWN:
      mark(id);
      last_key_code = std::uint32_t(wparam);
      handle_key_down(msg, last_key_code, lparam);
      show_chat_on_key(last_key_code);
      unmark();
      return 0;
    case MSG_KEYUP:
      // The top bit of the key state means the key is down. Both flags hold only while the key
      // handler runs and are cleared after it.
      shift_flag = (get_key_state(VK_SHIFT) & 0x8000) != 0 ? 1 : 0;
      control_flag = (get_key_state(VK_CONTROL) & 0x8000) != 0 ? 1 : 0;
      mark(id);
      last_key_code = std::uint32_t(wparam);
      handle_key_up(last_key_code);
      unmark();
      shift_flag = 0;
      control_flag = 0;
      return 0;
    case MSG_SYSCHAR:
      // Kept from the default procedure, which would look for a menu entry matching the Alt key
      // combination.
      mark(id);
      last_key_code = std::uint32_t(wparam);
      unmark();
      return 0;
    case MSG_NCMOUSEMOVE:
      mark(id);
      mouse_position(lparam);
      scroll_pointer_x = mouse_x;
      scroll_pointer_y = mouse_y;
      track_pointer_for_scrolling();
      unmark();
      return 0;
    case MSG_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off before
      // comparing. Both commands end here, so the default minimising and restoring do not run.
      switch (std::uint32_t(wparam) & 0xFFF0) {
        case SC_MINIMIZE: minimise_floating_window(id); return 0;
        case SC_RESTORE: restore_floating_window(id); return 0;
        default: break;
      }
      if (std::uint32_t(wparam) == SC_MOUSEMENU_CLICK && popup_menu_open != 0) {
        reset_control_state(id, popup_owner_control, 17);
        close_popup_menu();
      }
      return def_mdi_child_proc(hwnd, msg, wparam, lparam);
    case MSG_TIMER: floating_windows_tick(); return 0;
    case MSG_MOUSEMOVE:
      mark(id);
      mouse_position(lparam);
      track_pointer_for_scrolling();
      // Moves over the caption band go to the default procedure and do not reach the controls.
      if (mouse_y < caption_height) {
        if (custom_cursor_set != 0) {
          Hcursor arrow = load_cursor(nullptr, 32512);
          set_cursor(arrow);
          set_class_cursor(hwnd, arrow);
          custom_cursor_set = 0;
          // The unit or item under the pointer before is hinted afresh when
          // the pointer comes back to it, with its own cursor.
          hinted_unit = hinted_item = 999;
        }
        unmark();
        return def_mdi_child_proc(hwnd, msg, wparam, lparam);
      }
      if (repeat_running != 0) repeat_pressed_button(msg, wparam);
      dispatch_control_mouse(msg, wparam, lparam);
      unmark();
      return 0;
    case MSG_LBUTTONDOWN:
      mouse_position(lparam);
      caption_drag_test(hwnd, id, lparam);
      window_button_down = 1;
      mark(id);
      repeat_pressed_button(msg, wparam);
      dispatch_control_mouse(msg, wparam, lparam);
      unmark();
      return 0;
    case MSG_LBUTTONUP:
      // A release carries the Shift state in wparam; the flag lasts only until the controls have
      // handled it.
      shift_flag = (wparam & MK_SHIFT) != 0 ? 1 : 0;
      window_button_down = 0;
      mouse_position(lparam);
      mark(id);
      repeat_pressed_button(msg, wparam);
      dispatch_control_mouse(msg, wparam, lparam);
      // Cleared after the dispatch, so the handlers of the release can still see that a drag box
      // was open.
      if (drag_box_active != 0) {
        drag_box_active = 0;
        draw_drag_rectangle(0);
      }
      shift_flag = 0;
      unmark();
      return 0;
    case MSG_LBUTTONDBLCLK:
      mouse_position(lparam);
      mark(id);
      // Windows sends the double click in place of the second press, so that press is supplied
      // first; a control that knows only presses then counts two quick clicks as two.
      dispatch_control_mouse(MSG_LBUTTONDOWN, wparam, lparam);
      dispatch_control_mouse(msg, wparam, lparam);
      unmark();
      return 0;
    case MSG_RBUTTONDOWN:
    case MSG_RBUTTONUP:
      mouse_position(lparam);
      mark(id);
      dispatch_control_mouse(msg, wparam, lparam);
      unmark();
      return 0;
    default: return def_mdi_child_proc(hwnd, msg, wparam, lparam);
  }
}
