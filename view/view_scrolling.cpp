/*
 * Scrolls the map view a cell at a time, from the pointer at the window's edge or from keys.
 * update_edge_scroll and key_scroll only leave a request in shared state: scroll_direction,
 * scroll_requested and the two active flags. scroll_view_step, called repeatedly, acts on the
 * direction when the throttle allows, moves scroll_x and scroll_y and shifts or redraws the
 * picture. stop_view_scroll ends a scroll, switches animation back on and redraws the view.
 */
#include "view/view_scrolling.h"

#include "app/floating_window_lifecycle.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/startup.h"
#include "app/floating_windows.h"
#include "gfx/surfaces.h"
#include "missions/tutorial_state.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "view/map_panel_refresh.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/map_planes.h"
#include "world/settings.h"

std::int32_t scroll_direction = 0;
std::uint8_t edge_scroll_active = 0;
std::uint8_t scroll_requested = 0;
std::uint8_t key_scroll_active = 0;
std::uint8_t scroll_cursor_code = 0;
std::int32_t scroll_pointer_x = 0;
std::int32_t scroll_pointer_y = 0;
std::int32_t tutorial_map_width = 47;

namespace {

constexpr int game_cursor = 159;
// Shared by all scrolling and not reset when a scroll ends, so the first step of the next one may
// come sooner or later.
std::int32_t throttle_counter = 0;

struct direction_step {
  int dx, dy;
};

// The codes are labels, not angles or bit masks. y grows downwards, and 0 or an unknown code means
// no move.
direction_step step_of(int direction) {
  switch (direction) {
    case 2: return {-1, 1};
    case 4: return {-1, 0};
    case 6: return {-1, -1};
    case 8: return {0, -1};
    case 10: return {1, -1};
    case 12: return {1, 0};
    case 13: return {0, 1};
    case 14: return {1, 1};
    default: return {0, 0};
  }
}

// The reverse of step_of, needed when a diagonal loses one of its moves: 6 is (-1, -1), and with
// the upward move blocked it becomes (-1, 0), which is 4.
int direction_of(int dx, int dy) {
  for (int d : {2, 4, 6, 8, 10, 12, 13, 14}) {
    const direction_step s = step_of(d);
    if (s.dx == dx && s.dy == dy) return d;
  }
  return 0;
}

// The map width the scroll limits use: the opened part in the tutorial.
std::int64_t scroll_map_width() { return tutorial_mode == 1 ? tutorial_map_width : map_width; }

// Windows puts the class cursor back when the mouse moves, so the cursor is set on the window
// classes as well as for the moment.
void show_cursor(int resource) {
  const plat::Hcursor c = plat::load_cursor(instance_handle, resource);
  plat::set_cursor(c);
  if (main_view_window != nullptr) plat::set_class_cursor(main_view_window, c);
  if (frame_window != nullptr) plat::set_class_cursor(frame_window, c);
}

void game_cursor_back() {
  show_cursor(game_cursor);
  scroll_cursor_code = 0;
}

// Starts or continues a scroll in a direction from the edge test.
void start_edge_scroll(int cursor, int code, int direction) {
  // The edge test repeats while the pointer rests in the band; the cursor is loaded only when its
  // code changes.
  if (scroll_cursor_code != code) {
    const plat::Hcursor c = plat::load_cursor(instance_handle, cursor);
    plat::set_cursor(c);
    if (frame_window != nullptr) plat::set_class_cursor(frame_window, c);
    scroll_cursor_code = std::uint8_t(code);
  }
  animation_enabled = 0;
  edge_scroll_active = 1;
  scroll_direction = direction;
  scroll_requested = 1;
}

// Two codes lead to each direction. The result 0 tells key_scroll and stop_key_scroll that the key
// does not scroll.
int key_direction(std::uint32_t key) {
  switch (key) {
    case 0x21:
    case 0x69: return 10;
    case 0x22:
    case 0x63: return 14;
    case 0x23:
    case 0x61: return 2;
    case 0x24:
    case 0x67: return 6;
    case 0x25:
    case 0x64: return 4;
    case 0x26:
    case 0x68: return 8;
    case 0x27:
    case 0x66: return 12;
    case 0x28:
    case 0x62: return 13;
    default: return 0;
  }
}

void window_blitter(int direction) {
  switch (direction) {
    case 2: scroll_window_down_left(); break;
    case 4: scroll_window_left(); break;
    case 6: scroll_window_up_left(); break;
    case 8: scroll_window_up(); break;
    case 10: scroll_window_up_right(); break;
    case 12: scroll_window_right(); break;
    case 13: scroll_window_down(); break;
    case 14: scroll_window_down_right(); break;
    default: break;
  }
}

void buffer_blitter(int direction) {
  switch (direction) {
    case 2: scroll_buffer_down_left(); break;
    case 4: scroll_buffer_left(); break;
    case 6: scroll_buffer_up_left(); break;
    case 8: scroll_buffer_up(); break;
    case 10: scroll_buffer_up_right(); break;
    case 12: scroll_buffer_right(); break;
    case 13: scroll_buffer_down(); break;
    case 14: scroll_buffer_down_right(); break;
    default: break;
  }
}

}  // namespace

// Returns limit once in every limit + 1 calls: with limit 2 the results run 1, 2, 0, 1, 2, 0. With
// limit 0 every call returns 0, so each one allows a step.
int scroll_throttle(std::uint16_t limit) {
  if (throttle_counter < limit) ++throttle_counter;
  else throttle_counter = 0;
  return throttle_counter;
}

// keep_flags leaves the two active flags alone while the direction and the request are still
// cleared; cursor also brings back the normal game cursor.
void stop_view_scroll(bool keep_flags, bool cursor) {
  if (!keep_flags) key_scroll_active = 0;
  scroll_direction = 0;
  idle_scroll_count = 0;
  animation_enabled = 1;
  if (!keep_flags) edge_scroll_active = 0;
  scroll_requested = 0;
  roof_lift_flag = 1;
  redraw_game_view(1);
  if (cursor) game_cursor_back();
}

void update_edge_scroll() {
  if (game_running == 0 || route_drawing_mode != 0) return;
  const std::uint8_t requested_before = scroll_requested;
  // Both are cleared first, so that whatever is set afterwards comes from this band test; the
  // earlier request is kept to notice a scroll that has just ended.
  scroll_requested = 0;
  scroll_direction = 0;
  detect_edge_scroll();
  // A scroll the band test has just ended (it clears edge_scroll_active)
  // is not stopped and redrawn a second time.
  if (scroll_requested == 0 && requested_before != 0 && screen_mode == GAME_SCREEN && edge_scroll_active != 0)
    stop_view_scroll(true, true);
  // The receive timer is stopped while a scroll has a direction and started again when it has
  // none; receive_polling keeps either from being done twice.
  if (network_mode != 0) {
    if (scroll_direction != 0 && receive_polling != 0) stop_receive_timer();
    else if (scroll_direction == 0 && receive_polling == 0) start_receive_timer(0);
  }
}

void detect_edge_scroll() {
  const std::int64_t w = frame_client_rect.right, h = frame_client_rect.bottom;
  const std::int64_t b = edge_scroll_band, x = scroll_pointer_x, y = scroll_pointer_y;
  const std::int64_t width = scroll_map_width();
  // The top band is 10 pixels narrower than the others: with a band of 20, left means x below 20
  // but top means y below 10.
  const bool left = x < b, right = w - b <= x, bottom = h - b <= y, top = y + 10 < b;
  // With a map 100 wide and 30 columns in view the limit is 69, so the last step to the right goes
  // from 68 to 69.
  const bool can_left = scroll_x > 0, can_right = scroll_x < width - view_cols - 1;
  const bool can_up = scroll_y > 0, can_down = scroll_y < std::int64_t(map_height) - view_rows - 1;
  if (screen_mode == GAME_SCREEN) {
    const bool at_end = (left && scroll_x < 2) || (right && x < w && scroll_x >= width - view_cols - 1) ||
                        (bottom && y < h && scroll_y >= std::int64_t(map_height) - view_rows - 1) ||
                        (top && scroll_y < 2);
    // On the game screen one edge at its limit rules out the whole test, even in a corner whose
    // other direction is still free. A running scroll is stopped only if it was active, which
    // avoids a redraw on each call.
    if (at_end) {
      if (edge_scroll_active != 0) stop_view_scroll(false, true);
      return;
    }
  }
  // Corners come before single edges; a corner with one direction blocked falls through to the
  // edge that can still move.
  if (left && can_left && top && can_up) start_edge_scroll(114, 12, 6);
  else if (left && can_left && bottom && can_down) start_edge_scroll(117, 10, 2);
  else if (right && can_right && top && scroll_y >= 1) start_edge_scroll(113, 6, 10);
  else if (right && can_right && bottom && can_down) start_edge_scroll(116, 8, 14);
  else if (left && can_left) start_edge_scroll(118, 11, 4);
  else if (right && can_right) start_edge_scroll(111, 7, 12);
  else if (bottom && can_down) start_edge_scroll(115, 9, 13);
  else if (top && can_up) start_edge_scroll(112, 5, 8);
  // An edge scroll takes over from a key scroll.
  if (scroll_requested != 0) key_scroll_active = 0;
}

void key_scroll() {
  if (route_drawing_mode != 0) return;
  const int direction = key_direction(last_key_code);
  if (direction == 0) return;
  key_scroll_active = 1;
  idle_scroll_count = 100;  // steps begin at the next idle pass
  animation_enabled = 0;
  edge_scroll_active = 1;
  scroll_direction = direction;
  scroll_requested = 1;
}

// A release of some other key must not end a scroll, so the last key is checked first.
void stop_key_scroll() {
  if (key_direction(last_key_code) == 0) return;
  stop_view_scroll(false, false);
}

// Makes at most one cell of movement. The throttle is counted only when a move is allowed, and a
// paused game does nothing at all.
void scroll_view_step() {
  if (game_paused != 0) return;
  const int direction = scroll_direction;
  const std::int64_t width = scroll_map_width();
  // Steps left and up stop at 1: from 2 the view moves to 1 and no further.
  const bool can_left = scroll_x > 1, can_up = scroll_y > 1;
  const bool can_right = scroll_x < width - view_cols - 1;
  const bool can_down = scroll_y < std::int64_t(map_height) - view_rows - 1;
  const direction_step want = step_of(direction);
  auto allowed_x = [&](int dx) { return dx < 0 ? can_left : dx > 0 ? can_right : false; };
  auto allowed_y = [&](int dy) { return dy < 0 ? can_up : dy > 0 ? can_down : false; };
  // A diagonal keeps whichever of its two moves is still allowed.
  const int dx = allowed_x(want.dx) ? want.dx : 0, dy = allowed_y(want.dy) ? want.dy : 0;
  bool redrawn = false;
  if (dx == 0 && dy == 0) {
    // Clearing the direction here leads to the stop and full redraw further down.
    scroll_direction = 0;
  } else if (const std::uint16_t limit = std::uint16_t(scroll_speed_step < 0 ? 0 : scroll_speed_step);
             scroll_throttle(limit) == limit) {
    scroll_x += dx;
    scroll_y += dy;
    const int moved = direction_of(dx, dy);
    // Shifting the existing picture is done at zoom 25 only; other zooms draw every visible cell
    // again.
    if (view_zoom_in_use() != 25) {
      render_full_view();
      redrawn = true;
    } else if (open_window_count == 0) {
      window_blitter(moved);
    } else {
      // A copy on the screen would carry the floating windows along.
      buffer_blitter(moved);
      present_rect(100, 0, 0, view_width, view_height);
      redrawn = true;
    }
  }
  if (scroll_direction == 0) {
    game_cursor_back();
    // The direction as it was on entry shows whether a scroll ended in this very step, so the stop
    // and its redraw happen once and not on every idle call.
    if (direction != 0) {
      stop_view_scroll(false, false);
      redrawn = true;
    }
  }
  // A step made by window_blitter alone leaves here and does not count towards the map panel's
  // refresh.
  if (!redrawn) return;
  // Runs from 0 to 9 and wraps, so the map panel is refreshed on the pass that brings it back to
  // 0, and only if window 2 exists.
  render_frame_counter = std::uint8_t(render_frame_counter + 1 > 9 ? 0 : render_frame_counter + 1);
  if (render_frame_counter == 0 && window_exists(2)) refresh_map_panel(0);
}
