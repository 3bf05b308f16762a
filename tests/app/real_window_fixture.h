// The control-layer tests in the real window: the program started on SDL's
// display-less driver, and SDL events pushed as a player's hand makes them.
#pragma once
#include <SDL2/SDL.h>

#include <cstdlib>

#include "controls_fixture.h"
#include "platform/backend.h"

namespace controls_test {

// The program in the real window: SDL without a display. A test is skipped
// where SDL has no video driver.
class RealWindowTest : public GameFolderTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    plat::PlatformConfig cfg;
    cfg.backend = plat::Backend::sdl;
    cfg.desktop_width = 1024;  // the dummy display's size: window pixels are desktop pixels
    cfg.desktop_height = 768;
    if (!plat::platform_init(cfg)) GTEST_SKIP() << "no SDL video driver";
    started_ = true;
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(game_->path()));
    screen_mode = 0;
    window_positions = {};
    ASSERT_EQ(init_application(&instance_marker_, nullptr, plat::SHOW_NORMAL, ""), 1);
  }
  void TearDown() override {
    if (!started_) return;
    shutdown_application();
    plat::platform_shutdown();
  }

 public:
  static void drain() {
    plat::Msg m;
    while (plat::peek_message(&m, nullptr, 0, 0, plat::PEEK_REMOVE)) {
      plat::translate_message(&m);
      plat::dispatch_message(&m);
    }
  }

  static void push_move(plat::Point p, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    SDL_PushEvent(&e);
  }
  static void push_button(plat::Point p, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = p.x;
    e.button.y = p.y;
    SDL_PushEvent(&e);
  }
  static plat::Point on(plat::Hwnd hwnd, int x, int y) { return ControlsTest::desktop_point(hwnd, x, y); }

 private:
  bool started_ = false;
};

}  // namespace controls_test
