/*
 * Checks the path of pixels between the save buffer, the back buffer and the screen, or between
 * the two surfaces of a floating window. A test usually writes pixels straight into one surface,
 * makes the call, then reads the next surface and a few pixels just outside the rectangle.
 * Surfaces are addressed by number: 100 means the main buffers and small numbers mean floating
 * windows. Buffers, sizes, scroll position and window records are globals shared by the tests, so
 * each group sets what it needs, and several put values back for those that follow.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/main_windows.h"
#include "gfx/blitters.h"
#include "gfx_fixture.h"
#include "platform/faults.h"
#include "platform/gdi.h"
#include "box_recorder.h"

namespace {

class Surfaces : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::fault_clear_all();
    window_dc = screen.dc;
    view_client_width = 800;
    view_client_height = 600;
    surface_pitch = 800;
    buffer_height = 600;
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the buffers
    // without checking them again.
    ASSERT_NE(create_back_buffer_dcs(), nullptr);
    ASSERT_EQ(create_back_buffers(), 1);
  }
  void TearDown() override {
    // TearDown runs even when a test stops at a failed assertion, so a fault that is still armed
    // is cleared here before the clean-up calls.
    plat::fault_clear_all();
    free_all_bitmap_copies();
    // The buffers are released while their device contexts still exist. The pointers are set to
    // null afterwards so that a deleted context is not picked up later.
    release_back_buffers();
    plat::delete_dc(back_buffer_dc);
    plat::delete_dc(save_buffer_dc);
    back_buffer_dc = save_buffer_dc = nullptr;
    window_dc = nullptr;
    // A resizing test leaves other sizes in these globals, and tests outside this fixture read
    // them too.
    surface_pitch = 800;
    buffer_height = 600;
    buffer_pixels = 480000;
    view_client_width = 800;
    view_client_height = 600;
  }
  // Uses the current pitch, so it stays right after a resize.
  std::uint16_t back(int x, int y) const { return back_buffer[y * surface_pitch + x]; }
  ScreenStandIn screen{1024, 768};
  BoxRecorder boxes;
};

TEST_F(Surfaces, BuffersStartBlackAtEightHundredBySixHundred) {
  EXPECT_EQ(surface_pitch, 800);
  EXPECT_EQ(buffer_height, 600);
  EXPECT_EQ(buffer_pixels, 480000);
  ASSERT_NE(back_buffer, nullptr);
  ASSERT_NE(save_buffer, nullptr);
  EXPECT_EQ(draw_target, back_buffer);
  EXPECT_EQ(back(799, 599), 0);
  EXPECT_EQ(save_buffer[480000 - 1], 0);
}

TEST_F(Surfaces, ResizeMakesAPairOfTheGivenSize) {
  view_client_width = 1000;
  view_client_height = 700;
  // The buffers may be larger than the client area: here 1008 x 704 for a client of 1000 x 700.
  ASSERT_EQ(resize_back_buffers(1008, 704), 1);
  EXPECT_EQ(surface_pitch, 1008);
  EXPECT_EQ(buffer_height, 704);
  EXPECT_EQ(buffer_pixels, 1008 * 704);
  EXPECT_EQ(draw_target, back_buffer);
  // The new pair is drawn into and presented.
  back_buffer[1008 + 5] = 0x7C00;
  // Index 1008 + 5 is pixel (5, 1) only if the new pitch is used; with a pitch of 800 it would be
  // (213, 1).
  present_rect(100, 0, 0, 10, 2);
  EXPECT_EQ(screen.at(5, 1), 0x7C00);
  EXPECT_EQ(back(999, 699), 0);  // cleared black
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Surfaces, FailedRecreationKeepsAWorkingPair) {
  std::uint16_t* old_back = back_buffer;
  std::uint16_t* old_save = save_buffer;
  view_client_width = 1000;
  view_client_height = 700;
  // skip is the number of calls let through before one fails. With create_dib_section, 0 fails the
  // first creation and 1 the second, when one new bitmap already exists; the old pair must survive
  // both.
  struct Case {
    plat::Fault fault;
    int skip;
    const char* report;
  } cases[] = {{plat::Fault::create_dib_section, 0, "CreateTDDIB resize_back_buffers"},
               {plat::Fault::create_dib_section, 1, "CreateTDDIB resize_back_buffers"},
               {plat::Fault::select_object, 1, "SelectObject resize_back_buffers"}};
  for (const Case& c : cases) {
    // Emptied for each case, so that a single entry proves one report for this failure.
    boxes.shown().clear();
    plat::fault_set(c.fault, c.skip, 1);
    EXPECT_EQ(resize_back_buffers(1008, 704), 0);
    plat::fault_clear_all();
    // Pointers and sizes must stay together: the old buffers with the new pitch would be addressed
    // past their end.
    EXPECT_EQ(back_buffer, old_back);
    EXPECT_EQ(save_buffer, old_save);
    EXPECT_EQ(surface_pitch, 800);
    EXPECT_EQ(buffer_height, 600);
    EXPECT_EQ(buffer_pixels, 480000);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, c.report);
  }
  // Still drawn into and presented, bounded by the buffer not the larger client.
  set_test_colours();
  std::vector<std::uint8_t> frame(16 * 16, 3);
  // Columns 790 to 805 fit the 1000-wide client but pass the 800-wide buffer. The next frame ends
  // exactly at 800 and 600, and its colour index 3 is stored as 0x103.
  blit_frame8(100, 0, 790, 10, 16, 16, frame.data());  // inside the client, beyond the buffer
  blit_frame8(100, 0, 784, 584, 16, 16, frame.data());
  EXPECT_EQ(back(799, 599), 0x103);
  present_rect(100, 0, 0, 1000, 700);
  EXPECT_EQ(screen.at(799, 599), 0x103);
  EXPECT_EQ(screen.at(800, 10), 0x5555);
  EXPECT_EQ(screen.at(10, 600), 0x5555);
}

TEST_F(Surfaces, BitmapCopyRoundTrips) {
  // y * 100 + x differs for each pixel here because x stays below 30, so a shifted copy cannot
  // pass.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) back_buffer[y * 800 + x] = std::uint16_t(y * 100 + x);
  ASSERT_EQ(copy_bitmap_area(100, 6, 3, 4, 13, 7), 1);
  EXPECT_EQ(copy_bitmap_area(100, 6, 0, 0, 5, 5), 0);  // slot in use: the copy stays
  // Cleared after the copy was taken, so what appears below can only come from the copy.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) back_buffer[y * 800 + x] = 0;
  ASSERT_EQ(draw_bitmap_copy(100, 6, 3, 4, 13, 7, 0, 0), 1);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) {
      // Thirteen columns from 3 and seven rows from 4, with the far sides exclusive.
      const bool in = x >= 3 && x < 16 && y >= 4 && y < 11;
      ASSERT_EQ(back(x, y), in ? std::uint16_t(y * 100 + x) : 0) << x << "," << y;
    }
  EXPECT_EQ(free_bitmap_copy(6), 1);
  EXPECT_EQ(free_bitmap_copy(6), 0);
  EXPECT_EQ(draw_bitmap_copy(100, 6, 0, 0, 1, 1, 0, 0), 0);
  // A copy partly outside the surface, drawn back partly outside: cut, no overrun.
  ASSERT_EQ(copy_bitmap_area(100, 7, 795, 595, 13, 7), 1);
  EXPECT_EQ(draw_bitmap_copy(100, 7, -5, -3, 13, 7, 0, 0), 1);
  EXPECT_TRUE(BoxRecorder::shown().empty());
}

TEST_F(Surfaces, BitmapCopyFailuresAreReported) {
  plat::fault_set(plat::Fault::create_dib_section, 0, 1);
  EXPECT_EQ(copy_bitmap_area(100, 8, 0, 0, 10, 10), 0);
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(BoxRecorder::shown()[0].text, "CreateTDDIB copy_bitmap_area");
  // The same slot is tried again after each failure. A failed copy must not hold it, or the last
  // call would be refused as already in use.
  plat::fault_set(plat::Fault::create_compatible_dc, 0, 1);
  EXPECT_EQ(copy_bitmap_area(100, 8, 0, 0, 10, 10), 0);
  EXPECT_EQ(BoxRecorder::shown().back().text, "CreateCompatibleDC copy_bitmap_area");
  EXPECT_EQ(copy_bitmap_area(100, 8, 0, 0, 10, 10), 1);  // the slot was left free
}

TEST_F(Surfaces, RestoreRectIsWholeOrNothing) {
  for (int i = 0; i < 480000; ++i) save_buffer[i] = 0x0F0F;
  // Each of these crosses one border: 790 + 20 is past 800, -1 is left of 0, and 598 + 5 is past
  // 600. A rectangle that does not fit is ignored, not cut.
  restore_rect(100, 790, 10, 20, 5, 0);  // crosses the client's right edge
  restore_rect(100, -1, 10, 5, 5, 0);
  restore_rect(100, 10, 598, 5, 5, 0);
  for (int i = 0; i < 480000; ++i) ASSERT_EQ(back_buffer[i], 0) << i;
  // 780 + 20 is exactly 800, so this one fits. The last argument of 1 also presents the rectangle,
  // rows 10 to 14.
  restore_rect(100, 780, 10, 20, 5, 1);
  EXPECT_EQ(back(780, 10), 0x0F0F);
  EXPECT_EQ(back(799, 14), 0x0F0F);
  EXPECT_EQ(back(779, 10), 0);
  EXPECT_EQ(screen.at(799, 14), 0x0F0F);  // presented
  EXPECT_EQ(screen.at(799, 15), 0x5555);  // only the rectangle
}

TEST_F(Surfaces, SurfaceNumbers) {
  set_test_colours();
  std::vector<std::uint8_t> frame(4, 2);
  // Number 103 depends on the call: a blit to it leaves the back buffer black, while presenting it
  // shows the back buffer.
  blit_frame8(103, 0, 0, 0, 2, 2, frame.data());
  save_surface(103);
  EXPECT_EQ(back(0, 0), 0);
  back_buffer[0] = 0x1234;
  present_rect(103, 0, 0, 1, 1);  // 103 presents the back buffer
  EXPECT_EQ(screen.at(0, 0), 0x1234);
  save_surface(100);
  EXPECT_EQ(save_buffer[0], 0x1234);
  present_rect(55, 0, 0, 10, 10);  // no such surface: nothing
  present_surface(100);
  EXPECT_EQ(screen.at(0, 0), 0x1234);
}

TEST(SaveCopies, WindowRowsAndTheCaptionOffset) {
  FakeView view;
  FakeWindow win(10, 40, 60, 0);
  for (std::size_t i = 0; i < win.front.size(); ++i) win.front[i] = std::uint16_t(i);
  win.save.assign(win.save.size(), 0);
  // Saved at a raw save row, restored from the caption-offset row.
  copy_rect_to_save(10, 5, 5, 3, 2, 5, 5);
  EXPECT_EQ(win.save[5 * 40 + 5], win.front[(5 + 18) * 40 + 5]);
  EXPECT_EQ(win.save[23 * 40 + 5], 0);
  copy_rect_from_save(10, 0, 0, 3, 2, 5, 5);
  // This pixel held 720 before, so the 0 shows that it was read from the cleared save row 23.
  EXPECT_EQ(win.front[18 * 40 + 0], 0);  // read from save row 23
  save_surface(10);
  EXPECT_EQ(win.save, win.front);
  win.front.assign(win.front.size(), 9);
  restore_rect(10, 0, 0, 40, 43, 0);  // 18 + 43 > 60: ignored
  EXPECT_EQ(win.front[18 * 40], 9);
  // 18 + 42 is exactly 60, the window's height, so this is the tallest rectangle that is accepted.
  restore_rect(10, 0, 0, 40, 42, 0);
  EXPECT_EQ(win.front[18 * 40], win.save[18 * 40]);
  EXPECT_EQ(win.front[0], 9);  // the caption stays
  // Copies reaching outside a surface are refused whole.
  copy_rect_to_save(10, 38, 0, 3, 1, 0, 0);
  copy_rect_rows(save_buffer, back_buffer, 799, 0, 2, 1);
  EXPECT_EQ(view.at(799, 0), 0x1234);
}

// Rows short enough to go in 16-byte chunks and longer ones: every pixel of the
// rectangle comes from the same place of the source, none around it moves.
TEST(SaveCopies, RectanglesOfEveryWidthCopyExactly) {
  // Eight pixels fill one 16-byte chunk, so the widths lie below, on and above multiples of eight,
  // and 63, 64 and 65 do the same for longer rows.
  for (int w : {1, 7, 8, 9, 16, 25, 33, 50, 63, 64, 65, 100}) {
    FakeView view;
    for (std::size_t i = 0; i < view.back.size(); ++i) view.back[i] = std::uint16_t(i * 7 + 3);
    std::vector<std::uint16_t> before(view.back);
    const int x = 13, y = 4, h = 3;
    copy_rect_to_save(surface_main_view, x, y, w, h, x, y);
    // Goes one pixel beyond each side, where the save buffer must still hold its starting 0x4321.
    for (int r = y - 1; r <= y + h; ++r)
      for (int c = x - 1; c <= x + w; ++c) {
        const std::size_t at = std::size_t(r) * 800 + std::size_t(c);
        const bool inside = r >= y && r < y + h && c >= x && c < x + w;
        ASSERT_EQ(save_buffer[at], inside ? before[at] : 0x4321) << "w " << w << " at " << c << "," << r;
      }
  }
}

}  // namespace

#include "gfx/view_extent.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "view/view_rect.h"
#include "world/map_planes.h"

namespace {

// The 1000-pixel view has room for 40 columns, but the 30-column map limits it to 28, and scroll_x
// is pulled from 5 to 1 to keep them on the map. 255 / 25 is 10.2, so a partly seen row counts and
// gives 11. view_rect is in map pixels: its right side is (1 + 28) * 25.
TEST(ViewExtent, CellsAndScrollStayOnTheMap) {
  view_client_width = 38 + 1000;  // 40 columns of 25
  view_client_height = 34 + 255;  // 10.2 rows: 11
  view_zoom = 25;
  map_width = 30;
  map_height = 100;
  scroll_x = 5;
  scroll_y = 7;
  compute_view_extent();
  EXPECT_EQ(view_width, 1000);
  EXPECT_EQ(view_height, 255);
  EXPECT_EQ(view_cols, 28);
  EXPECT_EQ(scroll_x, 1);
  EXPECT_LE(scroll_x + view_cols, 30);
  EXPECT_EQ(view_rows, 11);
  EXPECT_EQ(scroll_y, 7);
  EXPECT_EQ(view_rect.left, 25);
  EXPECT_EQ(view_rect.right, 29 * 25);
  EXPECT_EQ(view_rect.bottom, 18 * 25);
  view_zoom = 50;
  compute_view_extent();
  EXPECT_EQ(view_cols, 20);
  // These globals outlive the test, so they are put back by hand.
  view_client_width = 800;
  view_client_height = 600;
  map_width = map_height = 0;
  view_zoom = 25;
}

}  // namespace

#include "gfx/palette.h"
#include "platform/headless.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace {

plat::LResult plain_proc(plat::Hwnd h, std::uint32_t msg, plat::WParam w, plat::LParam l) {
  return plat::def_window_proc(h, msg, w, l);
}

TEST(WindowPresent, FrontSurfaceReachesTheWindowBelowItsCaption) {
  plat::headless_reset();
  plat::WindowClass wc;
  wc.proc = &plain_proc;
  wc.class_name = "GfxPresentTest";
  plat::register_class(wc);
  plat::Hwnd hwnd = plat::create_window(0, "GfxPresentTest", "w", plat::STYLE_POPUP | plat::STYLE_VISIBLE, 10, 10, 64,
                                        58, nullptr, 0, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ScreenStandIn front(64, 58);
  // The record lives in a shared table, so it is emptied before use and again at the end, before
  // its window is destroyed.
  floating_window_record& r = floating_windows[11];
  r = floating_window_record{};
  r.hwnd = hwnd;
  r.front.dc = front.dc;
  r.front.bits = front.bits;
  r.surface_width = r.surface_stride = r.window_width = 64;
  r.surface_height = r.window_height = 58;
  for (int i = 0; i < 64 * 58; ++i) front.bits[i] = std::uint16_t(i & 0x7FFF);
  // Row 2 is counted from below the 18-row caption, so rows 20 to 22 and columns 4 to 11 reach the
  // window. Column 12 and row 19 must stay 0.
  present_rect(11, 4, 2, 8, 3);
  const plat::Surface* img = plat::headless_window_image(hwnd);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(plat::display_pixel_to_555(*img, 4, 20), front.at(4, 20));
  EXPECT_EQ(plat::display_pixel_to_555(*img, 11, 22), front.at(11, 22));
  EXPECT_EQ(plat::display_pixel_to_555(*img, 12, 22), 0);  // outside the rectangle
  EXPECT_EQ(plat::display_pixel_to_555(*img, 4, 19), 0);
  present_surface(11);  // the whole window, caption included
  EXPECT_EQ(plat::display_pixel_to_555(*img, 63, 0), front.at(63, 0));
  EXPECT_EQ(plat::display_pixel_to_555(*img, 63, 57), front.at(63, 57));
  r = floating_window_record{};
  plat::destroy_window(hwnd);
}

}  // namespace

namespace {

TEST(GamePalette, PictureColoursGoToTheMiddleEntries) {
  plat::headless_reset();
  std::array<plat::RgbQuad, 256> quads{};
  // The first field of a quad is blue, so entry i has blue i and red 7; mixing up the order would
  // show in entry 10.
  for (int i = 0; i < 256; ++i) quads[std::size_t(i)] = {std::uint8_t(i), std::uint8_t(255 - i), 7, 0};
  plat::Hpalette p = create_game_palette(quads.data(), 256);
  ASSERT_NE(p, nullptr);
  std::array<plat::PaletteEntry, 256> e{};
  ASSERT_EQ(plat::get_palette_entries(p, 0, 256, e.data()), 256u);
  EXPECT_EQ(e[10].red, 7);
  EXPECT_EQ(e[10].blue, 10);
  EXPECT_EQ(e[10].flags, plat::PC_NOCOLLAPSE);
  plat::delete_object(p);
  // The start-up palette takes entries 10 to 245 of the palette file.
  for (int i = 0; i < 768; ++i) palette_file[std::size_t(i)] = std::uint8_t(i & 255);
  init_game_palette();
  ASSERT_NE(game_palette, nullptr);
  ASSERT_EQ(plat::get_palette_entries(game_palette, 0, 256, e.data()), 256u);
  // The palette file holds three bytes an entry, so entry 20 starts at byte 60. Entries 5 and 250
  // lie outside 10 to 245 and stay black.
  EXPECT_EQ(e[20].red, 60);
  EXPECT_EQ(e[20].green, 61);
  EXPECT_EQ(e[20].blue, 62);
  EXPECT_EQ(e[5].red, 0);
  EXPECT_EQ(e[250].red, 0);
  plat::delete_object(game_palette);
  // Cleared so that the global does not keep a handle to the deleted palette.
  game_palette = nullptr;
}

}  // namespace
