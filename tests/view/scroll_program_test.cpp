// The program on the generated 200 x 154 level, driven as a player drives
// it through the headless layer: the pointer held at the desktop's right
// edge, at the right of the view only, and a scroll key held; the pace in
// virtual time and idle passes, and shots of what is shown.
#include <gtest/gtest.h>

#include <string>

#include "app/folders.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "front_end_road.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "ui/game_screen.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_scrolling.h"
#include "world/map_planes.h"
#include "world/settings.h"

namespace {

int instance_marker = 0;

class ScrollProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gen::write_fixed_files(game.path()));
    ASSERT_TRUE(gen::write_graphics(game.path()));
    ASSERT_TRUE(gen::write_world(game.path()));
    plat::headless_reset();
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(scratch.path()));
    game_folder.clear();
    install_folder.clear();
    screen_mode = 0;
    game_speed = 1;
    quitting = 0;
    ASSERT_EQ(reg_create_key(registry_root_primary), 1);
    reg_set_root_key(registry_root_primary);
    ASSERT_EQ(reg_write_string(nullptr, "PATH", game.path().c_str()), 1);
    scroll_speed_step = 0;
    // No scroll under way and the pointer where a fresh process has it: an
    // earlier test's pointer at the edge would scroll this one's view.
    scroll_pointer_x = scroll_pointer_y = 0;
    scroll_direction = 0;
    edge_scroll_active = scroll_requested = key_scroll_active = 0;
    idle_scroll_count = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, "6 0"), 1);
    play_front_end_road();
    ASSERT_EQ(screen_mode, GAME_SCREEN);
    ASSERT_EQ(map_width, 200);
    run_passes(20);
  }
  void TearDown() override {
    if (plat::is_window(frame_window)) {
      quitting = 1;
      shutdown_application();
      plat::destroy_window(frame_window);
    }
    screen_mode = 0;
    scroll_speed_step = 0;
  }
  void run_passes(int n) {
    int code = 0;
    for (int i = 0; i < n; ++i) ASSERT_EQ(message_loop_pass(&code), 1);
  }
  // Passes until the view's column changes (or a limit); the virtual time
  // it took and the passes run.
  std::pair<std::uint32_t, int> until_scrolled(int limit) {
    const int start_x = scroll_x;
    const std::uint32_t t0 = plat::time_get_time();
    int code = 0, passes = 0;
    while (scroll_x == start_x && passes < limit) {
      if (plat::headless_script_done()) plat::headless_script_line("wait 30");
      message_loop_pass(&code);
      ++passes;
    }
    return {plat::time_get_time() - t0, passes};
  }
  bool shot(const std::string& name) {
    const std::string path = scratch / name;
    return plat::headless_shot(path) && scratch.read(name).size() > 1000;
  }

  TempFolder game, scratch;
};

TEST_F(ScrollProgram, PointerAtTheRightEdgeScrollsAfterAboutFourTenthsOfASecondThenEveryPass) {
  const int start_x = scroll_x;
  ASSERT_LT(start_x + view_cols + 20, map_width);
  EXPECT_TRUE(shot("before.png"));
  // Near the right edge of the view but far from the desktop's: no scroll.
  const plat::Rect desk = frame_client_rect;
  plat::headless_script_line("move " + std::to_string(desk.right - 40) + " 300");
  run_passes(40);
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(scroll_x, start_x);
  // At the desktop's right edge.
  plat::headless_script_line("move " + std::to_string(desk.right - 1) + " 300");
  const auto [ms, passes] = until_scrolled(400);
  EXPECT_EQ(scroll_direction, 12);
  EXPECT_EQ(scroll_x, start_x + 1);
  EXPECT_EQ(passes, 30);
  EXPECT_GE(ms, 330u);
  EXPECT_LE(ms, 480u);
  // From then on one cell a pass at speed step 0.
  int code = 0;
  for (int i = 0; i < 10; ++i) {
    if (plat::headless_script_done()) plat::headless_script_line("wait 30");
    message_loop_pass(&code);
  }
  EXPECT_EQ(scroll_x, start_x + 11);
  EXPECT_TRUE(shot("scrolling.png"));
  // Moving away stops it with the view drawn whole.
  plat::headless_script_line("move 400 300");
  run_passes(4);
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(animation_enabled, 1);
  EXPECT_TRUE(shot("after.png"));
}

TEST_F(ScrollProgram, SpeedStepTwelveMovesEveryThirteenthPass) {
  scroll_speed_step = 12;
  plat::headless_script_line("move " + std::to_string(frame_client_rect.right - 1) + " 300");
  until_scrolled(1000);
  const int x = scroll_x;
  int code = 0;
  for (int i = 0; i < 26; ++i) {
    if (plat::headless_script_done()) plat::headless_script_line("wait 30");
    message_loop_pass(&code);
  }
  EXPECT_EQ(scroll_x, x + 2);
}

TEST_F(ScrollProgram, AHeldArrowKeyScrollsAtOnceAndItsReleaseStops) {
  const int start_y = scroll_y;
  plat::headless_script_line("keydown DOWN");
  run_passes(3);
  EXPECT_EQ(key_scroll_active, 1);
  EXPECT_GE(scroll_y, start_y + 1);
  plat::headless_script_line("wait 300");
  run_passes(10);
  const int moved = scroll_y - start_y;
  EXPECT_GT(moved, 3);
  EXPECT_TRUE(shot("key.png"));
  plat::headless_script_line("keyup DOWN");
  run_passes(3);
  EXPECT_EQ(scroll_direction, 0);
  EXPECT_EQ(key_scroll_active, 0);
  EXPECT_EQ(animation_enabled, 1);
}

}  // namespace
