// What reaches the screen: loops that draw and sleep without pumping
// messages present each step at the display's pace (counted on the headless
// backend), and the emulated palette display shows and reads back full
// 8-bit channels.
#include "wm_fixture.h"
#include "platform/gdi.h"
#include "platform/surface.h"
#include "platform/wm_internal.h"

using namespace plat;
using namespace wm_test;

namespace {

Hwnd popup(int x, int y, int w, int h) {
  WindowClass c;
  c.proc = def_window_proc;
  c.class_name = "Shown";
  register_class(c);
  return create_window(0, "Shown", "", STYLE_POPUP | STYLE_VISIBLE, x, y, w, h, nullptr, 0, nullptr, nullptr);
}

// A palette whose entries 10 to 245 are grey levels a step apart.
Hpalette grey_ramp(int level) {
  std::vector<PaletteEntry> entries(256);
  for (int i = 10; i <= 245; ++i) {
    auto v = std::uint8_t(std::min(255, level + i - 10));
    entries[size_t(i)] = PaletteEntry{v, v, v, PC_NOCOLLAPSE};
  }
  return create_palette(entries.data(), 256);
}

// A fade of 32 steps, each a palette change then a sleep, as the game's fades
// run: a change of the hardware palette shows at once as one frame, so every
// step shows however short the sleep, and the sleeps add none.
TEST(Present, AFadeOfSleepsPresentsItsStepsAtTheDisplaysPace) {
  struct Case {
    std::uint32_t sleep;
    std::uint64_t least, most;
  } cases[] = {{20, 32, 32}, {16, 32, 32}, {5, 32, 32}, {0, 32, 32}};
  for (const Case& c : cases) {
    PlatformConfig cfg;
    cfg.display = DisplayKind::palette;
    headless_reset(cfg);
    Hwnd w = popup(0, 0, 64, 64);
    Surface* img = window_image(w);
    std::fill(img->pixels.begin(), img->pixels.end(), std::uint8_t(100));
    Hdc dc = get_dc(w);
    headless_advance(100);
    sleep_ms(0);  // what is there now shows
    std::uint64_t before = headless_presented_frames();
    for (int step = 0; step < 32; ++step) {
      Hpalette p = grey_ramp(step * 4);
      select_palette(dc, p, false);
      realize_palette(dc);
      sleep_ms(c.sleep);
    }
    std::uint64_t frames = headless_presented_frames() - before;
    EXPECT_GE(frames, c.least) << c.sleep;
    EXPECT_LE(frames, c.most) << c.sleep;
    // The last step was shown: nothing is left to present.
    headless_advance(100);
    sleep_ms(0);
    EXPECT_EQ(headless_presented_frames() - before, frames) << c.sleep;
    release_dc(w, dc);
  }
}

TEST(Present, DrawingIntoAWindowPresentsWithoutAMessageLoop) {
  headless_reset();
  Hwnd w = popup(0, 0, 64, 64);
  headless_advance(100);
  sleep_ms(0);
  headless_advance(20);
  std::uint64_t before = headless_presented_frames();
  Hdc dc = get_dc(w);
  Hbrush red = create_solid_brush(rgb(255, 0, 0));
  fill_rect(dc, Rect{0, 0, 10, 10}, red);
  EXPECT_EQ(headless_presented_frames(), before + 1);
  // Within the same frame a second copy waits for the display's pace...
  fill_rect(dc, Rect{10, 0, 20, 10}, red);
  EXPECT_EQ(headless_presented_frames(), before + 1);
  // ...and shows with the next one.
  headless_advance(20);
  fill_rect(dc, Rect{20, 0, 30, 10}, red);
  EXPECT_EQ(headless_presented_frames(), before + 2);
  delete_object(red);
  release_dc(w, dc);
  // Nothing changed: nothing to present.
  headless_advance(20);
  sleep_ms(20);
  EXPECT_EQ(headless_presented_frames(), before + 2);
}

// Neighbouring palette entries that differ below 5 bits a channel show apart
// on the screen, and a screen device context reads back what is shown.
TEST(PaletteScreen, ShowsEightBitsAChannelAndTheScreenReadsWhatIsShown) {
  PlatformConfig cfg;
  cfg.display = DisplayKind::palette;
  headless_reset(cfg);
  Hwnd w = popup(0, 0, 64, 64);
  Surface* img = window_image(w);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 64; ++y)
      img->pixels[size_t(y) * size_t(img->stride) + size_t(x)] = std::uint8_t(x < 32 ? 20 : 21);
  window_image_changed(w, Rect{0, 0, 64, 64});
  Hdc dc = get_dc(w);
  Hpalette p = grey_ramp(100);  // entry 20 shows 110, entry 21 shows 111
  select_palette(dc, p, false);
  realize_palette(dc);
  release_dc(w, dc);
  const std::vector<std::uint32_t>& shown = wm::composed_pixels();
  EXPECT_EQ(shown[size_t(5) * 1024 + 5], 0x6E6E6Eu);
  EXPECT_EQ(shown[size_t(5) * 1024 + 40], 0x6F6F6Fu);

  Hdc screen = get_dc(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(get_pixel(screen, 5, 5), rgb(110, 110, 110));
  EXPECT_EQ(get_pixel(screen, 40, 5), rgb(111, 111, 111));
  // Outside the window the wallpaper's colour, as shown.
  std::uint32_t wall = shown[size_t(500) * 1024 + 500];
  EXPECT_EQ(get_pixel(screen, 500, 500), rgb(int(wall >> 16) & 255, int(wall >> 8) & 255, int(wall) & 255));
  release_dc(nullptr, screen);
}

}  // namespace
