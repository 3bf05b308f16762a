// The game screen in the real window (SDL without a display): a level is
// played, the world steps from the program's own message loop, and SDL
// mouse events on the toolbar pause and resume the game.
#include <SDL2/SDL.h>

#include <algorithm>

#include "app/call_log.h"
#include "app/control_state.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/startup.h"
#include "frontend/leader_choice.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "startup/startup_fixture.h"
#include "tools/gen.h"
#include "ui/game_screen.h"
#include "world/level_state.h"

namespace {

class RealWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = new TempFolder;
    ASSERT_TRUE(gen::write_base(game_->path()));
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
    // The level a command line names, for the British side.
    command_line_level = 3;
    command_line_side = 0;
    set_local_side(0);
    ASSERT_EQ(open_leader_choice(), 1);
    ASSERT_EQ(screen_mode, GAME_SCREEN);
  }
  void TearDown() override {
    call_log = nullptr;
    if (plat::is_window(frame_window)) {
      quitting = 1;
      shutdown_application();
      plat::destroy_window(frame_window);
    }
    command_line_level = -1;
    screen_mode = 0;
    plat::platform_shutdown();
  }
  // The program's own loop for a while of real time.
  static void play(int ms) {
    int code = 0;
    for (int t = 0; t < ms; t += 5) {
      message_loop_pass(&code);
      SDL_Delay(5);
    }
  }
  static void click(int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(main_view_window, &p);
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      if (type == SDL_MOUSEMOTION) {
        e.motion.x = p.x;
        e.motion.y = p.y;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = p.x;
        e.button.y = p.y;
      }
      SDL_PushEvent(&e);
    }
    play(50);
  }
  static TempFolder* game_;
};

TempFolder* RealWindow::game_ = nullptr;

TEST_F(RealWindow, ThePlayerPausesAndResumesARunningLevel) {
  std::vector<std::string> calls;
  call_log = &calls;
  play(400);
  const auto steps = [&calls] { return std::count(calls.begin(), calls.end(), "update_world"); };
  EXPECT_GE(steps(), 3);  // the world steps at speed 1 from the message loop

  const int x = view_client_width - 38 + 19;
  click(x, 19);  // the pause button
  EXPECT_EQ(game_paused, 1);
  EXPECT_EQ(toolbar_mode, 1);
  EXPECT_EQ(is_control_pressed(100, 200), 0);
  calls.clear();
  play(300);
  EXPECT_EQ(steps(), 0);  // the world stands still
  SDL_Delay(600);  // not a double click
  click(x, 19);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(toolbar_mode, 0);
  calls.clear();
  play(300);
  EXPECT_GE(steps(), 2);
}

}  // namespace
