// The program on the headless desktop from a generated game folder with the
// movies a test asks for, its sound captured: tests let the virtual clock
// run as a player waits, click where a player clicks (main view client
// coordinates), and read the screen, the movie's frames and the sound.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "app/control_state.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "frontend/intro.h"
#include "gfx/surfaces.h"
#include "platform/audio.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "in_process_program.h"
#include "temp_folder.h"
#include "sound/movies.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "tools/gen.h"
#include "tools/media/movies.h"
#include "tools/media/wave.h"
#include "ui/game_screen.h"
#include "view/view_state.h"
#include "world/settings.h"

class MovieProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game_ = std::make_unique<TempFolder>();
    store_ = std::make_unique<TempFolder>();
    ASSERT_TRUE(gen::write_fixed_files(game_->path()));
    ASSERT_TRUE(gen::write_graphics(game_->path()));
    ASSERT_TRUE(gen::write_world(game_->path()));
    ASSERT_TRUE(gen::write_sound(game_->path()));
  }
  static void TearDownTestSuite() {
    game_.reset();
    store_.reset();
  }

  void TearDown() override {
    stop_in_process_program();
    current_movie = 0;
    plat::fault_clear_all();
    plat::audio_close();
    std::error_code ec;
    std::filesystem::remove(game_->path() + "/settings.dat", ec);
  }

  // The game folder's avi folder holds the publisher's picture (when asked)
  // and these movies only (each written once, then copied).
  static void use_movies(std::initializer_list<const char*> names, bool publisher = true) {
    namespace fs = std::filesystem;
    const fs::path avi = fs::path(game_->path()) / "avi";
    for (const gen::game_movie& m : gen::game_movies()) fs::remove(avi / m.name);
    fs::remove(avi / "orvane.pcx");
    if (!fs::exists(fs::path(store_->path()) / "avi" / "orvane.pcx")) {
      ASSERT_TRUE(gen::write_intro_picture(store_->path()));
    }
    if (publisher) fs::copy_file(fs::path(store_->path()) / "avi" / "orvane.pcx", avi / "orvane.pcx");
    for (const char* n : names) {
      const fs::path stored = fs::path(store_->path()) / "avi" / n;
      if (!fs::exists(stored)) {
        ASSERT_TRUE(gen::write_movie(store_->path(), n)) << n;
      }
      fs::copy_file(stored, avi / n);
    }
  }
  // A file of the tests' own in the game folder.
  static void put(const std::string& rel, const std::vector<std::uint8_t>& bytes) { game_->write(rel, bytes); }
  // The options the start-up reads (settings.dat), written by the game's writer.
  static void write_settings() {
    ASSERT_TRUE(plat::set_current_folder(game_->path()));
    save_settings();
  }

  void start(const char* command_line = "", plat::DisplayKind display = plat::DisplayKind::high_colour) {
    plat::PlatformConfig cfg;
    cfg.backend = plat::Backend::headless;
    cfg.display = display;
    plat::headless_reset(cfg);
    start_ms_ = plat::tick_count();
    plat::headless_audio_capture(true);
    ASSERT_NO_FATAL_FAILURE(prepare_in_process_start(game_->path(), scratch_.path()));
    sound_started = 0;                     // as in a fresh process
    reg_write_dword(nullptr, "VALID", 1);  // not a first run: settings.dat holds
    static int instance_marker = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, command_line), 1);
  }

  // The messages waiting, dispatched until the script is played out and the
  // queue is empty.
  static void pump() {
    for (int n = 0; n < 1000000; ++n) {
      plat::Msg msg;
      if (!plat::peek_message(&msg, nullptr, 0, 0, plat::PEEK_REMOVE)) {
        if (plat::headless_script_done()) return;
        continue;
      }
      plat::translate_message(&msg);
      plat::dispatch_message(&msg);
    }
  }
  // The virtual clock runs for ms with the loop handling what comes.
  static void run_for(std::uint32_t ms) {
    plat::headless_script_line("wait " + std::to_string(ms));
    pump();
  }
  // Runs in 10 ms steps until the test holds (at most `limit` ms); false
  // when it never did.
  template <typename Until>
  static bool run_until(Until until, std::uint32_t limit = 10000) {
    for (std::uint32_t t = 0; t < limit; t += 10) {
      if (until()) return true;
      run_for(10);
    }
    return until();
  }
  static void click(int x, int y) {
    plat::headless_script_line("click " + std::to_string(x + view_left) + " " + std::to_string(y + view_top));
    pump();
  }
  static void key(const char* name) {
    plat::headless_script_line(std::string("key ") + name);
    pump();
  }
  // The volume of a sound group, 1 when the group is not defined.
  static std::int32_t sound_groups_volume(std::int32_t key) {
    std::lock_guard<std::recursive_mutex> guard(sound_lock);
    for (const sound_group& g : sound_groups)
      if (g.in_use != 0 && g.key == key) return g.volume;
    return 1;
  }
  static std::uint16_t view_pixel(int x, int y) {
    return back_buffer[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)];
  }
  // The 256-colour program's view.
  static std::uint8_t view_index(int x, int y) {
    return back_buffer8[std::size_t(y) * std::size_t(surface_pitch) + std::size_t(x)];
  }

  static constexpr int view_left = 112, view_top = 84;

  static std::unique_ptr<TempFolder> game_;
  static std::unique_ptr<TempFolder> store_;
  TempFolder scratch_;
  std::uint32_t start_ms_ = 0;  // the clock when the program started
};

inline std::unique_ptr<TempFolder> MovieProgram::game_;
inline std::unique_ptr<TempFolder> MovieProgram::store_;
