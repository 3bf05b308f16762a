// The palette display's pace in the real window (SDL's dummy driver): each
// realisation that changes the hardware palette is one frame, presented
// after the rest of the frame interval, so a fade's every step is seen.
#include "platform/sdl_fixture.h"

namespace {

using namespace sdl_test;

Hpalette ramp(int level) {
  std::array<PaletteEntry, 256> e{};
  for (int i = 10; i <= 245; ++i)
    e[std::size_t(i)] = {std::uint8_t(level), std::uint8_t(level), std::uint8_t(i), PC_NOCOLLAPSE};
  return create_palette(e.data(), 256);
}

TEST(PaletteDisplaySdl, EachChangedRealisationIsOneFrameAtTheDisplaysPace) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  PlatformConfig cfg;
  cfg.backend = Backend::sdl;
  cfg.display = DisplayKind::palette;
  cfg.desktop_width = 640;
  cfg.desktop_height = 480;
  if (!platform_init(cfg)) GTEST_SKIP() << "no SDL video driver";
  WindowClass fc;
  fc.proc = frame_proc;
  fc.class_name = "SdlFrame";
  WindowClass cc;
  cc.proc = child_proc;
  cc.class_name = "SdlChild";
  ASSERT_TRUE(register_class(fc) && register_class(cc));
  Hwnd frame = nullptr, child = nullptr;
  create_frame(&frame, &child);
  show_window(frame, SHOW_NORMAL);
  drain();
  Hdc dc = get_dc(child);
  const std::uint64_t before = wm::presented_frames();
  const std::uint32_t start = tick_count();
  for (int step = 0; step < 22; ++step) {
    Hpalette p = ramp(240 - 10 * step);
    Hpalette old = select_palette(dc, p, false);
    realize_palette(dc);
    if (old != nullptr && old != get_stock_object(STOCK_DEFAULT_PALETTE)) delete_object(old);
  }
  EXPECT_EQ(wm::presented_frames() - before, 22u);
  // Each frame after the one before it by a frame interval at least.
  EXPECT_GE(tick_count() - start, 21u * 16u);
  // The same palette again changes nothing: no frame.
  realize_palette(dc);
  EXPECT_EQ(wm::presented_frames() - before, 22u);
  release_dc(child, dc);
  platform_shutdown();
}

}  // namespace
