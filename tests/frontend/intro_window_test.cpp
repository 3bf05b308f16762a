// The intro in the real window (SDL without a display): the movie's own
// timer draws the logo's frames in order while the program's loop runs, a
// key does nothing, the logo's end brings the start movie, and a left click
// (pressed and released as SDL reports them) brings the title. A test is
// skipped where SDL has no video driver.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/startup.h"
#include "frontend/intro.h"
#include "frontend/title_screen.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "temp_folder.h"
#include "sound/movies.h"
#include "tools/gen.h"
#include "tools/media/movies.h"
#include "ui/game_screen.h"

namespace {

class MovieWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gen::write_fixed_files(game_.path()));
    ASSERT_TRUE(gen::write_graphics(game_.path()));
    ASSERT_TRUE(gen::write_world(game_.path()));
    ASSERT_TRUE(gen::write_intro_picture(game_.path()));
    ASSERT_TRUE(gen::write_movie(game_.path(), "Ologo.avi"));
    // A start movie long enough that a slow machine still clicks on it.
    gen::movie_recipe start;
    start.id = 2;
    start.rate = 2;
    start.frames = 60;
    game_.write("avi/start.avi", gen::movie_file(start));
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plat::PlatformConfig cfg;
    cfg.backend = plat::Backend::sdl;
    cfg.desktop_width = 1024;
    cfg.desktop_height = 768;
    if (!plat::platform_init(cfg)) GTEST_SKIP() << "no SDL video driver";
    started_ = true;
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(game_.path()));
    screen_mode = 0;
    current_movie = 0;
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
  }
  void TearDown() override {
    if (!started_) return;
    if (plat::is_window(frame_window)) {
      quitting = 1;
      shutdown_application();
      plat::destroy_window(frame_window);
    }
    screen_mode = 0;
    current_movie = 0;
    plat::platform_shutdown();
  }
  // The program's own loop until `done`, for at most limit_ms of real time
  // (the sanitizer builds run far slower).
  template <typename Done>
  static bool play_until(Done done, Uint32 limit_ms = 60000) {
    int code = 0;
    const Uint32 start = SDL_GetTicks();
    while (!done() && SDL_GetTicks() - start < limit_ms) {
      message_loop_pass(&code);
      SDL_Delay(2);
    }
    return done();
  }
  static void push(SDL_Event e) { SDL_PushEvent(&e); }
  static void push_button(Uint32 type, int x, int y) {
    plat::Point p{x, y};
    plat::client_to_screen(main_view_window, &p);
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = p.x;
    e.button.y = p.y;
    push(e);
  }
  static void push_key(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    e.key.keysym.sym = SDLK_SPACE;
    push(e);
  }

  TempFolder game_;
  bool started_ = false;
};

TEST_F(MovieWindow, TheLogoPlaysOnItsTimerAKeyDoesNothingAndAClickBringsTheTitle) {
  ASSERT_EQ(current_movie, 1);
  // Frames drawn by the movie's timer while the loop runs, never backwards
  // within a movie (a slow machine may reach the start movie meanwhile).
  int movie = current_movie;
  std::int64_t last = -1;
  bool ordered = true;
  const std::uint64_t drawn = movie_frames_drawn;
  ASSERT_TRUE(play_until([&] {
    if (current_movie != movie) {
      movie = current_movie;
      last = -1;
    }
    ordered = ordered && movie_frame_shown >= last;
    last = movie_frame_shown;
    return movie_frames_drawn >= drawn + 5;
  }));
  EXPECT_TRUE(ordered);

  push_key(SDL_KEYDOWN);
  push_key(SDL_KEYUP);
  play_until([] { return false; }, 300);
  EXPECT_NE(current_movie, 0);  // (the logo may have ended meanwhile on a slow machine)
  EXPECT_EQ(screen_mode, MOVIE_SCREEN);

  // The logo ends by itself: its notification brings the start movie.
  ASSERT_TRUE(play_until([] { return current_movie == 2; }));
  ASSERT_TRUE(play_until([] { return movie_frame_shown >= 1; }));
  push_button(SDL_MOUSEBUTTONDOWN, 400, 300);
  play_until([] { return false; }, 100);
  EXPECT_EQ(current_movie, 2);  // a press alone skips nothing
  push_button(SDL_MOUSEBUTTONUP, 400, 300);
  ASSERT_TRUE(play_until([] { return current_movie == 0 && screen_mode == TITLE_SCREEN; }));
  play_until([] { return false; }, 500);
  EXPECT_EQ(screen_mode, TITLE_SCREEN);
  EXPECT_EQ(current_movie, 0);
  EXPECT_EQ(movie_slot, 0u);
}

}  // namespace
