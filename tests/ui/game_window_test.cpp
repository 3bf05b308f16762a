// The game screen in the real window (SDL without a display): a level is
// played, the world steps from the program's own message loop, and SDL
// mouse events on the toolbar pause and resume the game; a key stroke
// opens the orders.
#include <algorithm>
#include <cstdio>

#include "app/control_state.h"
#include "app/floating_windows.h"
#include "level_window_fixture.h"
#include "missions/orders_screen.h"
#include "ui/pause_view.h"

namespace {

TEST_F(RealWindow, ThePlayerPausesAndResumesARunningLevel) {
  std::vector<std::string> calls;
  call_log = &calls;
  const auto steps = [&calls] { return std::count(calls.begin(), calls.end(), "update_world"); };
  // The world steps at speed 1 from the message loop.
  play_until([&] { return steps() >= 3; }, 60000);
  EXPECT_GE(steps(), 3);

  const int x = view_client_width - 38 + 19;
  push_click(x, 19);  // the pause button
  play_until([] { return game_paused == 1; }, 60000);
  EXPECT_EQ(game_paused, 1);
  EXPECT_EQ(toolbar_mode, 1);
  EXPECT_EQ(is_control_pressed(100, 200), 0);
  calls.clear();
  play(300);
  EXPECT_EQ(steps(), 0);  // the world stands still
  SDL_Delay(600);         // not a double click
  push_click(x, 19);
  play_until([] { return game_paused == 0; }, 60000);
  EXPECT_EQ(game_paused, 0);
  EXPECT_EQ(toolbar_mode, 0);
  calls.clear();
  play_until([&] { return steps() >= 2; }, 60000);
  EXPECT_GE(steps(), 2);
}

// One stroke of a letter key as SDL reports it from a keyboard: the press,
// the text it types, the release.
void push_letter_stroke(SDL_Scancode scancode, SDL_Keycode sym, const char* text) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
  SDL_PushEvent(&t);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

// The window the player sees at the middle of window `id`'s place: the
// window itself or one of its controls.
bool shows_at_its_middle(int id) {
  const plat::Hwnd own = window_handle(id);
  if (own == nullptr || !plat::is_window_visible(own)) return false;
  plat::Rect r{};
  plat::get_window_rect(own, &r);
  for (plat::Hwnd h = plat::window_from_point(plat::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
       h != nullptr; h = plat::get_parent(h))
    if (h == own) return true;
  return false;
}

// Key O in a running level opens the orders over the paused, greyed world
// at its first stroke; a second stroke keeps them up.
TEST_F(RealWindow, KeyOShowsTheOrdersAtTheFirstStroke) {
  std::vector<std::string> calls;
  call_log = &calls;
  const auto steps = [&calls] { return std::count(calls.begin(), calls.end(), "update_world"); };
  play_until([&] { return steps() >= 2; }, 60000);
  ASSERT_EQ(game_paused, 0);

  push_letter_stroke(SDL_SCANCODE_O, SDLK_o, "o");
  play_until([] { return window_exists(orders_floating_window) != 0; }, 60000);
  play(300);  // whatever the stroke leaves behind has come through
  ASSERT_EQ(window_exists(orders_floating_window), 1);
  EXPECT_TRUE(shows_at_its_middle(orders_floating_window));
  EXPECT_EQ(game_paused, 1);
  EXPECT_EQ(view_live, 0);
  calls.clear();
  play(300);
  EXPECT_EQ(steps(), 0);  // the world stands still behind them

  SDL_Delay(600);  // not a double stroke
  push_letter_stroke(SDL_SCANCODE_O, SDLK_o, "o");
  play(300);
  ASSERT_EQ(window_exists(orders_floating_window), 1);
  EXPECT_TRUE(shows_at_its_middle(orders_floating_window));
  EXPECT_EQ(game_paused, 1);
}

}  // namespace
