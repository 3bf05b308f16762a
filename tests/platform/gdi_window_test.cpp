// Window and screen device contexts on the headless backend: drawing lands in
// the window's retained image and shows on the composed desktop.
#include <gtest/gtest.h>

#include <algorithm>

#include "gdi_fixture.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/window.h"

using namespace plat;

namespace {

// Draws through window and screen device contexts, then reads the pixels back as 16-bit 5-5-5
// values, either from a window's own image or from the desktop. Each test starts with
// headless_reset, so nothing drawn by an earlier test is still there to satisfy a check. Windows
// come from make_window or a class of the test's own, and both use proc as window procedure.
// g_messages is shared by all those windows, so a test that counts messages has to clear it before
// it creates its window.
std::vector<std::uint32_t> g_messages;

LResult proc(Hwnd h, std::uint32_t msg, WParam w, LParam l) {
  if (msg == MSG_PALETTECHANGED) g_messages.push_back(msg);
  return def_window_proc(h, msg, w, l);
}

// The class is registered on every call and the result is left unchecked, because one test calls
// this several times under the same name. A null handle is the caller's only sign of failure.
Hwnd make_window(int x, int y, int w, int h) {
  WindowClass wc;
  wc.proc = &proc;
  wc.class_name = "GdiTestWindow";
  register_class(wc);
  return create_window(0, "GdiTestWindow", "t", STYLE_POPUP | STYLE_VISIBLE, x, y, w, h, nullptr, 0, nullptr, nullptr);
}

TEST(GdiWindow, DrawingLandsInTheClientImageAndOnTheDesktop) {
  headless_reset();
  Hwnd win = make_window(100, 50, 60, 40);
  ASSERT_NE(win, nullptr);
  Hdc dc = get_dc(win);
  ASSERT_NE(dc, nullptr);
  Hbrush red = create_solid_brush(rgb(255, 0, 0));
  EXPECT_EQ(fill_rect(dc, Rect{10, 5, 20, 15}, red), 1);
  const Surface* img = headless_window_image(win);
  ASSERT_NE(img, nullptr);
  // Red in 5-5-5 is 31 in the top five bits: 31 << 10 = 0x7C00.
  EXPECT_EQ(display_pixel_to_555(*img, 10, 5), 0x7C00);
  // The right edge of a Rect is exclusive: the fill covers x 10 to 19, so x 20 stays black.
  EXPECT_EQ(display_pixel_to_555(*img, 20, 5), 0);
  Point origin;
  ASSERT_TRUE(window_client_origin(win, &origin));
  std::vector<std::uint16_t> desk = headless_desktop_555();
  // The desktop is a flat array of rows 1024 pixels wide. With a client origin of (100, 50),
  // window pixel (10, 5) is at 55 * 1024 + 110 = 56430.
  EXPECT_EQ(desk[std::size_t((origin.y + 5) * 1024 + origin.x + 10)], 0x7C00);
  // The scroll: the window's picture copied onto itself.
  ASSERT_TRUE(bit_blt(dc, 25, 0, 35, 40, dc, 0, 0, ROP_SRCCOPY));
  // The copy moves everything 25 to the right, so the red at x 10 arrives at x 35. Source columns
  // 0 to 34 and target columns 25 to 59 overlap, which a copy in the wrong order would smear.
  EXPECT_EQ(display_pixel_to_555(*img, 35, 5), 0x7C00);
  EXPECT_EQ(release_dc(win, dc), 1);
  EXPECT_EQ(fill_rect(dc, Rect{0, 0, 1, 1}, red), 0);  // released
  EXPECT_TRUE(delete_object(red));
}

TEST(GdiWindow, RealisingOnThePaletteDisplayTellsTheWindows) {
  PlatformConfig cfg;
  cfg.backend = Backend::headless;
  cfg.display = DisplayKind::palette;
  headless_reset(cfg);
  // Cleared before the window exists, so the count below covers this test alone.
  g_messages.clear();
  Hwnd win = make_window(0, 0, 20, 20);
  Hdc dc = get_dc(win);
  EXPECT_EQ(get_device_caps(dc, CAPS_NUMRESERVED), 20);
  std::array<PaletteEntry, 256> e{};
  // The red value makes all 256 entries distinct, and PC_NOCOLLAPSE asks that none be matched to a
  // colour already in the system palette.
  for (int i = 0; i < 256; ++i) e[i] = PaletteEntry{std::uint8_t(i), 0, 200, PC_NOCOLLAPSE};
  Hpalette pal = create_palette(e.data(), 256);
  select_palette(dc, pal, false);
  // The 20 reserved entries leave 256 - 20 = 236 for the program, so the last 20 of its colours
  // get no entry of their own.
  EXPECT_EQ(realize_palette(dc), 236u);
  EXPECT_EQ(g_messages.size(), 1u);
  // Entry 77 of the palette is exactly this colour and lies within the 236 realised, so the pixel
  // must read back without any rounding to a neighbour. 0xFFFFFFFF is the failure value of
  // set_pixel.
  ASSERT_TRUE(set_pixel(dc, 3, 3, palette_rgb(77, 0, 200)) != 0xFFFFFFFFu);
  const Surface* img = headless_window_image(win);
  EXPECT_EQ(img->bpp, 8);
  EXPECT_EQ(display_pixel_to_555(*img, 3, 3), colour_to_555(rgb(77, 0, 200)));
  // The stock palette goes back in first, so that pal is no longer selected in a device context
  // when it is deleted.
  select_palette(dc, get_stock_object(STOCK_DEFAULT_PALETTE), false);
  release_dc(win, dc);
  EXPECT_TRUE(delete_object(pal));
}

TEST(GdiWindow, ScreenDcDrawsOnTheDesktop) {
  headless_reset();
  Hdc screen = get_dc(nullptr);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(pat_blt(screen, 0, 0, 4, 4, ROP_WHITENESS));
  std::vector<std::uint16_t> desk = headless_desktop_555();
  EXPECT_EQ(desk[0], 0x7FFF);
  EXPECT_EQ(desk[3 * 1024 + 3], 0x7FFF);
  EXPECT_EQ(release_dc(nullptr, screen), 1);
}

std::vector<std::uint16_t> picture(Hwnd h) { return gdi_test::window_picture_555(h); }

void paint_red(Hwnd h) {
  Hdc dc = get_dc(h);
  Hbrush red = create_solid_brush(rgb(255, 0, 0));
  // The rectangle is larger than any picture in these tests and relies on clipping, so one size
  // serves both small windows and the desktop.
  ASSERT_EQ(fill_rect(dc, Rect{0, 0, 4096, 4096}, red), 1);
  release_dc(h, dc);
  delete_object(red);
}

// Windows made again (after a destroy or a reset) start black whatever their
// forerunners held, and the desktop shows its colour again after a reset
// whatever was drawn on it.
TEST(GdiWindow, NewWindowsAndTheDesktopStartFreshAfterEachReset) {
  headless_reset();
  const std::uint16_t teal = colour_to_555(rgb(0, 128, 128));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Hwnd big = make_window(0, 0, 300, 200);
    Hwnd small = make_window(10, 10, 61, 33);  // a row with padding
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    for (Hwnd h : {big, small}) {
      const std::vector<std::uint16_t> p = picture(h);
      ASSERT_FALSE(p.empty());
      EXPECT_EQ(std::count(p.begin(), p.end(), 0), std::ptrdiff_t(p.size()));
      paint_red(h);
      EXPECT_EQ(picture(h)[0], 0x7C00);
    }
    const std::vector<std::uint16_t> desk = picture(get_desktop_window());
    // Both windows are red by now and lie over the desktop, yet every pixel is expected teal: this
    // picture holds the desktop's own image, not the composed view.
    EXPECT_EQ(std::count(desk.begin(), desk.end(), teal), std::ptrdiff_t(desk.size()));
    if (round == 0) {
      // Destroyed: the next ones of the same sizes take their storage.
      destroy_window(big);
      destroy_window(small);
      big = make_window(0, 0, 300, 200);
      small = make_window(10, 10, 61, 33);
      for (Hwnd h : {big, small}) {
        const std::vector<std::uint16_t> p = picture(h);
        EXPECT_EQ(std::count(p.begin(), p.end(), 0), std::ptrdiff_t(p.size()));
      }
    }
    // Dirties the desktop itself, so that the teal check in round 2 shows that the reset restored
    // it.
    if (round == 1) paint_red(get_desktop_window());
    headless_reset();
  }
}

// The background a window's class names fills the whole picture, rows with
// padding at their ends or not.
TEST(GdiWindow, ClassBackgroundFillsEveryPixel) {
  headless_reset();
  WindowClass wc;
  wc.proc = &proc;
  wc.class_name = "GdiTestFilled";
  // A class background given as a number is a system colour index plus one, so 6 matches
  // get_sys_color(5) below.
  wc.background = 6;
  ASSERT_TRUE(register_class(wc));
  const std::uint16_t colour = colour_to_555(get_sys_color(5));
  for (int width : {1, 2, 61, 64, 300}) {
    SCOPED_TRACE(width);
    Hwnd h = create_window(0, "GdiTestFilled", "f", STYLE_POPUP | STYLE_VISIBLE, 0, 0, width, 7, nullptr, 0, nullptr,
                           nullptr);
    ASSERT_NE(h, nullptr);
    // The null rectangle takes in the whole client area and true asks for the background to be
    // erased. update_window then has the painting done before the picture is read.
    ASSERT_TRUE(invalidate_rect(h, nullptr, true));
    ASSERT_TRUE(update_window(h));
    const std::vector<std::uint16_t> p = picture(h);
    ASSERT_EQ(p.size(), std::size_t(width) * 7);
    EXPECT_EQ(std::count(p.begin(), p.end(), colour), std::ptrdiff_t(p.size()));
    destroy_window(h);
  }
}

}  // namespace
