// The game screen in the real window (SDL without a display): a level is
// played, the world steps from the program's own message loop, and SDL
// mouse events on the toolbar pause and resume the game.
#include <algorithm>

#include "app/control_state.h"
#include "level_window_fixture.h"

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

}  // namespace
