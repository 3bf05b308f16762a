// The 256-colour program in the test's own process on the headless palette
// display, from a generated game folder: on its title screen, or on the
// game screen of a level named on its command line.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/message_loop.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "platform/surface.h"
#include "front_end_road.h"
#include "in_process_program.h"
#include "temp_folder.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "ui/game_screen.h"
#include "view/view_state.h"

class Pal8Program : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = std::make_unique<TempFolder>();
    ASSERT_TRUE(gen::write_fixed_files(game_->path()));
    ASSERT_TRUE(gen::write_graphics(game_->path()));
    ASSERT_TRUE(gen::write_world(game_->path()));
  }
  static void TearDownTestSuite() { game_.reset(); }
  void TearDown() override {
    call_log = nullptr;
    stop_in_process_program();
  }
  // The program started with this command line ("" for the title screen,
  // "N 0" for level N, played into by the front end's road unless `road` is
  // false: then on its leader choice).
  void start(const char* command_line, bool road = true) {
    plat::headless_reset(headless_config(1024, 768, plat::DisplayKind::palette));
    ASSERT_NO_FATAL_FAILURE(prepare_in_process_start(game_->path(), scratch_.path()));
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, command_line), 1);
    if (command_line[0] != 0 && road) {
      play_front_end_road();
      ASSERT_EQ(screen_mode, GAME_SCREEN);
    }
    call_log = &calls;
  }
  static void run_for(int ms) {
    int code = 0;
    for (int t = 0; t < ms; t += 10) {
      plat::headless_advance(10);
      message_loop_pass(&code);
    }
  }
  // The colour the main view's window shows at a client pixel (0xRRGGBB).
  static std::uint32_t shown(int x, int y) {
    const plat::Surface* s = plat::headless_window_image(main_view_window);
    std::uint32_t c = 0;
    if (s != nullptr) plat::display_row_to_rgb(*s, x, y, 1, &c);
    return c;
  }
  // The colour palette index i shows now.
  static std::uint32_t colour_of(int i) {
    const plat::PaletteEntry& e = plat::hardware_palette()[std::size_t(i)];
    return (std::uint32_t(e.red) << 16) | (std::uint32_t(e.green) << 8) | e.blue;
  }
  static std::uint64_t frames() { return plat::headless_presented_frames(); }
  // A floating window of the tests over the view, its surface one index.
  static bool test_window(int id, std::uint8_t fill, int w = 120, int h = 80) {
    if (window_exists(id)) close_floating_window(id, 1);
    if (!create_floating_window(id, "Test", 10 + 20 * id, 10 + 10 * id, w, h, 0, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, plat::STYLE_BORDER))
      return false;
    std::uint8_t* bits = window_bits8(id);
    if (bits == nullptr) return false;
    std::fill(bits, bits + std::size_t(surface_stride(id)) * std::size_t(surface_height(id)), fill);
    return true;
  }
  static std::uint8_t window_pixel(int id, int x, int y) {
    return window_bits8(id)[std::size_t(y) * std::size_t(surface_stride(id)) + std::size_t(x)];
  }
  static const std::string& game_path() { return game_->path(); }

  static std::unique_ptr<TempFolder> game_;
  TempFolder scratch_;
  std::vector<std::string> calls;
};

inline std::unique_ptr<TempFolder> Pal8Program::game_;
