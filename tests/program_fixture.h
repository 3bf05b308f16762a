// The program itself on the headless desktop, started with level 3 (a night
// level) for the British side from a generated game folder, on the game
// screen: tests drive its tick and its controls as the window layer does.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "front_end_road.h"
#include "in_process_program.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/view_state.h"

class GameProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_folder_ = std::make_unique<TempFolder>();
    ASSERT_TRUE(gen::write_fixed_files(game_folder_->path()));
    ASSERT_TRUE(gen::write_graphics(game_folder_->path()));
    ASSERT_TRUE(gen::write_world(game_folder_->path()));
  }
  static void TearDownTestSuite() { game_folder_.reset(); }

  void SetUp() override { start("3 0"); }
  void TearDown() override {
    call_log = nullptr;
    call_hook = nullptr;
    stop_in_process_program();
  }

  void start(const char* command_line) {
    plat::headless_reset();
    ASSERT_NO_FATAL_FAILURE(prepare_in_process_start(game_folder_->path(), scratch_.path()));
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, command_line), 1);
    // The leader, the briefing and the party come first, as a player takes them.
    play_front_end_road();
    ASSERT_EQ(screen_mode, GAME_SCREEN);
  }

  // Runs the message loop for ms of virtual time.
  static void run_for(int ms) {
    int code = 0;
    for (int t = 0; t < ms; t += 10) {
      plat::headless_advance(10);
      message_loop_pass(&code);
    }
  }

  static std::unique_ptr<TempFolder> game_folder_;
  TempFolder scratch_;
  std::vector<std::string> calls;
};

inline std::unique_ptr<TempFolder> GameProgram::game_folder_;
