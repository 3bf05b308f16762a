#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/blitters.h"
#include "gfx/image_blit.h"
#include "gfx_fixture.h"

namespace {

// A strip of `frames` frames of w x h, pixel (c, r) of frame n = 1 + (n * 7 + r * w + c) % 250.
std::vector<std::uint8_t> strip8(int frames, int w, int h) {
  std::vector<std::uint8_t> s(std::size_t(frames * w * h));
  for (int n = 0; n < frames; ++n)
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) s[std::size_t(n * w * h + r * w + c)] = std::uint8_t(1 + (n * 7 + r * w + c) % 250);
  return s;
}

class Blitters : public ::testing::Test {
 protected:
  void SetUp() override { set_test_colours(); }
};

TEST_F(Blitters, FrameIsDrawnWholeOrNotAtAll) {
  FakeView view;
  const auto s = strip8(3, 40, 40);
  blit_frame8(100, 2, 780, 10, 40, 40, s.data());
  for (int x = 780; x < 800; ++x) EXPECT_EQ(view.at(x, 10), 0x1234);
  blit_frame8(100, 2, 760, 10, 40, 40, s.data());
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 40; ++c)
      ASSERT_EQ(view.at(760 + c, 10 + r), 0x100 + s[std::size_t(2 * 1600 + r * 40 + c)]) << r << "," << c;
  // Other edges: left, top, bottom.
  FakeView fresh;
  blit_frame8(100, 0, -1, 10, 40, 40, s.data());
  blit_frame8(100, 0, 10, -1, 40, 40, s.data());
  blit_frame8(100, 0, 10, 561, 40, 40, s.data());
  blit_frame8(103, 0, 10, 10, 40, 40, s.data());  // 103 is never drawn into
  blit_frame8(57, 0, 10, 10, 40, 40, s.data());   // no such window
  EXPECT_EQ(fresh.back, std::vector<std::uint16_t>(fresh.back.size(), 0x1234));
}

TEST_F(Blitters, IndexZeroIsTransparent) {
  FakeView view;
  std::vector<std::uint8_t> s = {0, 5, 0, 255};
  blit_frame8(100, 0, 0, 0, 2, 2, s.data());
  EXPECT_EQ(view.at(0, 0), 0x1234);
  EXPECT_EQ(view.at(1, 0), 0x105);
  EXPECT_EQ(view.at(0, 1), 0x1234);
  EXPECT_EQ(view.at(1, 1), 0x1FF);
}

TEST_F(Blitters, MainViewBoundsUseTheSmallerOfClientAndBuffer) {
  // Outside the game screen the client may be larger than the 800 x 600 buffers.
  FakeView view(800, 600, 1000, 700);
  const auto s = strip8(1, 16, 16);
  blit_frame8(100, 0, 790, 10, 16, 16, s.data());
  blit_frame8(100, 0, 10, 590, 16, 16, s.data());
  EXPECT_EQ(view.back, std::vector<std::uint16_t>(view.back.size(), 0x1234));
  blit_frame8(100, 0, 784, 584, 16, 16, s.data());
  EXPECT_EQ(view.at(799, 599), 0x100 + s[255]);
}

TEST_F(Blitters, WindowsAddTheCaptionOffsetExceptRawBlits) {
  FakeView view;
  FakeWindow win(3, 100, 80);
  std::vector<std::uint8_t> s(4, 9);
  blit_frame8(3, 0, 0, -18, 2, 2, s.data());  // the caption cannot be reached
  EXPECT_EQ(win.front, std::vector<std::uint16_t>(win.front.size(), 0x1111));
  blit_frame8(3, 0, 5, 0, 2, 2, s.data());  // lands below the caption
  EXPECT_EQ(win.at(5, 18), 0x109);
  EXPECT_EQ(win.at(5, 0), 0x1111);
  blit_frame8_raw(3, 0, 0, 0, 2, 2, s.data());  // raw rows: over the caption
  EXPECT_EQ(win.at(0, 0), 0x109);
  blit_frame8(3, 0, 98, 60, 2, 2, s.data());  // 60 + 18 + 2 = 80: fits exactly
  EXPECT_EQ(win.at(99, 79), 0x109);
  blit_frame8(3, 0, 0, 61, 2, 2, s.data());  // one row too low
  EXPECT_EQ(win.at(0, 79), 0x1111);
}

TEST_F(Blitters, WindowOfFrameDrawsTheTopLeftPart) {
  FakeView view;
  const auto s = strip8(2, 10, 6);
  blit_window_of_frame8(100, 1, 20, 30, 10, 6, 4, 3, s.data());
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 10; ++c) {
      const std::uint16_t want = (r < 3 && c < 4) ? std::uint16_t(0x100 + s[std::size_t(60 + r * 10 + c)]) : 0x1234;
      ASSERT_EQ(view.at(20 + c, 30 + r), want) << r << "," << c;
    }
}

TEST_F(Blitters, DirectBlitsAndTheirKeys) {
  FakeView view;
  FakeWindow win(4, 50, 50);
  const std::vector<std::uint16_t> px = {0, 0x3E0, 0x7FFF, 0x0001};
  blit_frame_direct(100, 0, 0, 0, 2, 2, 2, 2, px.data());
  EXPECT_EQ(view.at(0, 0), 0x1234);  // 0 skipped
  EXPECT_EQ(view.at(1, 0), 0x3E0);
  EXPECT_EQ(view.at(0, 1), 0x7FFF);
  blit_frame_direct_keyed(100, 0, 10, 0, 2, 2, px.data());
  EXPECT_EQ(view.at(10, 0), 0);                          // black copied
  EXPECT_EQ(view.at(11, 0), 0x1234);                     // green key skipped
  blit_frame_direct_keyed(4, 0, 0, 0, 2, 2, px.data());  // raw rows on a window
  EXPECT_EQ(win.at(0, 0), 0);
  blit_frame_direct(4, 0, 0, 0, 2, 2, 2, 2, px.data());  // below the caption
  EXPECT_EQ(win.at(0, 19), 0x7FFF);
}

// The keyed copies work on blocks of pixels with a rest: every width, with
// keys anywhere in a row, gives exactly the pixel-by-pixel result.
TEST_F(Blitters, KeyedCopiesMatchThePixelRuleAtEveryWidth) {
  const std::uint16_t values[] = {0, 0x3E0, 0x8000, 0x83E0, 0x7FFF, 0x0001, 0x3E1, 0xFFFF};
  for (int w : {1, 3, 7, 8, 9, 15, 16, 17, 31, 33}) {
    const int h = 3;
    std::vector<std::uint16_t> px(std::size_t(w * h));
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = values[(i * 5 + std::size_t(w)) % 8];
    struct Case {
      const char* name;
      bool (*transparent)(std::uint16_t);
    } cases[] = {{"direct", [](std::uint16_t p) { return p == 0; }},
                 {"direct keyed", [](std::uint16_t p) { return p == 0x3E0; }},
                 {"picture", [](std::uint16_t p) { return (p & 0x8000) != 0 || p == 0x3E0; }}};
    for (const Case& c : cases) {
      FakeView view;
      const std::string name = c.name;
      if (name == "direct") blit_frame_direct(100, 0, 3, 2, w, h, w, h, px.data());
      if (name == "direct keyed") blit_frame_direct_keyed(100, 0, 3, 2, w, h, px.data());
      if (name == "picture") {
        const plat::Rect target{0, 0, 800, 600}, place{3, 2, 3 + w, 2 + h}, source{0, 0, w, h};
        blit_image_rect(view.back.data(), &target, nullptr, nullptr, place, px.data(), source, 0);
      }
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
          const std::uint16_t p = px[std::size_t(r * w + x)];
          ASSERT_EQ(view.at(3 + x, 2 + r), c.transparent(p) ? 0x1234 : p) << c.name << " w " << w << " " << x;
        }
      EXPECT_EQ(view.at(2, 2), 0x1234) << c.name;
      EXPECT_EQ(view.at(3 + w, 2), 0x1234) << c.name;
    }
  }
}

TEST_F(Blitters, HalfSizeFramePicksRowsByTargetParity) {
  const auto s = strip8(1, 32, 32);
  for (int y : {10, 11}) {
    FakeView view;
    blit_frame8_half(100, 0, 100, y, 32, 32, s.data());
    // Even y shows source rows 1, 3, ... 31; odd y rows 0, 2, ... 30.
    const int first_row = (y & 1) ? 0 : 1;
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c)
        ASSERT_EQ(view.at(100 + c, y + r), 0x100 + s[std::size_t((first_row + 2 * r) * 32 + 2 * c)]) << y << " " << r;
    EXPECT_EQ(view.at(116, y), 0x1234);
    EXPECT_EQ(view.at(100, y + 16), 0x1234);
  }
}

TEST_F(Blitters, HalfSizeFrameWithOddRowsStaysInsideTheSurface) {
  // y odd and h odd draw (h + 1) / 2 rows: the bounds test counts them.
  FakeView view(64, 40, 64, 40);
  const auto s = strip8(1, 4, 9);
  blit_frame8_half(100, 0, 0, 31, 4, 9, s.data());  // 5 rows drawn, 31 .. 35
  EXPECT_EQ(view.at(0, 35), 0x100 + s[8 * 4]);
  FakeView tight(64, 40, 64, 40);
  blit_frame8_half(100, 0, 0, 35, 4, 9, s.data());  // needs rows 35 .. 39: fits exactly
  EXPECT_EQ(tight.at(0, 39), 0x100 + s[8 * 4]);
  FakeView over(64, 40, 64, 40);
  blit_frame8_half(100, 0, 0, 37, 4, 7, s.data());  // h / 2 = 3 rows fit, but 4 would be drawn
  EXPECT_EQ(over.back, std::vector<std::uint16_t>(over.back.size(), 0x1234));
}

TEST_F(Blitters, NewColoursApplyToLaterDrawsOnly) {
  FakeView view;
  std::vector<std::uint8_t> s = {42};
  blit_frame8(100, 0, 0, 0, 1, 1, s.data());
  colour_table[42] = 0x7C00;
  blit_frame8(100, 0, 1, 0, 1, 1, s.data());
  EXPECT_EQ(view.at(0, 0), 0x100 + 42);
  EXPECT_EQ(view.at(1, 0), 0x7C00);
}

}  // namespace
