// The move loop (a press on a caption) and the sizing loop (a press on a
// sizing border): they hold the mouse and follow it until the release, each
// step a position request the window's procedure may change.
#include <algorithm>
#include "platform/wm_internal.h"

namespace plat::wm {
namespace {

// Follows the mouse while a window is dragged by its caption or a sizing border. move_size_loop
// records the starting point and rectangle, takes the capture and reads messages itself; for each
// mouse position moved_rect works out the new rectangle, which goes to apply_window_pos. The loop
// ends on the release, Escape, a quit message, or the loss of the window or its capture.
Rect moved_rect(const Rect& r0, int hit, int dx, int dy, const MinMaxInfo& mm) {
  Rect r = r0;
  if (hit == HT_CAPTION) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
  }
  bool left = hit == HT_LEFT || hit == HT_TOPLEFT || hit == HT_BOTTOMLEFT;
  bool right = hit == HT_RIGHT || hit == HT_TOPRIGHT || hit == HT_BOTTOMRIGHT;
  bool top = hit == HT_TOP || hit == HT_TOPLEFT || hit == HT_TOPRIGHT;
  bool bottom = hit == HT_BOTTOM || hit == HT_BOTTOMLEFT || hit == HT_BOTTOMRIGHT;
  // The minimum is at least 1 and the maximum at least the minimum, because std::clamp needs its
  // lower bound not to exceed the upper.
  int minw = std::max(1, mm.min_track_size.x), minh = std::max(1, mm.min_track_size.y);
  int maxw = std::max(minw, mm.max_track_size.x), maxh = std::max(minh, mm.max_track_size.y);
  // The opposite edge stays fixed. With left 100, right 300, widths from 120 to 500 and dx 150,
  // the wanted 250 is clamped to -200..180: left becomes 180 and the width 120.
  if (left) r.left = std::clamp(r0.left + dx, r0.right - maxw, r0.right - minw);
  if (right) r.right = std::clamp(r0.right + dx, r0.left + minw, r0.left + maxw);
  if (top) r.top = std::clamp(r0.top + dy, r0.bottom - maxh, r0.bottom - minh);
  if (bottom) r.bottom = std::clamp(r0.bottom + dy, r0.top + minh, r0.top + maxh);
  return r;
}

}  // namespace

void move_size_loop(Hwnd h, int hit) {
  Window* w = find(h);
  if (!w || w->iconic) return;
  Point start;
  get_cursor_pos(&start);
  Rect r0 = w->rect;
  MinMaxInfo mm{};
  mm.min_track_size = {get_system_metrics(SM_CXMINTRACK), get_system_metrics(SM_CYMINTRACK)};
  mm.max_track_size = {get_system_metrics(SM_CXSCREEN) + 2 * get_system_metrics(SM_CXFRAME),
                       get_system_metrics(SM_CYSCREEN) + 2 * get_system_metrics(SM_CYFRAME)};
  // Sent before the first step so that the procedure can change the limits used for the whole
  // drag; a plain move has no use for them.
  if (hit != HT_CAPTION) send_message(h, MSG_GETMINMAXINFO, 0, LParam(&mm));
  send_message(h, MSG_ENTERSIZEMOVE, 0, 0);
  set_capture(h);
  Rect last = r0;
  Msg m;
  auto follow = [&](Point p) {
    // Measured from the start of the drag, not from the previous step, so clamping or a change
    // made by the procedure does not add up over the steps.
    Rect r = moved_rect(r0, hit, p.x - start.x, p.y - start.y, mm);
    Window* cur = find(h);
    if (!cur) return;
    if (r.left == cur->rect.left && r.top == cur->rect.top && r.width() == cur->rect.width() &&
        r.height() == cur->rect.height())
      return;
    std::uint32_t flags = hit == HT_CAPTION ? SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE : SWP_NOZORDER;
    apply_window_pos(h, WindowPos{h, nullptr, r.left, r.top, r.width(), r.height(), flags});
    last = r;
  };
  for (;;) {
    // Checked on every turn, since a dispatched message or a position request may destroy the
    // window or move the capture.
    if (!find(h) || get_capture() != h) break;
    if (peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) {
      if (m.message == MSG_QUIT) {
        // The quit message has been taken off the queue here, so it is posted again for the outer
        // message loop.
        post_quit_message(int(m.wparam));
        break;
      }
      if (m.hwnd == h && (m.message == MSG_MOUSEMOVE || m.message == MSG_LBUTTONUP)) {
        follow(m.pt);
        if (m.message == MSG_LBUTTONUP) break;
        continue;
      }
      if (m.message == MSG_KEYDOWN && m.wparam == VK_ESCAPE) {
        // A zero offset asks for the starting rectangle again, within the limits when sizing.
        follow(start);
        break;
      }
      if (m.message >= MSG_MOUSEMOVE && m.message <= MSG_RBUTTONDBLCLK) continue;
      translate_message(&m);
      dispatch_message(&m);
      continue;
    }
    // With the queue empty and the button up, the loop ends even if no release message reached
    // this window.
    if (!(mouse_button_bits() & MK_LBUTTON)) break;
    if (headless()) {
      if (script_done()) break;
    } else {
      wait_message(-1);
    }
  }
  if (get_capture() == h) release_capture();
  if (find(h)) send_message(h, MSG_EXITSIZEMOVE, 0, 0);
}

}  // namespace plat::wm
