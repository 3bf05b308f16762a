// The main view's sizing rules, its handler set and the window utilities.
#include <gtest/gtest.h>

#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "app/popup_menu.h"
#include "app/registry_helper.h"
#include "app/startup.h"
#include "app/system_metrics.h"
#include "app/window_utils.h"
#include "gfx/blitters.h"
#include "gfx/colour_table.h"
#include "gfx/surfaces.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "startup_fixture.h"
#include "ui/game_screen.h"
#include "view/view_geometry.h"
#include "view/scroll_position.h"
#include "world/map_planes.h"

namespace {

// Its address serves as the instance handle for init_application; the value itself is not used
// here.
int instance_marker = 0;

// Gives each test its own game folder and registry file. The program is started by start() and not
// in SetUp, so a test can choose the desktop size, and it must call start() before touching any
// window.
class MainWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes the framework skip the test body, so no test runs without its
    // game folder.
    ASSERT_TRUE(generate_game_folder(game.path()));
    ::setenv("KSN_REGISTRY", (scratch / "registry.txt").c_str(), 1);
  }
  // The order matters: the headless layer is renewed first, then the registry and the current
  // folder are set, and only then does init_application run on top of them. A failed assertion
  // leaves this function but not the calling test.
  void start(int w = 1024, int h = 768) {
    fresh_headless_layer(headless_config(w, h));
    plat::registry_use_memory();
    ASSERT_TRUE(plat::set_current_folder(game.path()));
    screen_mode = 0;
    ASSERT_EQ(init_application(&instance_marker, nullptr, plat::SHOW_NORMAL, ""), 1);
    // Read after init_application has run, as the expected outer sizes below are built from these
    // widths.
    border_w = system_metrics[plat::SM_CXBORDER];
    border_h = system_metrics[plat::SM_CYBORDER];
  }
  TempFolder game, scratch;
  int border_w = 0, border_h = 0;
};

// Widths go in steps of 25 from a minimum of 638: 662 falls back to 638, 663 is 638 + 25 and
// stays, and 700 is cut to 638 + 2 x 25 = 688. The border is added after the cut, so it takes no
// part in the rounding.
TEST_F(MainWindows, GameScreenSizingCutsToWholeCells) {
  start();
  screen_mode = GAME_SCREEN;
  map_height = 0;  // no map: no height cap
  struct Case {
    int proposed, client;
  } cases[] = {{700, 688}, {638, 638}, {662, 638}, {663, 663}, {500, 638}, {0, 638}};
  for (const Case& c : cases) {
    // Entering the game screen gives the view a sizing frame: its border.
    const bool sizing = (std::uint32_t(plat::get_window_long(main_view_window, plat::WL_STYLE)) &
                         plat::STYLE_THICKFRAME) != 0;
    // Looked up again for each case, before the call, because the frame style can change between
    // the first request and the later ones.
    const int border = sizing ? system_metrics[plat::SM_CXFRAME] : border_w;
    plat::WindowPos pos;
    pos.cx = c.proposed;
    pos.cy = 600;
    main_view_sizing(&pos);
    EXPECT_EQ(pos.cx, c.client + 2 * border) << c.proposed;
    EXPECT_EQ(pos.x, 0);
    EXPECT_EQ(pos.y, 0);
    EXPECT_NE(pos.flags & plat::SWP_NOZORDER, 0u);
  }
  EXPECT_EQ(game_area_height, 534);  // a desktop wider than 800
}

TEST_F(MainWindows, SmallMapCapsTheHeight) {
  start();
  screen_mode = GAME_SCREEN;
  map_height = 20;
  view_rows = 30;
  plat::WindowPos pos;
  pos.cx = 700;
  pos.cy = 700;
  main_view_sizing(&pos);
  // The 20 map rows of 25 pixels, less 16, allow 484 pixels of client height, so the request for
  // 700 is cut although the view itself is set to 30 rows.
  EXPECT_EQ(pos.cy, 20 * 25 - 16 + 2 * border_h);
  // The map height is a global that outlives the test, so it is put back to no map.
  map_height = 0;
}

TEST_F(MainWindows, RequestsThatKeepPositionAnswerAtOnceUnlessForced) {
  start();
  screen_mode = GAME_SCREEN;
  map_height = 0;
  // Each flag is enough alone: the call answers 1 and leaves the width at 700, where a full pass
  // would have cut it to 688.
  for (std::uint32_t flag : {plat::SWP_NOSIZE, plat::SWP_NOMOVE, plat::SWP_NOACTIVATE}) {
    plat::WindowPos pos;
    pos.cx = 700;
    pos.flags = flag;
    EXPECT_EQ(main_view_sizing(&pos), 1);
    EXPECT_EQ(pos.cx, 700);
  }
  // The force flag lets one request through in spite of SWP_NOMOVE and is used up by it, as the
  // last check shows.
  force_next_sizing = 1;
  plat::WindowPos pos;
  pos.cx = 700;
  pos.cy = 600;
  pos.flags = plat::SWP_NOMOVE;
  main_view_sizing(&pos);
  EXPECT_EQ(pos.cx, 688 + 2 * border_w);
  EXPECT_EQ(force_next_sizing, 0);
}

// The size of the section selected into a buffer's DC.
plat::BitmapDesc selected_section(plat::Hdc dc, plat::Hbitmap dc_own_bitmap) {
  plat::BitmapDesc d;
  // Selecting an object returns the one it replaces, which is the way to learn what the DC holds.
  // The section goes straight back in, so the DC is left as it was found.
  plat::Hgdiobj current = plat::select_object(dc, dc_own_bitmap);
  plat::select_object(dc, current);
  plat::get_bitmap(current, &d);
  return d;
}

// The recorded buffer size is always the size of the real buffers, also when
// a re-creation fails, so a draw inside the recorded size stays inside them.
TEST_F(MainWindows, BufferSizeFollowsTheRealBuffersThroughSizing) {
  start(800, 600);
  map_height = 0;
  // Sends a bare size request for the given screen and hands back the answer, which is 0 when the
  // buffers could not be made again.
  auto size_to = [&](int screen, int cx, int cy) {
    screen_mode = std::uint8_t(screen);
    plat::WindowPos pos;
    pos.cx = cx;
    pos.cy = cy;
    return main_view_sizing(&pos);
  };
  // Compares the recorded pitch, rows and pixel count with both real bitmaps, and the two buffer
  // pointers with the memory the bitmaps own.
  auto expect_real = [&](int pitch, int rows) {
    const plat::BitmapDesc back = selected_section(back_buffer_dc, old_back_bitmap);
    const plat::BitmapDesc save = selected_section(save_buffer_dc, old_save_bitmap);
    EXPECT_EQ(surface_pitch, pitch);
    EXPECT_EQ(buffer_height, rows);
    EXPECT_EQ(buffer_pixels, pitch * rows);
    EXPECT_EQ(back.width, pitch);
    EXPECT_EQ(back.height, rows);
    EXPECT_EQ(save.width, pitch);
    EXPECT_EQ(save.height, rows);
    EXPECT_EQ(back.bits, back_buffer);
    EXPECT_EQ(save.bits, save_buffer);
  };
  // The game screen: the client rounded down to 8 plus 8.
  struct Case {
    // 638 rounds down to 632 and becomes 640, 459 becomes 456 + 8 = 464, and 813 becomes 808 + 8 =
    // 816. The widths are whole steps of 25 from 638, so the cell rule does not change them first.
    int cx, cy, pitch, rows;
  } cases[] = {{638, 459, 640, 464}, {688, 509, 696, 512}, {813, 459, 816, 464}};
  for (const Case& c : cases) {
    size_to(GAME_SCREEN, c.cx, c.cy);
    expect_real(c.pitch, c.rows);
  }
  // Returns to the smallest pair, so the larger size asked for next needs new buffers and meets
  // the failure.
  size_to(GAME_SCREEN, 638, 459);
  expect_real(640, 464);

  // Back to the title screen with one failed section: the small pair stays,
  // with its own size, and the failure is reported.
  plat::headless_clear_box_log();
  plat::fault_set(plat::Fault::create_dib_section, 1, 1);
  EXPECT_EQ(size_to(0, 800, 600), 0);
  // Cleared at once, so that the later request can succeed.
  plat::fault_clear_all();
  expect_real(640, 464);
  ASSERT_EQ(plat::headless_box_log().size(), 1u);
  EXPECT_EQ(plat::headless_box_log()[0].text, "CreateTDDIB resize_back_buffers");
  // The client size moves on to 800 x 600 although the buffers stay at 640 x 464. Drawing must
  // therefore be limited by the recorded buffer size and not by the client.
  EXPECT_EQ(view_client_width, 800);
  EXPECT_EQ(view_client_height, 600);
  // A draw inside the client lands in the real buffer.
  for (int i = 0; i < 256; ++i) colour_table[std::size_t(i)] = std::uint16_t(0x100 + i);
  const std::vector<std::uint8_t> strip(200 * 2, 7);
  blit_frame8(100, 0, 0, 371, 200, 2, strip.data());
  // The last pixel of the strip's second row, 371 + 1. The index uses the kept pitch of 640; a
  // blit stepping by the new client width would put it elsewhere.
  EXPECT_EQ(back_buffer[372 * 640 + 199], 0x107);
  // The popup limits follow the real buffers too, 592 and 420, and not the 800 x 600 client.
  EXPECT_EQ(popup_bounds_right, 640 - 48);
  EXPECT_EQ(popup_bounds_bottom, 464 - 44);

  // The next request tries again and gets the title screen's 800 x 600.
  size_to(0, 800, 600);
  expect_real(800, 600);
  EXPECT_EQ(applied_client_width, 800);
  EXPECT_EQ(applied_client_height, 600);
}

int timer_calls = 0;
void count_timer() { ++timer_calls; }

TEST_F(MainWindows, InterfaceTimerRunsTheScreenHandlerByScreenAndSpeed) {
  start();
  install_main_view_handlers(nullptr, nullptr, nullptr, count_timer, nullptr);
  struct Case {
    int screen, speed, animation, calls;
  } cases[] = {{0, 1, 1, 1}, {GAME_SCREEN, 1, 1, 0}, {GAME_SCREEN, 2, 1, 1}, {0, 1, 0, 0}};
  for (const Case& c : cases) {
    screen_mode = std::uint8_t(c.screen);
    game_speed = c.speed;
    animation_enabled = c.animation;
    timer_calls = 0;
    interface_timer_tick();
    EXPECT_EQ(timer_calls, c.calls) << c.screen << " " << c.speed << " " << c.animation;
  }
  // Restores the settings under which the first case did fire, so that the silence below comes
  // from stop_timer_handler alone.
  screen_mode = 0;
  animation_enabled = 1;
  stop_timer_handler();
  timer_calls = 0;
  interface_timer_tick();
  EXPECT_EQ(timer_calls, 0);
  EXPECT_EQ(main_view_handlers.timer, &count_timer);  // the screen's own set is kept
}

TEST_F(MainWindows, CentreWindowOnAllowsNegativeOffsets) {
  start();
  plat::Rect frame{};
  plat::get_window_rect(frame_window, &frame);
  // Making the view larger than the frame forces negative offsets: half of -100 is -50, and half
  // of -51 is -25.5. Plain integer division would cut that to -25, one pixel off the expected -26.
  plat::move_window(main_view_window, 0, 0, frame.width() + 100, frame.height() + 51, false);
  centre_window_on(main_view_window, frame_window);
  plat::Rect r{};
  plat::get_window_rect(main_view_window, &r);
  EXPECT_EQ(r.left, frame.left - 50);
  EXPECT_EQ(r.top, frame.top - 26);  // -25.5 rounded down
}

TEST_F(MainWindows, DisablingAMissingSizingFrameChangesNothing) {
  start();
  const long style = plat::get_window_long(main_view_window, plat::WL_STYLE);
  plat::Rect before{};
  plat::get_window_rect(main_view_window, &before);
  // The view has no sizing frame after start(), so neither the style nor the outer size may move.
  disable_sizing_frame(main_view_window);
  plat::Rect after{};
  plat::get_window_rect(main_view_window, &after);
  EXPECT_EQ(plat::get_window_long(main_view_window, plat::WL_STYLE), style);
  EXPECT_EQ(after.width(), before.width());
  EXPECT_EQ(after.height(), before.height());
}

TEST_F(MainWindows, SizeFrameForGameOnAn800By600Desktop) {
  start(800, 600);
  // Placed away from the corner first, so that the move to the client window's origin can be seen.
  plat::move_window(main_view_window, 40, 30, 802, 602, false);
  size_frame_for_game(main_view_window, frame_window);
  plat::Rect r{}, client{};
  plat::get_window_rect(main_view_window, &r);
  plat::get_window_rect(mdi_client_window, &client);
  EXPECT_EQ(r.left, client.left);
  EXPECT_EQ(r.top, client.top);
  EXPECT_EQ(game_area_width, 800);
  EXPECT_EQ(game_area_height, 600);
}

TEST_F(MainWindows, TileNumberDisplayNamesTheTileUnderThePointer) {
  start();
  // The planes must exist before a tile is written, and the width, height and cell count set next
  // must agree with each other.
  alloc_map_planes(0);
  map_width = 100;
  map_height = 100;
  map_cell_count = 100 * 100;
  scroll_x = 3;
  scroll_y = 2;
  view_zoom = 25;
  // At 25 pixels a cell, 60 / 25 gives column 2 and 110 / 25 gives row 4. Adding the scroll
  // position makes map cell (5, 6), index 6 x 100 + 5 = 605.
  tile_plane[std::size_t((2 + 4) * 100 + 3 + 2)] = 777;  // pointer at (60, 110): cell (2, 4) of the view
  tile_number_display = 1;
  plat::send_message(main_view_window, plat::MSG_MOUSEMOVE, 0, plat::make_lparam(60, 110));
  EXPECT_STREQ(text_buffer, "Tile number = 777");
  EXPECT_EQ(mouse_x, 60);
  EXPECT_EQ(mouse_y, 110);
  // Both are globals, so the display is switched off and the map removed for the tests that
  // follow.
  tile_number_display = 0;
  map_height = 0;
}

}  // namespace
