// Window and screen device contexts on the headless backend: drawing lands in
// the window's retained image and shows on the composed desktop.
#include <gtest/gtest.h>

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/surface.h"
#include "platform/window.h"

using namespace plat;

namespace {

std::vector<std::uint32_t> g_messages;

LResult proc(Hwnd h, std::uint32_t msg, WParam w, LParam l) {
  if (msg == MSG_PALETTECHANGED) g_messages.push_back(msg);
  return def_window_proc(h, msg, w, l);
}

Hwnd make_window(int x, int y, int w, int h) {
  WindowClass wc;
  wc.proc = &proc;
  wc.class_name = "GdiTestWindow";
  register_class(wc);
  return create_window(0, "GdiTestWindow", "t", STYLE_POPUP | STYLE_VISIBLE, x, y, w, h, nullptr, 0, nullptr,
                       nullptr);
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
  EXPECT_EQ(display_pixel_to_555(*img, 10, 5), 0x7C00);
  EXPECT_EQ(display_pixel_to_555(*img, 20, 5), 0);
  Point origin;
  ASSERT_TRUE(window_client_origin(win, &origin));
  std::vector<std::uint16_t> desk = headless_desktop_555();
  EXPECT_EQ(desk[std::size_t((origin.y + 5) * 1024 + origin.x + 10)], 0x7C00);
  // The scroll: the window's picture copied onto itself.
  ASSERT_TRUE(bit_blt(dc, 25, 0, 35, 40, dc, 0, 0, ROP_SRCCOPY));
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
  g_messages.clear();
  Hwnd win = make_window(0, 0, 20, 20);
  Hdc dc = get_dc(win);
  EXPECT_EQ(get_device_caps(dc, CAPS_NUMRESERVED), 20);
  std::array<PaletteEntry, 256> e{};
  for (int i = 0; i < 256; ++i) e[i] = PaletteEntry{std::uint8_t(i), 0, 200, PC_NOCOLLAPSE};
  Hpalette pal = create_palette(e.data(), 256);
  select_palette(dc, pal, false);
  EXPECT_EQ(realize_palette(dc), 236u);
  EXPECT_EQ(g_messages.size(), 1u);
  ASSERT_TRUE(set_pixel(dc, 3, 3, palette_rgb(77, 0, 200)) != 0xFFFFFFFFu);
  const Surface* img = headless_window_image(win);
  EXPECT_EQ(img->bpp, 8);
  EXPECT_EQ(display_pixel_to_555(*img, 3, 3), colour_to_555(rgb(77, 0, 200)));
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

}  // namespace
