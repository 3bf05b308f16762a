// Mouse routing: capture, the hit test asked of the window under the
// pointer, client and non-client messages, activation on a press, double
// clicks and merged moves.
#include <cstdlib>
#include "platform/dialog_internal.h"
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

std::uint32_t g_buttons = 0;  // MK_LBUTTON | MK_RBUTTON
struct LastPress {
  Hwnd hwnd = nullptr;
  std::uint32_t message = 0;
  std::uint32_t time = 0;
  Point pt{};
  bool valid = false;
};
LastPress g_last;
constexpr std::uint32_t kDoubleClickTime = 500;
Hwnd g_mouse_window = nullptr;  // where the last mouse message went

std::uint32_t client_message(MouseEvent e) {
  switch (e) {
    case MouseEvent::move: return MSG_MOUSEMOVE;
    case MouseEvent::left_down: return MSG_LBUTTONDOWN;
    case MouseEvent::left_up: return MSG_LBUTTONUP;
    case MouseEvent::right_down: return MSG_RBUTTONDOWN;
    case MouseEvent::right_up: return MSG_RBUTTONUP;
  }
  return MSG_MOUSEMOVE;
}

bool is_down(MouseEvent e) { return e == MouseEvent::left_down || e == MouseEvent::right_down; }

// The window whose parent is an MDI client, itself or an ancestor.
Window* mdi_child_of(Window* w) {
  for (; w; w = find(w->parent)) {
    Window* p = find(w->parent);
    if (p && p->is_mdi_client) return w;
  }
  return nullptr;
}

std::uint32_t key_bits() {
  std::uint32_t b = g_buttons;
  if (get_key_state(VK_SHIFT) & 0x8000) b |= MK_SHIFT;
  if (get_key_state(VK_CONTROL) & 0x8000) b |= MK_CONTROL;
  return b;
}

// The window a mouse message at p goes to, before any hit test is asked.
Hwnd window_under(Point p) {
  if (Hwnd c = get_capture()) return c;
  Window* w = window_at(p);
  while (w && !is_top_level(w) && (w->style & STYLE_DISABLED)) w = find(w->parent);
  return w && w != desktop() ? w->handle : nullptr;
}

void route(MouseEvent e, Point p);

}  // namespace

std::uint32_t mouse_button_bits() { return g_buttons; }

void reset_mouse() {
  g_buttons = 0;
  g_last = LastPress{};
  g_mouse_window = nullptr;
}

void note_mouse_window(Hwnd h) { g_mouse_window = h; }

void mouse_event(MouseEvent e, Point p) {
  p = clamp_to_desktop(p);
  Point before;
  get_cursor_pos(&before);
  const bool moved = p.x != before.x || p.y != before.y;
  // The move comes first. A pointer that stands still moves too when the
  // window under it is not the one that last heard from the mouse (one
  // opened or closed there, or a message sent to another window): that
  // window learns where the pointer is before the press, as the desktop
  // system tells a window that comes under a still pointer.
  const bool moved_in = moved || window_under(p) != g_mouse_window;
  if (e != MouseEvent::move && moved_in) {
    set_pointer(p);
    route(MouseEvent::move, p);
  }
  set_pointer(p);
  if (e == MouseEvent::left_down) g_buttons |= MK_LBUTTON;
  if (e == MouseEvent::left_up) g_buttons &= ~std::uint32_t(MK_LBUTTON);
  if (e == MouseEvent::right_down) g_buttons |= MK_RBUTTON;
  if (e == MouseEvent::right_up) g_buttons &= ~std::uint32_t(MK_RBUTTON);
  if (e == MouseEvent::move && !moved) return;
  route(e, p);
}

namespace {

void route(MouseEvent e, Point p) {
  if (box_open()) {
    if (e != MouseEvent::move && box_mouse(p, is_down(e))) return;
    const BoxView* b = current_box();
    if (b && p.x >= b->rect.left && p.x < b->rect.right && p.y >= b->rect.top && p.y < b->rect.bottom) {
      set_cursor(load_cursor(nullptr, arrow_cursor_id));
      return;
    }
  }
  if (dialog_mouse(e, p)) return;

  std::uint32_t message = client_message(e);
  Hwnd target = get_capture();
  int hit = HT_CLIENT;
  if (!target) {
    Window* w = window_at(p);
    if (!w || w == desktop()) return;
    while (w && !is_top_level(w) && (w->style & STYLE_DISABLED)) w = find(w->parent);
    if (!w || !is_enabled_chain(w)) {
      set_cursor(load_cursor(nullptr, arrow_cursor_id));  // a disabled window shows the arrow
      if (is_down(e)) message_beep(0);
      return;
    }
    target = w->handle;
    hit = int(send_message(target, MSG_NCHITTEST, 0, make_lparam(p.x, p.y)));
    if (!find(target)) return;
    if (hit == HT_NOWHERE || hit == HT_TRANSPARENT) return;
    if (hit == HT_ERROR) {
      if (is_down(e)) message_beep(0);
      return;
    }
    if (hit != HT_CLIENT) message = message - MSG_MOUSEMOVE + MSG_NCMOUSEMOVE;
    send_message(target, MSG_SETCURSOR, WParam(target), make_lparam(hit, int(message)));
    if (!find(target)) return;
    if (is_down(e)) {
      Window* top = top_level_of(find(target));
      Hwnd top_h = top ? top->handle : nullptr;  // the procedure may destroy windows
      LResult ma = send_message(target, MSG_MOUSEACTIVATE, WParam(top_h), make_lparam(hit, int(message)));
      if (!find(target)) return;
      if (ma != 3 && ma != 4) {
        if (find(top_h) && top_h != get_active_window()) activate_top_level(top_h);
        if (Window* mc = mdi_child_of(find(target)); mc) {
          Window* client = find(mc->parent);
          if (client && client->mdi_active != mc->handle) mdi_activate(client->handle, mc->handle);
        }
      }
      if (!find(target) || ma == 2 || ma == 4) return;
    }
  }
  Window* tw = find(target);
  if (!tw) return;
  bool client = hit == HT_CLIENT;
  if (is_down(e)) {
    std::uint32_t now = tick_count();
    bool dbl_allowed = !client || (tw->cls && (tw->cls->wc.style & CLASS_DBLCLKS));
    int dx = get_system_metrics(SM_CXDOUBLECLK) / 2, dy = get_system_metrics(SM_CYDOUBLECLK) / 2;
    if (dbl_allowed && g_last.valid && g_last.hwnd == target && g_last.message == message &&
        now - g_last.time <= kDoubleClickTime && std::abs(p.x - g_last.pt.x) <= dx &&
        std::abs(p.y - g_last.pt.y) <= dy) {
      message += 2;  // button-down to double click
      g_last.valid = false;
    } else {
      g_last = LastPress{target, message, now, p, true};
    }
  }
  Msg m;
  m.hwnd = target;
  m.message = message;
  m.time = tick_count();
  m.pt = p;
  if (client) {
    Point o = client_origin_desktop(tw);
    m.wparam = key_bits();
    m.lparam = make_lparam(p.x - o.x, p.y - o.y);
  } else {
    m.wparam = WParam(hit);
    m.lparam = make_lparam(p.x, p.y);
  }
  g_mouse_window = target;
  if (e == MouseEvent::move) enqueue_mouse_move(m);
  else enqueue(m);
}

}  // namespace

}  // namespace wm
}  // namespace plat
