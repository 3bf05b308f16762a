// Shared set-up of the SDL backend tests: the dummy video driver (no
// display), a 640 x 480 desktop shown 1:1 in the real window, a frame without
// caption that fills it, its MDI client and one child over the whole client.
// Events are real SDL events pushed into SDL's queue, as a display sends them.
#pragma once
#include <SDL2/SDL.h>
#include <cstdlib>
#include <initializer_list>

#include "wm_fixture.h"
#include "platform/wm_internal.h"

namespace sdl_test {

using namespace plat;
using namespace wm_test;

inline SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = std::uint8_t(id);
  return e;
}

inline SDL_Event quit_event() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

inline SDL_Event key_event(bool down, SDL_Scancode sc, SDL_Keycode sym, std::uint16_t mod = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

inline SDL_Event text_event(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  return e;
}

inline SDL_Event motion_event(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Window pixels; the real window is the desktop's size.
inline SDL_Event button_event(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline void push(std::initializer_list<SDL_Event> events) {
  for (SDL_Event e : events) SDL_PushEvent(&e);
}

// Starts the layer on SDL's dummy driver; false when SDL has no such driver.
inline bool start_sdl() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  PlatformConfig cfg;
  cfg.backend = Backend::sdl;
  cfg.desktop_width = 640;
  cfg.desktop_height = 480;
  if (!platform_init(cfg)) return false;
  seen().clear();
  WindowClass fc;
  fc.proc = frame_proc;
  fc.class_name = "SdlFrame";
  WindowClass cc;
  cc.proc = child_proc;
  cc.class_name = "SdlChild";
  return register_class(fc) && register_class(cc);
}

// Dispatches what is queued, pumping SDL's events first.
inline void drain() {
  Msg m;
  while (peek_message(&m, nullptr, 0, 0, PEEK_REMOVE)) {
    translate_message(&m);
    dispatch_message(&m);
  }
}

// The frame (hidden until shown) and its child.
inline void create_frame(Hwnd* frame, Hwnd* child) {
  *frame = create_window(0, "SdlFrame", "F", STYLE_CLIPCHILDREN, 0, 0, 640, 480, nullptr, 0, nullptr, nullptr);
  set_window_long(*frame, WL_STYLE, long(STYLE_CLIPCHILDREN));  // no caption: the client is the desktop
  *child = create_mdi_window("SdlChild", "c", STYLE_VISIBLE, 0, 0, 640, 480, client(), nullptr, 0);
}

class Sdl : public ::testing::Test {
 protected:
  Hwnd frame = nullptr, child = nullptr;
  void SetUp() override {
    if (!start_sdl()) GTEST_SKIP() << "no SDL video driver";
    create_frame(&frame, &child);
    show_window(frame, SHOW_NORMAL);
    drain();
    seen().clear();
  }
  void TearDown() override { platform_shutdown(); }
  static void push_button(bool down, int x, int y) { push({button_event(down, x, y)}); }
};

}  // namespace sdl_test
