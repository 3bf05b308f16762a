// The SDL backend: one real window shows the virtual desktop scaled to fit
// (aspect kept, nearest neighbour); SDL input becomes the layer's input.
// SIGINT and SIGTERM are the layer's own: they ask the program to end
// without a question (see end_session_requested).
#include <SDL2/SDL.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include "platform/dialog_internal.h"
#include "platform/wm_internal.h"

namespace plat::wm {
namespace {

SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
std::map<int, SDL_Cursor*> g_sdl_cursors;
bool g_video = false;
// The window's close event of this batch: the quit event SDL sends after it
// for the last window is the same user close.
bool g_closed_in_batch = false;
bool g_confined = false;
Rect g_confine{};  // desktop pixels
// Events taken from SDL and not yet handed to the layer (see sdl_pump).
std::deque<SDL_Event> g_pending;
// The program has shown a window, a box or a dialog since the real window
// opened (see sdl_present).
bool g_program_shown = false;

volatile std::sig_atomic_t g_signalled = 0;
struct sigaction g_old_int {
}, g_old_term{};
bool g_handlers = false;

extern "C" void on_stop_signal(int) { g_signalled = 1; }

void install_signal_handlers() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, &g_old_int);
  sigaction(SIGTERM, &sa, &g_old_term);
  g_handlers = true;
}

void remove_signal_handlers() {
  if (!g_handlers) return;
  sigaction(SIGINT, &g_old_int, nullptr);
  sigaction(SIGTERM, &g_old_term, nullptr);
  g_handlers = false;
}

// Something of the program's own stands on the virtual desktop: a top-level
// window shown and not an icon, a message box or a dialog.
bool program_on_desktop() {
  for (Hwnd h : desktop()->children) {
    const Window* w = find(h);
    if (w && (w->style & STYLE_VISIBLE) && !w->iconic) return true;
  }
  return box_open() || !dialog_stack().empty();
}

void close_request() {
  if (Hwnd f = first_frame()) post_message(f, MSG_CLOSE, 0, 0);
}

// Num Lock and Caps Lock follow the keyboard, whatever happened while the
// window did not have it.
void follow_lock_keys(std::uint16_t mod) { set_lock_keys((mod & KMOD_NUM) != 0, (mod & KMOD_CAPS) != 0); }

SDL_Rect dest_rect() {
  int ww = 0, wh = 0;
  SDL_GetRendererOutputSize(g_renderer, &ww, &wh);
  const PlatformConfig& c = platform_config();
  SDL_Rect r{0, 0, ww, wh};
  if (ww <= 0 || wh <= 0) return r;
  if (std::int64_t(ww) * c.desktop_height > std::int64_t(wh) * c.desktop_width) {
    r.w = int(std::int64_t(wh) * c.desktop_width / c.desktop_height);
    r.x = (ww - r.w) / 2;
  } else {
    r.h = int(std::int64_t(ww) * c.desktop_height / c.desktop_width);
    r.y = (wh - r.h) / 2;
  }
  return r;
}

// Desktop pixels to window pixels (logical), the inverse of to_desktop.
Point to_window(Point p) {
  SDL_Rect d = dest_rect();
  const PlatformConfig& c = platform_config();
  int lw = 0, lh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(g_window, &lw, &lh);
  SDL_GetRendererOutputSize(g_renderer, &ow, &oh);
  if (ow <= 0 || oh <= 0 || c.desktop_width <= 0 || c.desktop_height <= 0) return {0, 0};
  int x = d.x + int((std::int64_t(p.x) * d.w + d.w / 2) / c.desktop_width);
  int y = d.y + int((std::int64_t(p.y) * d.h + d.h / 2) / c.desktop_height);
  return {int(std::int64_t(x) * lw / ow), int(std::int64_t(y) * lh / oh)};
}

void apply_confine() {
#if SDL_VERSION_ATLEAST(2, 0, 18)
  if (!g_window || !g_renderer) return;
  if (!g_confined) {
    SDL_SetWindowMouseRect(g_window, nullptr);
    return;
  }
  Point a = to_window(Point{g_confine.left, g_confine.top});
  Point b = to_window(Point{g_confine.right, g_confine.bottom});
  SDL_Rect r{a.x, a.y, std::max(1, b.x - a.x), std::max(1, b.y - a.y)};
  SDL_SetWindowMouseRect(g_window, &r);
#endif
}

// Window pixels (logical) to desktop pixels; the caller clamps.
Point to_desktop(int x, int y) {
  int lw = 0, lh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(g_window, &lw, &lh);
  SDL_GetRendererOutputSize(g_renderer, &ow, &oh);
  if (lw > 0 && lh > 0) {
    x = int(std::int64_t(x) * ow / lw);
    y = int(std::int64_t(y) * oh / lh);
  }
  SDL_Rect d = dest_rect();
  const PlatformConfig& c = platform_config();
  if (d.w <= 0 || d.h <= 0) return {0, 0};
  auto scale = [](int v, int from, int size, int to) {
    std::int64_t t = std::int64_t(v - from) * to;
    return int(t < 0 ? (t - size + 1) / size : t / size);
  };
  return {scale(x, d.x, d.w, c.desktop_width), scale(y, d.y, d.h, c.desktop_height)};
}

// A press in the window while another window has the keyboard: the player
// brings the program back, as a click on an inactive window activates it.
// Without a window manager nothing gives the real window the keyboard on a
// click, and the program, minimised on its deactivation, would stay an icon
// on the virtual desktop while its real window still shows (and takes the
// clicks). The application comes to the front before the press is handled.
void take_focus_on_click() {
  SDL_RaiseWindow(g_window);
  SDL_SetWindowInputFocus(g_window);
  follow_lock_keys(std::uint16_t(SDL_GetModState()));
  set_real_focus(true);
}

void pointer_outside() {
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(g_window, &wx, &wy);
  mouse_event(MouseEvent::move, to_desktop(gx - wx, gy - wy));
}

bool is_input(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return true;
    default: return false;
  }
}

void handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // One user close: the window's close event, then SDL's quit event for
      // the last window. A quit event of its own is a close request too.
      if (!g_closed_in_batch) close_request();
      g_closed_in_batch = false;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          follow_lock_keys(std::uint16_t(SDL_GetModState()));
          set_real_focus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: set_real_focus(false); break;
        case SDL_WINDOWEVENT_LEAVE: pointer_outside(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          apply_confine();  // the desktop shows at another place and scale
          mark_dirty();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          close_request();
          g_closed_in_batch = true;
          break;
        default: mark_dirty(); break;
      }
      break;
    case SDL_MOUSEMOTION: mouse_event(MouseEvent::move, to_desktop(e.motion.x, e.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Point p = to_desktop(e.button.x, e.button.y);
      if (down && !real_focus()) take_focus_on_click();
      if (e.button.button == SDL_BUTTON_LEFT) mouse_event(down ? MouseEvent::left_down : MouseEvent::left_up, p);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        mouse_event(down ? MouseEvent::right_down : MouseEvent::right_up, p);
      SDL_CaptureMouse(mouse_button_bits() ? SDL_TRUE : SDL_FALSE);
      break;
    }
    case SDL_TEXTINPUT: {
      // Characters come from the keyboard layout, as the desktop system's
      // translation gives them; translate_message leaves printable keys alone.
      const auto* t = reinterpret_cast<const unsigned char*>(e.text.text);
      for (size_t i = 0; t[i];) {
        std::uint32_t cp = t[i];
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        if (extra) cp &= 0x3F >> extra;
        ++i;
        for (int k = 0; k < extra && t[i]; ++k, ++i) cp = (cp << 6) | (t[i] & 0x3F);
        int ch = unicode_to_cp1252(cp);
        if (ch >= 32) post_char(ch);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;  // the layer repeats held keys itself
      int vk = vk_from_sdl(e.key.keysym.scancode, e.key.keysym.sym, (e.key.keysym.mod & KMOD_NUM) != 0);
      if (vk) key_event(vk, e.type == SDL_KEYDOWN);
      follow_lock_keys(e.key.keysym.mod);
      break;
    }
    default: break;
  }
}

}  // namespace

bool sdl_start(const PlatformConfig& cfg) {
  // The window's close is the close request; SDL's own quit event and
  // signal handlers would make a second one.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  g_video = true;
  // Without a display SDL falls back on a driver that shows nothing: the
  // game would run where nobody can see or play it, and never end. Only
  // when asked for by name (SDL_VIDEODRIVER) is such a driver taken.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (invisible && (!asked || std::strcmp(asked, driver) != 0)) {
    std::fprintf(stderr,
                 "SDL: no display to open the window on (only the \"%s\" video driver started); set DISPLAY, or "
                 "KSN_BACKEND=headless with KSN_SCRIPT\n",
                 driver);
    sdl_stop();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_DisplayMode dm;
  int w = cfg.desktop_width, h = cfg.desktop_height;
  if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && (w > dm.w || h > dm.h)) {
    double s = std::min(double(dm.w) * 0.9 / w, double(dm.h) * 0.9 / h);
    w = int(w * s);
    h = int(h * s);
  }
  g_window = SDL_CreateWindow("Kestrane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!g_window) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    sdl_stop();
    return false;
  }
  g_renderer = SDL_CreateRenderer(g_window, -1, 0);
  if (!g_renderer) g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
  if (g_renderer)
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, cfg.desktop_width,
                                  cfg.desktop_height);
  if (!g_renderer || !g_texture) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    sdl_stop();
    return false;
  }
  SDL_StartTextInput();
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(g_window, &mode) == 0 && mode.refresh_rate > 0)
    set_frame_interval(std::uint32_t(1000 / mode.refresh_rate));
  follow_lock_keys(std::uint16_t(SDL_GetModState()));
  g_signalled = 0;
  g_program_shown = false;
  install_signal_handlers();
  mark_dirty();
  present_if_needed(true);
  return true;
}

void sdl_stop() {
  remove_signal_handlers();
  g_pending.clear();
  g_confined = false;
  for (auto& [r, c] : g_sdl_cursors) SDL_FreeCursor(c);
  g_sdl_cursors.clear();
  if (g_texture) SDL_DestroyTexture(g_texture);
  if (g_renderer) SDL_DestroyRenderer(g_renderer);
  if (g_window) SDL_DestroyWindow(g_window);
  g_texture = nullptr;
  g_renderer = nullptr;
  g_window = nullptr;
  if (g_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g_video = false;
}

void sdl_pump(int timeout_ms) {
  if (!g_window) return;
  if (g_signalled) request_end_session();
  SDL_Event e;
  if (g_pending.empty() && timeout_ms > 0 && SDL_WaitEventTimeout(&e, timeout_ms)) g_pending.push_back(e);
  while (SDL_PollEvent(&e)) g_pending.push_back(e);
  // Input is handed over one event at a time, each once the program has
  // handled the input before it, as the desktop system delivers it: a
  // press is routed to the window under the pointer as the earlier input
  // left the windows (a click that closed a window, then a press where it
  // stood), a key to the window that has the keyboard by then. A run of
  // moves is one move to where the pointer came.
  while (!g_pending.empty()) {
    e = g_pending.front();
    g_pending.pop_front();
    while (e.type == SDL_MOUSEMOTION && !g_pending.empty() && g_pending.front().type == SDL_MOUSEMOTION) {
      e = g_pending.front();
      g_pending.pop_front();
    }
    handle(e);
    if (!queue_empty() && is_input(e)) break;
  }
  if (g_pending.empty()) g_closed_in_batch = false;
  if (g_signalled) request_end_session();
}

void sdl_present() {
  if (!g_renderer || !g_texture) return;
  SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
  SDL_RenderClear(g_renderer);
  // Until the program shows its first window the real window stays black:
  // the bare virtual desktop would flash in it while the program starts.
  g_program_shown = g_program_shown || program_on_desktop();
  if (!g_program_shown) {
    SDL_RenderPresent(g_renderer);
    return;
  }
  const std::vector<std::uint32_t>& px = composed_pixels();
  const PlatformConfig& c = platform_config();
  if (px.size() < size_t(c.desktop_width) * size_t(c.desktop_height)) return;
  SDL_UpdateTexture(g_texture, nullptr, px.data(), c.desktop_width * 4);
  SDL_Rect d = dest_rect();
  SDL_RenderCopy(g_renderer, g_texture, nullptr, &d);
  SDL_RenderPresent(g_renderer);
}

void* sdl_window_handle() { return g_window; }

void sdl_warp(Point p) {
  if (!g_window || !g_renderer) return;
  Point w = to_window(p);
  SDL_WarpMouseInWindow(g_window, w.x, w.y);
}

void sdl_confine(const Rect* desktop) {
  g_confined = desktop != nullptr;
  if (desktop) g_confine = *desktop;
  apply_confine();
}

void sdl_set_title(const std::string& title) {
  if (g_window) SDL_SetWindowTitle(g_window, cp1252_to_utf8(title.empty() ? std::string("Kestrane") : title).c_str());
}

void sdl_minimize(bool minimized) {
  if (!g_window) return;
  if (minimized) SDL_MinimizeWindow(g_window);
  else SDL_RestoreWindow(g_window);
}

void sdl_cursor_changed() {
  if (!g_window) return;
  int r = cursor_resource(current_cursor());
  if (r < 0) return;
  auto it = g_sdl_cursors.find(r);
  if (it == g_sdl_cursors.end()) {
    int hx = 0, hy = 0;
    std::vector<std::uint8_t> pic = cursor_picture(r, &hx, &hy);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    for (int y = 0; y < 32; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < 32; ++x) {
        row[x] = cursor_colour(pic[size_t(y) * 32 + size_t(x)]);
      }
    }
    SDL_Cursor* cur = SDL_CreateColorCursor(s, hx, hy);
    SDL_FreeSurface(s);
    if (!cur) return;
    it = g_sdl_cursors.emplace(r, cur).first;
  }
  SDL_SetCursor(it->second);
}

}  // namespace plat::wm
