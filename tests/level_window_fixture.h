// A generated level played in the real window (SDL without a display): the
// program started with level 3 for the British side on the game screen,
// its own message loop run by the tests, and SDL mouse events pushed as a
// player's hand makes them. A test is skipped where SDL has no video driver.
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/call_log.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/startup.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "ui/game_screen.h"
#include "world/begin_play.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/settings.h"

class RealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new TempFolder;
    ASSERT_TRUE(gen::write_fixed_files(game_->path()));
    ASSERT_TRUE(gen::write_graphics(game_->path()));
    ASSERT_TRUE(gen::write_world(game_->path()));
  }
  static void TearDownTestSuite() {
    delete game_;
    game_ = nullptr;
  }
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    plat::PlatformConfig cfg;
    cfg.backend = plat::Backend::sdl;
    cfg.desktop_width = 1024;
    cfg.desktop_height = 768;
    if (!plat::platform_init(cfg)) GTEST_SKIP() << "no SDL video driver";
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(game_->path()));
    screen_mode = 0;
    game_speed = 1;
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
    // Level 3 for the British side, started as the party selection's OK
    // starts it (the screens before it have their own tests).
    set_local_side(0);
    level_number = 3;
    // The group and map panels stay closed: each of their presents composes
    // the whole desktop again, which the sanitizer builds pay for in the
    // real time these tests are given (the panels have tests of their own).
    window_open_flags[1] = window_open_flags[2] = 0;
    ASSERT_EQ(start_level(), 1);
    ASSERT_EQ(begin_play(1), 1);
    ASSERT_EQ(screen_mode, GAME_SCREEN);
  }
  void TearDown() override {
    call_log = nullptr;
    call_hook = nullptr;
    if (plat::is_window(frame_window)) {
      quitting = 1;
      shutdown_application();
      plat::destroy_window(frame_window);
    }
    screen_mode = 0;
    plat::platform_shutdown();
  }
  // The program's own loop, until `done` or for at most limit_ms of real
  // time (builds with the sanitizers run far slower).
  template <typename Done>
  static void play_until(Done done, Uint32 limit_ms) {
    int code = 0;
    const Uint32 start = SDL_GetTicks();
    while (!done() && SDL_GetTicks() - start < limit_ms) {
      message_loop_pass(&code);
      SDL_Delay(2);
    }
  }
  static void play(Uint32 ms) {
    play_until([] { return false; }, ms);
  }
  // One mouse event at a point of the view, as SDL reports it.
  static void push_mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    plat::Point p{x, y};
    plat::client_to_screen(main_view_window, &p);
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = p.x;
      e.motion.y = p.y;
    } else {
      e.button.button = button;
      e.button.x = p.x;
      e.button.y = p.y;
    }
    SDL_PushEvent(&e);
  }
  static void push_click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) push_mouse(type, x, y);
  }
  static TempFolder* game_;
};


inline TempFolder* RealWindow::game_ = nullptr;
