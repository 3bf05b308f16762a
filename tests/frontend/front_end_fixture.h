// The program on the headless desktop from a generated game folder, on the
// title screen (or, with a level on the command line, on its leader
// choice): tests click where a player clicks, in the main view's client
// coordinates, and the messages are dispatched as the program's loop does.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/control_state.h"
#include "app/control_table.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "gfx/surfaces.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "script_pump.h"
#include "in_process_program.h"
#include "temp_folder.h"
#include "tools/gen.h"
#include "ui/game_screen.h"
#include "view/view_state.h"

// The back buffer's pixels of a box of the main view.
inline std::vector<std::uint16_t> back_buffer_pixels(int x, int y, int w, int h) {
  std::vector<std::uint16_t> out;
  for (int r = y; r < y + h; ++r)
    for (int c = x; c < x + w; ++c)
      out.push_back(back_buffer[std::size_t(r) * std::size_t(surface_pitch) + std::size_t(c)]);
  return out;
}

class FrontEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_folder_ = std::make_unique<TempFolder>();
    ASSERT_TRUE(gen::write_fixed_files(game_folder_->path()));
    ASSERT_TRUE(gen::write_graphics(game_folder_->path()));
    ASSERT_TRUE(gen::write_world(game_folder_->path()));
  }
  static void TearDownTestSuite() { game_folder_.reset(); }

  void TearDown() override { stop_in_process_program(); }

  void start(const char* command_line) {
    plat::headless_reset();
    ASSERT_NO_FATAL_FAILURE(prepare_in_process_start(game_folder_->path(), scratch_.path()));
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, command_line), 1);
    pump();
  }

  // The messages waiting, dispatched until the script is played out and the
  // queue is empty.
  static void pump() { pump_script_messages(); }

  // A click at (x, y) of the 800 x 600 view, apart in time from the one
  // before so that two never make a double click.
  static void click(int x, int y) {
    plat::headless_advance(1000);
    plat::headless_script_line("click " + std::to_string(x + view_left) + " " + std::to_string(y + view_top));
    pump();
  }
  static void double_click(int x, int y) {
    plat::headless_advance(1000);
    const std::string at = std::to_string(x + view_left) + " " + std::to_string(y + view_top);
    plat::headless_script_line("click " + at);
    plat::headless_script_line("click " + at);
    pump();
  }
  // The answer the next message box gets.
  static void answer(const char* a) { plat::headless_script_line(std::string("answer ") + a); }

  static bool shown(int user_id) {
    const int slot = find_control(100, user_id);
    return slot != 0 && control_at(slot).hide_count <= 0;
  }
  static int controls_between(int first_id, int end_id) {
    int n = 0;
    for (int id = first_id; id < end_id; ++id) n += find_control(100, id) != 0 ? 1 : 0;
    return n;
  }

  // The 800 x 600 client of the main view on the default 1024 x 768 desktop.
  static constexpr int view_left = 112, view_top = 84;

  static std::unique_ptr<TempFolder> game_folder_;
  TempFolder scratch_;
};

inline std::unique_ptr<TempFolder> FrontEnd::game_folder_;
