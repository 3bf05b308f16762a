// Dragging controls: the grab offset, the cursor clip, dropping on drop
// targets, and the rectangles of a control that moves.
#include <algorithm>

#include "app/control_input.h"
#include "app/control_table.h"
#include "app/floating_windows.h"
#include "app/handlers.h"
#include "app/main_windows.h"
#include "gfx/surfaces.h"
#include "platform/window.h"

namespace {
// Filled by note_old_rect before a move and note_new_rect after it; union_dirty_rect joins the
// two.
plat::Rect old_rect{}, new_rect{};

// Strict comparisons make rectangles that only touch count as apart: 0 to 10 and 10 to 20 do not
// intersect. An empty rectangle intersects nothing.
bool rects_intersect(const plat::Rect& a, const plat::Rect& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
}  // namespace

void note_grab_offset(int slot) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  // Keeps the distance from the control's corner to the mouse, so the control does not jump when
  // grabbed: mouse 130 over a control at 100 gives 30, and a mouse at 150 later puts the corner at
  // 120.
  grab_offset_x = mouse_x - c.x;
  grab_offset_y = mouse_y - c.y;
}

void clip_cursor_to_window_area(plat::Hwnd window, int x, int y, int w, int h) {
  plat::Rect r{};
  if (!plat::get_window_rect(window, &r)) return;
  // The window rectangle is in screen coordinates and includes the frame, so the left frame is
  // stepped over.
  const int left = r.left + plat::get_system_metrics(plat::SM_CXFRAME);
  const plat::Rect clip{left + x, r.top + y, left + w, r.top + h};
  plat::clip_cursor(&clip);
}

void clip_cursor_to_window(plat::Hwnd window) {
  plat::Rect r{};
  if (!plat::get_window_rect(window, &r)) return;
  const int fx = plat::get_system_metrics(plat::SM_CXFRAME), fy = plat::get_system_metrics(plat::SM_CYFRAME);
  // The frame is taken off the left, right and bottom; the top edge stays as it is.
  const plat::Rect clip{r.left + fx, r.top, r.right - fx, r.bottom - fy};
  plat::clip_cursor(&clip);
}

void clip_cursor_to_owner(int slot) {
  if (!control_slot_valid(slot)) return;
  const control_record& c = control_table[std::size_t(slot)];
  if (c.owner_kind == OWNER_WINDOW) {
    // If the owner window is gone, the current clip is left unchanged.
    if (window_exists(c.owner_window))
      clip_cursor_to_window_area(window_handle(c.owner_window), 0, 0, window_width(c.owner_window),
                                 window_height(c.owner_window));
    return;
  }
  plat::Rect client{};
  if (!plat::get_client_rect(main_view_window, &client)) return;
  // The cursor clip is in screen coordinates, so both client corners are converted first.
  plat::Point tl{client.left, client.top}, br{client.right, client.bottom};
  plat::client_to_screen(main_view_window, &tl);
  plat::client_to_screen(main_view_window, &br);
  const plat::Rect clip{tl.x, tl.y, br.x, br.y};
  plat::clip_cursor(&clip);
}

plat::Rect control_rect(int slot) {
  const control_record& c = control_at(slot);
  return {c.x, c.y, c.x + c.w, c.y + c.h};
}

bool controls_overlap(int a, int b) { return rects_intersect(control_rect(a), control_rect(b)); }

void drop_dragged_control(int slot) {
  if (!control_slot_valid(slot)) return;
  // Every drop target of the range, hidden ones too and past an empty slot.
  const int end = current_scan_end();
  // The first overlapping target in slot order takes the drop and ends the search. Slot 0 is
  // skipped, as it stands for no control.
  for (int t = std::max(current_scan_first(), 1); t < end; ++t) {
    if (control_table[std::size_t(t)].type != CONTROL_DROP_TARGET || !controls_overlap(t, slot)) continue;
    // Must be set before the event fires, so that the handler can tell which control was dropped.
    dropped_control_id = control_table[std::size_t(slot)].user_id;
    fire_control_event(t, 1);
    return;
  }
  // With no target hit, the dragged control itself gets the event, with code 2.
  if (current_handlers.control_event != nullptr)
    current_handlers.control_event(slot, control_table[std::size_t(slot)].user_id, 2);
}

void snap_to_drop_target(int slot) {
  if (!control_slot_valid(slot)) return;
  control_record& c = control_table[std::size_t(slot)];
  // Tests the place the mouse asks for, not the control's current one, so a control already
  // snapped comes loose once the mouse has moved far enough.
  const int left = mouse_x - grab_offset_x, top = mouse_y - grab_offset_y;
  const plat::Point corners[4] = {{left, top}, {left + c.w, top}, {left, top + c.h}, {left + c.w, top + c.h}};
  const int end = current_scan_end();
  for (int t = std::max(current_scan_first(), 1); t < end; ++t) {
    const control_record& d = control_table[std::size_t(t)];
    if (d.type != CONTROL_DROP_TARGET) continue;
    for (const plat::Point& p : corners) {
      // A point on the right or bottom edge does not count.
      if (p.x >= d.x && p.x < d.x + d.w && p.y >= d.y && p.y < d.y + d.h) {
        // Centres the control on the target: a control 40 wide over a target at 200, 60 wide, goes
        // to 210.
        c.x = d.x + d.w / 2 - c.w / 2;
        c.y = d.y + d.h / 2 - c.h / 2;
        // Leaves only the corner loop. Later targets are still tested against the same corners, so
        // the last one that holds a corner decides the place.
        break;
      }
    }
  }
}

void note_old_rect(int slot) { old_rect = control_rect(slot); }
void note_new_rect(int slot) { new_rect = control_rect(slot); }

void union_dirty_rect() {
  // Covers both places: a move from 100..140 to 120..160 gives 100..160.
  dirty_rect = {std::min(old_rect.left, new_rect.left), std::min(old_rect.top, new_rect.top),
                std::max(old_rect.right, new_rect.right), std::max(old_rect.bottom, new_rect.bottom)};
}

void restore_under_control(int slot) { restore_control_background(slot, 4); }

void redraw_overlapping_controls(int slot) {
  if (!control_slot_valid(slot)) return;
  const int end = current_scan_end();
  for (int s = current_scan_first(); s < end; ++s) {
    // Unlike the drop target searches, this scan ends at the first empty slot.
    if (control_table[std::size_t(s)].user_id == EMPTY_USER_ID) break;
    if (s != slot && s != 0 && controls_overlap(s, slot)) redraw_control(s, 4);
  }
}
