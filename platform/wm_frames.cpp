// Non-client frames: fixed system metrics, frame sizes by style, the default
// hit test and the default window procedure.
#include "platform/wm_internal.h"

namespace plat {
namespace wm {

// The widest frame style wins and widths never add up: a sizing frame with a thin border is 4 a
// side, not 5. The caption is kept apart from the top inset, so the area under it starts at top +
// caption, for example 4 + 18 = 22. The top_level argument has no effect on the result.
Insets frame_insets(std::uint32_t style, bool top_level) {
  (void)top_level;
  Insets in;
  int b = 0;
  if (style & STYLE_THICKFRAME) b = get_system_metrics(SM_CXFRAME);
  else if (style & STYLE_DLGFRAME) b = get_system_metrics(SM_CXDLGFRAME);
  else if (style & STYLE_BORDER) b = get_system_metrics(SM_CXBORDER);
  in.left = in.right = in.top = in.bottom = b;
  // The whole STYLE_CAPTION mask must be present; a style with only some of its bits gets no
  // caption band.
  if ((style & STYLE_CAPTION) == STYLE_CAPTION) in.caption = get_system_metrics(SM_CYCAPTION);
  return in;
}

namespace {

// The caption buttons sit at the right end of the caption band.
int caption_button_at(const Window* w, Point local) {
  Insets in = frame_insets(w->style, is_top_level(w));
  if (!in.caption) return HT_NOWHERE;
  // Buttons are 16 wide with a gap of 2. In a 200-wide window with a sizing frame, right starts at
  // 200 - 4 - 2 = 194, so the close button covers x 178 to 193 and the minimise button 160 to 175,
  // both at y 6 to 19.
  int bw = get_system_metrics(SM_CXSIZE) - 2;
  int right = w->rect.width() - in.right - 2;
  int top = in.top + 2, bottom = in.top + in.caption - 2;
  if (local.y < top || local.y >= bottom) return HT_NOWHERE;
  if (w->style & STYLE_SYSMENU) {
    if (local.x >= right - bw && local.x < right) return HT_CLOSE;
    // Only a close button moves the next one left; without STYLE_SYSMENU the minimise button takes
    // the rightmost place.
    right -= bw + 2;
  }
  if (w->style & STYLE_MINIMIZEBOX) {
    if (local.x >= right - bw && local.x < right) return HT_MINBUTTON;
  }
  return HT_NOWHERE;
}

}  // namespace

// Takes a desktop point and narrows it down in a fixed order: outside, client, caption with its
// buttons, sizing frame, and plain border for whatever is left. Right and bottom edges are
// exclusive.
int default_hit_test(Window* w, Point p) {
  Rect r = window_rect_desktop(w);
  if (p.x < r.left || p.y < r.top || p.x >= r.right || p.y >= r.bottom) return HT_NOWHERE;
  Point local{p.x - r.left, p.y - r.top};
  Rect c = client_rect_local(w);
  if (local.x >= c.left && local.x < c.right && local.y >= c.top && local.y < c.bottom) return HT_CLIENT;
  Insets in = frame_insets(w->style, is_top_level(w));
  if (in.caption && local.y >= in.top && local.y < in.top + in.caption && local.x >= in.left &&
      local.x < r.width() - in.right) {
    int b = caption_button_at(w, local);
    return b != HT_NOWHERE ? b : HT_CAPTION;
  }
  if (w->style & STYLE_THICKFRAME) {
    // A corner reaches 18 pixels along each edge, though the frame is only 4 thick: local (10, 2)
    // is HT_TOPLEFT, while (100, 2) in a 200-wide window is HT_TOP. Corners must be tested before
    // the plain edges, which would match the same points.
    int corner = get_system_metrics(SM_CYCAPTION);
    bool left = local.x < in.left, right = local.x >= r.width() - in.right;
    bool top = local.y < in.top, bottom = local.y >= r.height() - in.bottom;
    bool near_left = local.x < corner, near_right = local.x >= r.width() - corner;
    bool near_top = local.y < corner, near_bottom = local.y >= r.height() - corner;
    if ((top && near_left) || (left && near_top)) return HT_TOPLEFT;
    if ((top && near_right) || (right && near_top)) return HT_TOPRIGHT;
    if ((bottom && near_left) || (left && near_bottom)) return HT_BOTTOMLEFT;
    if ((bottom && near_right) || (right && near_bottom)) return HT_BOTTOMRIGHT;
    if (left) return HT_LEFT;
    if (right) return HT_RIGHT;
    if (top) return HT_TOP;
    if (bottom) return HT_BOTTOM;
  }
  return HT_BORDER;
}

}  // namespace wm

using namespace wm;

// Fixed metrics of a classic desktop: thin border 1, dialog frame 3, sizing
// frame 4, caption 18, minimum window 112 x 27, double-click area 4 x 4.
int get_system_metrics(int index) {
  const PlatformConfig& c = platform_config();
  switch (index) {
    case SM_CXSCREEN: return c.desktop_width;
    case SM_CYSCREEN: return c.desktop_height;
    case SM_CXVSCROLL: return 16;
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER: return 1;
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: return 3;
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON: return 32;
    case SM_CYICON: return 32;
    case SM_CXCURSOR: return 32;
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return c.desktop_width;
    case SM_CYFULLSCREEN: return c.desktop_height - 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: return 18;
    case SM_CYSIZE: return 18;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: return 4;
    case SM_CYDOUBLECLK: return 4;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    default: return 0;
  }
}

// A press on the frame becomes MSG_SYSCOMMAND, and that becomes a loop, a show command or
// MSG_CLOSE. Each stage is sent back to the window, so its own procedure can step in. Any send may
// destroy the window, so w must be looked up again before it is used afterwards.
LResult def_window_proc(Hwnd h, std::uint32_t msg, WParam wp, LParam lp) {
  Window* w = find(h);
  if (!w) return 0;
  switch (msg) {
    case MSG_NCCREATE: return 1;
    case MSG_NCHITTEST: return default_hit_test(w, Point{lparam_x(lp), lparam_y(lp)});
    case MSG_NCLBUTTONDOWN:
      switch (int(wp)) {
        case HT_CAPTION: return send_message(h, MSG_SYSCOMMAND, SC_MOVE | std::uint32_t(HT_CAPTION), lp);
        case HT_CLOSE: return send_message(h, MSG_SYSCOMMAND, SC_CLOSE, lp);
        case HT_MINBUTTON: return send_message(h, MSG_SYSCOMMAND, SC_MINIMIZE, lp);
        default:
          // The edge travels in the low four bits, counted from 1: HT_LEFT + 3 is sent as SC_SIZE
          // + 4 and decoded below to 4 + HT_LEFT - 1. A bare SC_SIZE decodes to HT_LEFT - 1 and
          // starts no loop.
          if (int(wp) >= HT_LEFT && int(wp) <= HT_BOTTOMRIGHT && (w->style & STYLE_THICKFRAME))
            return send_message(h, MSG_SYSCOMMAND, SC_SIZE + (wp - HT_LEFT + 1), lp);
          return 0;
      }
    case MSG_SYSCOMMAND:
      switch (std::uint32_t(wp) & 0xFFF0) {
        case SC_MOVE: move_size_loop(h, HT_CAPTION); return 0;
        case SC_SIZE: {
          int hit = int(wp & 0xF) + HT_LEFT - 1;
          if (hit >= HT_LEFT && hit <= HT_BOTTOMRIGHT) move_size_loop(h, hit);
          return 0;
        }
        case SC_CLOSE: send_message(h, MSG_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: show_window(h, SHOW_MINIMIZE); return 0;
        case SC_MAXIMIZE: show_window(h, SHOW_MAXIMIZED); return 0;
        case SC_RESTORE: show_window(h, SHOW_RESTORE); return 0;
        default: return 0;
      }
    case MSG_CLOSE: destroy_window(h); return 0;
    // A missing record counts as both moved and sized. MSG_MOVE carries the client origin in the
    // parent's coordinates: a window at (100, 50) with its client at (4, 22) reports (104, 72).
    case MSG_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<const WindowPos*>(lp);
      Rect c = client_rect_local(w);
      if (!pos || !(pos->flags & SWP_NOMOVE))
        send_message(h, MSG_MOVE, 0, make_lparam(w->rect.left + c.left, w->rect.top + c.top));
      if ((w = find(h)) != nullptr && (!pos || !(pos->flags & SWP_NOSIZE)))
        send_message(h, MSG_SIZE, w->iconic ? 1 : 0, make_lparam(c.width(), c.height()));
      return 0;
    }
    case MSG_SETCURSOR: {
      // The parent is asked first, with wp still naming the child, and a nonzero answer ends the
      // search.
      if ((w->style & STYLE_CHILD) && find(w->parent) && send_message(w->parent, MSG_SETCURSOR, wp, lp)) return 1;
      if ((w = find(h)) == nullptr) return 0;
      // A parent asked on behalf of its child leaves the child's client area
      // to the child's own class cursor.
      if (loword(std::uintptr_t(lp)) == HT_CLIENT && Hwnd(wp) != h) return 0;
      if (loword(std::uintptr_t(lp)) == HT_CLIENT && w->cls && w->cls->wc.cursor) {
        set_cursor(w->cls->wc.cursor);
        return 1;
      }
      if (loword(std::uintptr_t(lp)) != HT_CLIENT) set_cursor(load_cursor(nullptr, arrow_cursor_id));
      return 0;
    }
    case MSG_MOUSEACTIVATE:
      if ((w->style & STYLE_CHILD) && find(w->parent)) {
        LResult r = send_message(w->parent, MSG_MOUSEACTIVATE, wp, lp);
        if (r) return r;
      }
      return 1;
    // Focus already inside this window stays where it is, so a focused child keeps it through
    // reactivation.
    case MSG_ACTIVATE:
      if (loword(wp) != 0) {
        Hwnd f = get_focus();
        Window* fw = find(f);
        if (!fw || top_level_of(fw) != w) set_focus(h);
      }
      return 0;
    case MSG_NCACTIVATE: mark_dirty(); return 1;
    case MSG_ERASEBKGND: {
      // The class stores the colour index plus one, so 0 means no background and the erase is
      // reported as not done.
      int bg = w->cls ? w->cls->wc.background : 0;
      if (bg <= 0 || w->image.pixels.empty()) return 0;
      image_may_change(w);
      fill_image(&w->image, get_sys_color(bg - 1));
      window_image_changed(h, Rect{0, 0, w->image.width, w->image.height});
      return 1;
    }
    case MSG_PAINT: {
      PaintStruct ps;
      if (begin_paint(h, &ps)) end_paint(h, &ps);
      return 0;
    }
    case MSG_GETMINMAXINFO: return 0;
    case MSG_MDIGETACTIVE: return w->is_mdi_client ? LResult(w->mdi_active) : 0;
    default: return 0;
  }
}

// Calls the given procedure directly. A subclass passes messages on to the previous procedure this
// way, since send_message would lead back to the subclass itself.
LResult call_window_proc(WndProc proc, Hwnd h, std::uint32_t msg, WParam wp, LParam lp) {
  if (!proc || !find(h)) return 0;
  return proc(h, msg, wp, lp);
}

}  // namespace plat
