// Showing and hiding, activation (of the application, of top-level windows
// and of MDI children), keyboard focus, mouse capture and the pointer.
#include <algorithm>
#include "platform/wm_internal.h"

namespace plat {
namespace wm {
namespace {

Hwnd g_focus = nullptr;
Hwnd g_active = nullptr;
Hwnd g_capture = nullptr;
bool g_real_focus = true;   // the real window has the keyboard (headless: the script's activate)
bool g_app_active = false;  // what the last application-activation message said
Point g_cursor{};
bool g_clipped = false;
Rect g_clip{};

struct FocusState {
  Hwnd focus = nullptr, active = nullptr, capture = nullptr;
  bool real_focus = true, app_active = false;
  Point cursor{};
  bool clipped = false;
  Rect clip{};
};
FocusState g_kept_focus;

bool visible(const Window* w) { return w && (w->style & STYLE_VISIBLE); }

// Every visible top-level window is told; a window still hidden (a frame
// during start-up) is not, so it is neither minimised nor paused by it.
void send_activate_app(bool active) {
  std::vector<Hwnd> tops = desktop()->children;  // procedures may create or destroy windows
  for (Hwnd h : tops)
    if (visible(find(h))) send_message(h, MSG_ACTIVATEAPP, active ? 1 : 0, 0);
}

// The application is active while the real window has the keyboard and one
// of its windows is active: a message box, or a shown top-level window.
bool app_should_be_active() { return g_real_focus && (box_open() || visible(find(g_active))); }

void app_becomes_active() {
  g_app_active = true;
  send_activate_app(true);
  Window* a = find(g_active);
  if (!visible(a) || !g_app_active) return;
  Hwnd h = a->handle;
  send_message(h, MSG_NCACTIVATE, 1, 0);
  // The default handling gives the window (and through a frame its active
  // MDI child) the keyboard focus again.
  if (find(h)) send_message(h, MSG_ACTIVATE, 1, 0);
  // Coming back to the front, the window may realise its palette again.
  if (find(h)) send_message(h, MSG_QUERYNEWPALETTE, 0, 0);
}

void app_becomes_inactive() {
  g_app_active = false;
  if (Window* a = find(g_active)) {
    Hwnd h = a->handle;
    send_message(h, MSG_NCACTIVATE, 0, 0);
    if (find(h)) send_message(h, MSG_ACTIVATE, 0, 0);
  }
  send_activate_app(false);
  if (g_capture) release_capture();
  if (Hwnd f = find(g_focus) ? g_focus : nullptr) {
    g_focus = nullptr;
    send_message(f, MSG_KILLFOCUS, 0, 0);
  }
}

}  // namespace

void reset_focus() {
  g_focus = g_active = g_capture = nullptr;
  g_real_focus = true;
  g_app_active = false;
  g_cursor = {platform_config().desktop_width / 2, platform_config().desktop_height / 2};
  g_clipped = false;
}

void keep_focus() {
  g_kept_focus = FocusState{g_focus, g_active, g_capture, g_real_focus, g_app_active, g_cursor, g_clipped, g_clip};
}

void restore_focus() {
  const FocusState& k = g_kept_focus;
  g_focus = k.focus;
  g_active = k.active;
  g_capture = k.capture;
  g_real_focus = k.real_focus;
  g_app_active = k.app_active;
  g_cursor = k.cursor;
  g_clipped = k.clipped;
  g_clip = k.clip;
}

void update_app_activation() {
  bool want = app_should_be_active();
  if (want == g_app_active) return;
  if (want) app_becomes_active();
  else app_becomes_inactive();
}

void set_real_focus(bool focused) {
  g_real_focus = focused;
  update_app_activation();
}

bool real_focus() { return g_real_focus; }

void activate_top_level(Hwnd h) {
  Window* w = find(h);
  if (!w || !is_top_level(w)) return;
  if (g_active == h) {
    update_app_activation();  // shown now, or the first window of the application
    return;
  }
  Hwnd old = find(g_active) ? g_active : nullptr;
  if (old) {
    send_message(old, MSG_NCACTIVATE, 0, 0);
    send_message(old, MSG_ACTIVATE, 0, LParam(h));
  }
  if (!find(h)) return;
  g_active = h;
  auto& ch = desktop()->children;
  ch.erase(std::remove(ch.begin(), ch.end(), h), ch.end());
  ch.insert(ch.begin(), h);
  mark_dirty();
  if (!g_app_active && app_should_be_active()) {
    // The application comes to the front with this window.
    g_app_active = true;
    send_activate_app(true);
    if (!find(h) || g_active != h) return;
  }
  send_message(h, MSG_NCACTIVATE, 1, 0);
  send_message(h, MSG_ACTIVATE, 1, LParam(old));
  // A window coming to the front may realise its palette in the foreground.
  if (find(h)) send_message(h, MSG_QUERYNEWPALETTE, 0, 0);
}

void mdi_activate(Hwnd client, Hwnd child) {
  Window* c = find(client);
  Window* k = find(child);
  if (!c || !c->is_mdi_client || !k || k->parent != client) return;
  Hwnd old = find(c->mdi_active) ? c->mdi_active : nullptr;
  if (old == child) return;
  if (old) {
    send_message(old, MSG_NCACTIVATE, 0, 0);
    send_message(old, MSG_MDIACTIVATE, WParam(old), LParam(child));
  }
  if ((c = find(client)) == nullptr || !find(child)) return;
  c->mdi_active = child;
  // The raise goes through a position request, so a child that keeps its
  // z-order in its position-changing handler (the main view) stays below
  // the windows over it.
  if (c->children.empty() || c->children.front() != child) {
    set_window_pos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if ((c = find(client)) == nullptr || !find(child)) return;
  }
  mark_dirty();
  send_message(child, MSG_NCACTIVATE, 1, 0);
  send_message(child, MSG_MDIACTIVATE, WParam(old), LParam(child));
  if (find(child)) set_focus(child);
}

void mdi_activate_next(Hwnd going) {
  Window* w = find(going);
  Window* client = w ? find(w->parent) : nullptr;
  if (!client || !client->is_mdi_client || client->mdi_active != going) return;
  client->mdi_active = nullptr;
  for (Hwnd s : client->children) {
    Window* c = find(s);
    if (c && s != going && (c->style & STYLE_VISIBLE) && !c->destroying) {
      mdi_activate(client->handle, s);
      return;
    }
  }
}

void forget_window(Hwnd h) {
  if (g_focus == h) g_focus = nullptr;
  if (g_active == h) {
    g_active = nullptr;
    // The application's last active window went: nothing of it is active
    // now (the window is past being told).
    if (!box_open()) g_app_active = false;
  }
  if (g_capture == h) g_capture = nullptr;
}

Hwnd key_target() {
  if (find(g_focus)) return g_focus;
  if (find(g_active)) return g_active;
  return first_frame();
}

}  // namespace wm

using namespace wm;

bool show_window(Hwnd h, int cmd) {
  Window* w = find(h);
  if (!w || h == desktop_handle()) return false;
  bool was_visible = (w->style & STYLE_VISIBLE) != 0;
  switch (cmd) {
    case SHOW_HIDE:
      if (!was_visible) return false;
      send_message(h, MSG_SHOWWINDOW, 0, 0);
      apply_window_pos(h, WindowPos{h, nullptr, 0, 0, 0, 0,
                                    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW});
      for (Window* f = find(g_focus); f; f = find(f->parent))
        if (f->handle == h) {
          g_focus = nullptr;
          break;
        }
      mdi_activate_next(h);  // the next child of an MDI client takes over
      return true;
    case SHOW_MINIMIZE:
    case SHOW_MINIMIZED:
      if (!w->iconic) {
        w->iconic = true;
        w->style |= STYLE_MINIMIZE;
        if (is_top_level(w) && h == first_frame() && !headless()) sdl_minimize(true);
        mark_dirty();
      }
      if (!was_visible) {
        send_message(h, MSG_SHOWWINDOW, 1, 0);
        apply_window_pos(h, WindowPos{h, nullptr, 0, 0, 0, 0,
                                      SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW});
      }
      return was_visible;
    default: break;
  }
  if (w->iconic) {
    w->iconic = false;
    w->style &= ~STYLE_MINIMIZE;
    if (is_top_level(w) && h == first_frame() && !headless()) sdl_minimize(false);
    mark_dirty();
  }
  bool activate = cmd != SHOW_NOACTIVATE;
  if (cmd == SHOW_MAXIMIZED) {
    Rect area;
    Window* p = find(w->parent);
    Rect pc = client_rect_local(p);
    area = {0, 0, pc.width(), pc.height()};
    adjust_window_rect(&area, w->style, false);
    w->style |= STYLE_MAXIMIZE;
    apply_window_pos(h, WindowPos{h, nullptr, area.left, area.top, area.width(), area.height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE | (was_visible ? 0u : std::uint32_t(SWP_SHOWWINDOW))});
    if (!was_visible) send_message(h, MSG_SHOWWINDOW, 1, 0);
  } else if (!was_visible) {
    send_message(h, MSG_SHOWWINDOW, 1, 0);
    // A window shown with activation comes to the top in the same request.
    apply_window_pos(h,
                     WindowPos{h, activate ? HWND_TOP : nullptr, 0, 0, 0, 0,
                               SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW |
                                   (activate ? 0u : std::uint32_t(SWP_NOZORDER)) |
                                   (activate && (w->style & STYLE_CHILD) == 0 ? 0u : std::uint32_t(SWP_NOACTIVATE))});
  }
  w = find(h);
  if (w && activate) {
    if (is_top_level(w)) activate_top_level(h);
    else if (Window* p = find(w->parent); p && p->is_mdi_client) mdi_activate(p->handle, h);
  }
  return was_visible;
}

Hwnd set_focus(Hwnd h) {
  Hwnd old = find(g_focus) ? g_focus : nullptr;
  if (h && !find(h)) return nullptr;
  if (h == old) return old;
  if (Window* w = find(h)) {
    Window* top = top_level_of(w);
    if (top && top->handle != g_active) activate_top_level(top->handle);
    if (!find(h)) return old;
  }
  if (old) send_message(old, MSG_KILLFOCUS, WParam(h), 0);
  if (h && !find(h)) return old;
  g_focus = h;
  if (h) send_message(h, MSG_SETFOCUS, WParam(old), 0);
  return old;
}

Hwnd get_focus() { return find(g_focus) ? g_focus : nullptr; }
Hwnd get_active_window() { return find(g_active) ? g_active : nullptr; }

Hwnd set_capture(Hwnd h) {
  Hwnd old = find(g_capture) ? g_capture : nullptr;
  if (h && !find(h)) return old;
  g_capture = h;
  return old;
}

bool release_capture() {
  g_capture = nullptr;
  return true;
}

Hwnd get_capture() { return find(g_capture) ? g_capture : nullptr; }

bool clip_cursor(const Rect* r) {
  if (!r) {
    g_clipped = false;
    if (!headless()) sdl_confine(nullptr);
    return true;
  }
  Rect c = *r;
  c.left = std::max(c.left, 0);
  c.top = std::max(c.top, 0);
  c.right = std::min(c.right, platform_config().desktop_width);
  c.bottom = std::min(c.bottom, platform_config().desktop_height);
  if (c.right <= c.left || c.bottom <= c.top) return false;
  g_clip = c;
  g_clipped = true;
  Point before = g_cursor;
  g_cursor = clamp_to_desktop(g_cursor);
  if (!headless()) {
    // The real pointer is held inside too, and brought in when it was out.
    sdl_confine(&g_clip);
    if (before.x != g_cursor.x || before.y != g_cursor.y) sdl_warp(g_cursor);
  }
  return true;
}

bool get_cursor_pos(Point* p) {
  if (!p) return false;
  *p = g_cursor;
  return true;
}

bool set_cursor_pos(int x, int y) {
  Point before = g_cursor;
  g_cursor = clamp_to_desktop(Point{x, y});
  if (!headless() && (before.x != g_cursor.x || before.y != g_cursor.y)) sdl_warp(g_cursor);
  return true;
}

bool is_app_active() { return g_app_active; }

namespace wm {

void set_pointer(Point p) { g_cursor = clamp_to_desktop(p); }

Point clamp_to_desktop(Point p) {
  int w = platform_config().desktop_width, h = platform_config().desktop_height;
  Rect c = g_clipped ? g_clip : Rect{0, 0, w, h};
  p.x = std::clamp(p.x, c.left, c.right - 1);
  p.y = std::clamp(p.y, c.top, c.bottom - 1);
  return p;
}


}  // namespace wm
}  // namespace plat
