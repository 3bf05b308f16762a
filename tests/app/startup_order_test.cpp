// Where the order of the work is what matters: activation and the memory
// blocks, the shutdown order, the 30 ms work, and F1.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/control_input.h"
#include "app/error_boxes.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "app/startup.h"
#include "gfx/palette.h"
#include "gfx/surfaces.h"
#include "net/network.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/global_memory.h"
#include "platform/help.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "startup_fixture.h"
#include "ui/formation_block.h"
#include "ui/game_screen.h"
#include "world/map_planes.h"

namespace {

int instance_marker = 0;

class Order : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(generate_game_folder(game.path()));
    ::setenv("KSN_REGISTRY", (scratch / "registry.txt").c_str(), 1);
    fresh_headless_layer(headless_config());
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    quitting = 0;
    // No map planes, as in a fresh process: an earlier test's planes keep
    // their locks, and each allocation adds one that shutdown does not take.
    unlock_map_planes();
    free_map_planes();
  }
  void TearDown() override {
    plat::fault_clear_all();
    plat::set_global_move_debug(false);
    message_box_call = &plat::message_box;
  }
  void start() { ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1); }
  TempFolder game, scratch;
};

// Deactivation unlocks the six blocks and the map planes; activation locks
// them again and publishes their new addresses, with their contents.
TEST_F(Order, ActivationRelocksTheBlocksAtNewAddresses) {
  plat::set_global_move_debug(true);
  start();
  alloc_map_planes(0);
  std::strcpy(text_buffer, "texte");
  font16_glyphs[100] = 77;
  tile_plane[5] = 1234;
  const void* before[] = {text_buffer, caption_buffer, font16_glyphs, red16_glyphs, calig_glyphs, stfont16_glyphs};
  const std::uint16_t* tiles_before = tile_plane;

  plat::headless_set_active(false);
  EXPECT_EQ(app_active, 0);
  for (plat::Hglobal h : global_memory_blocks) EXPECT_EQ(plat::global_lock_count(h), 0);
  EXPECT_EQ(tile_plane, nullptr);

  plat::headless_set_active(true);
  EXPECT_NE(app_active, 0);
  const void* after[] = {text_buffer, caption_buffer, font16_glyphs, red16_glyphs, calig_glyphs, stfont16_glyphs};
  for (std::size_t i = 0; i < memory_block_count; ++i) {
    EXPECT_EQ(plat::global_lock_count(global_memory_blocks[i]), 1) << i;
    ASSERT_NE(after[i], nullptr) << i;
    EXPECT_NE(after[i], before[i]) << i;  // the block moved and its new address is the one published
    EXPECT_EQ(after[i], plat::global_lock(global_memory_blocks[i])) << i;
    plat::global_unlock(global_memory_blocks[i]);
  }
  EXPECT_STREQ(text_buffer, "texte");
  EXPECT_EQ(font16_glyphs[100], 77);
  ASSERT_NE(tile_plane, nullptr);
  EXPECT_NE(tile_plane, tiles_before);
  EXPECT_EQ(tile_plane[5], 1234);
}

// What shutdown has released when each of its reporting steps reports: the
// windows go before the buffers, the buffers before the bitmap copies, and
// the palette, memory blocks, map planes and formation block before the
// view's device context; the network goes last.
struct Snapshot {
  std::string text;
  bool window1, window0, back_dc, palette, blocks, planes, formation, view_dc, network;
};
std::vector<Snapshot> snapshots;

int snapshot_box(plat::Hwnd, const std::string& text, const std::string&, std::uint32_t) {
  snapshots.push_back({text, window_handle(1) != nullptr && floating_windows[1].front.dc != nullptr,
                       floating_windows[0].front.dc != nullptr, back_buffer_dc != nullptr, game_palette != nullptr,
                       global_memory_blocks[0] != nullptr, tile_plane != nullptr, formation_block != nullptr,
                       window_dc != nullptr, receive_polling != 0});
  return plat::ID_OK;
}

TEST_F(Order, ShutdownReleasesInItsOrder) {
  start();
  alloc_map_planes(0);
  ASSERT_EQ(create_floating_window(1, "un", 10, 10, 100, 80, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   0),
            1);
  ASSERT_EQ(copy_bitmap_area(100, 10, 0, 0, 8, 8), 1);
  formation_block = plat::global_alloc(16);
  receive_polling = 1;
  snapshots.clear();
  message_box_call = &snapshot_box;
  // Each failed release is reported; the DeleteDC of the back buffers is not.
  plat::fault_set(plat::Fault::delete_dc, 0, -1);
  plat::fault_set(plat::Fault::release_dc, 0, -1);
  shutdown_application();
  plat::fault_clear_all();
  message_box_call = &plat::message_box;

  const std::string dc_released = res::find_string(20353);
  const std::vector<std::string> expected = {"DeleteDC remove_floating_windows",  // window 1
                                             "DeleteDC remove_floating_windows",  // then window 0
                                             "free_bitmap_copy DeleteDC", dc_released};
  std::vector<std::string> seen;
  for (const Snapshot& s : snapshots) seen.push_back(s.text);
  ASSERT_EQ(seen, expected);
  const Snapshot& w1 = snapshots[0];
  EXPECT_TRUE(w1.window0 && w1.back_dc && w1.palette && w1.blocks && w1.planes && w1.formation && w1.view_dc &&
              w1.network);
  const Snapshot& copies = snapshots[2];
  EXPECT_FALSE(copies.back_dc);
  EXPECT_TRUE(copies.palette && copies.blocks && copies.planes && copies.formation && copies.view_dc);
  const Snapshot& view = snapshots[3];
  EXPECT_FALSE(view.palette || view.blocks || view.planes || view.formation);
  EXPECT_TRUE(view.view_dc && view.network);
  EXPECT_EQ(receive_polling, 0);  // the network went after the view's context
  EXPECT_EQ(window_dc, nullptr);
}

// The 30 ms work: the screen's timer handler, then the floating windows'
// handlers, then the hover step.
std::vector<std::string> timer_calls;
void screen_timer() { timer_calls.push_back(hover_pending ? "screen" : "screen after hover"); }
void window_timer() { timer_calls.push_back(hover_pending ? "window" : "window after hover"); }

TEST_F(Order, IntervalWorkRunsInItsOrder) {
  start();
  ASSERT_EQ(create_floating_window(1, "un", 10, 10, 100, 80, 0, nullptr, nullptr, nullptr, window_timer, nullptr,
                                   nullptr, 0),
            1);
  install_main_view_handlers(nullptr, nullptr, nullptr, screen_timer, nullptr);
  screen_mode = 0;
  animation_enabled = 1;
  hover_pending = 1;
  timer_calls.clear();
  plat::send_message(main_view_window, plat::MSG_TIMER, 1, 0);
  EXPECT_EQ(timer_calls, (std::vector<std::string>{"screen", "window"}));
  EXPECT_EQ(hover_pending, 0);
}

// F1 released on the main view asks for the help file of the game folder;
// other keys do not.
TEST_F(Order, F1AsksForTheHelpFile) {
  start();
  const int before = plat::help_request_count();
  plat::send_message(main_view_window, plat::MSG_KEYUP, plat::VK_F1 + 1, 0);
  EXPECT_EQ(plat::help_request_count(), before);
  plat::send_message(main_view_window, plat::MSG_KEYUP, plat::VK_F1, 0);
  EXPECT_EQ(plat::help_request_count(), before + 1);
  EXPECT_EQ(plat::last_help_file(), game_folder + "\\KSN.hlp");
}

}  // namespace
