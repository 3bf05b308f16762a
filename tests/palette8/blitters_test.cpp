// Frame and glyph blitters on byte surfaces: the indices copied unchanged,
// index 0 left out, whole frames or nothing.
#include <gtest/gtest.h>

#include "app/memory_blocks.h"
#include "gfx/blitters.h"
#include "gfx/text.h"
#include "palette8/blitters8.h"
#include "palette8/surfaces8.h"
#include "palette8_fixture.h"
#include "view/map_blitters.h"
#include "view/view_rect.h"

namespace {

TEST(Blitters8, FramesWholeOrNothing) {
  // A 4 x 3 frame: frame 1 of the strip, its pixel (1, 0) index 0.
  std::vector<std::uint8_t> strip = strip_of(2, 4, 3);
  strip[12 + 1] = 0;
  struct Case {
    const char* what;
    int surface, x, y;
    bool raw;
    int probe_x, probe_y;  // a pixel of the frame's first row where drawn
    bool drawn;
  } cases[] = {
      {"window, y 0 below the caption", 1, 2, 0, false, 2, 18, true},
      {"window, raw rows", 1, 2, 0, true, 2, 0, true},
      {"window, last rows", 1, 0, 39 - 18 - 3, false, 0, 36, true},
      {"window, one row past", 1, 0, 39 - 18 - 2, false, 0, 37, false},
      {"view, at the client's edge", 100, 796, 0, false, 796, 0, true},
      {"view, one past the client", 100, 797, 0, false, 797, 0, false},
      {"view, negative y", 100, 0, -1, false, 0, 0, false},
      {"no such window", 7, 0, 0, false, -1, -1, false},
  };
  for (const Case& c : cases) {
    View8 view;
    Window8 w(1, 40, 39);
    if (c.raw) blit_frame8_raw(c.surface, 1, c.x, c.y, 4, 3, strip.data());
    else blit_frame8(c.surface, 1, c.x, c.y, 4, 3, strip.data());
    if (c.probe_x < 0) {
      EXPECT_EQ(view.back, std::vector<std::uint8_t>(view.back.size(), 0x11)) << c.what;
      continue;
    }
    const bool window = c.surface == 1;
    const std::uint8_t untouched = window ? 0x33 : 0x11;
    const std::uint8_t got = window ? w.at(c.probe_x, c.probe_y) : view.at(c.probe_x, c.probe_y);
    EXPECT_EQ(got, c.drawn ? 2 : untouched) << c.what;
    if (c.drawn)
      EXPECT_EQ(window ? w.at(c.probe_x + 1, c.probe_y) : view.at(c.probe_x + 1, c.probe_y), untouched)
          << c.what << ": index 0 shows through";
  }
}

TEST(Blitters8, KeyedCopyHalfSizeAndWindowOfAFrame) {
  View8 view;
  std::vector<std::uint8_t> frame = numbered_frame(10, 10);
  frame[0] = 0;
  blit_frame_direct_keyed(100, 0, 0, 0, 10, 10, frame.data());
  EXPECT_EQ(view.at(0, 0), 0);  // index 0 copied like any other
  EXPECT_EQ(view.at(9, 9), 100);
  // Half size at an even y: source rows 1, 3 ... 9 and columns 0, 2 ... 8.
  view.fill(0x11);
  blit_frame8_half(100, 0, 20, 20, 10, 10, frame.data());
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(view.at(20 + c, 20 + r), frame[std::size_t((2 * r + 1) * 10 + 2 * c)]);
  EXPECT_EQ(view.at(25, 20), 0x11);
  EXPECT_EQ(view.at(20, 25), 0x11);
  // An odd y samples the even rows.
  blit_frame8_half(100, 0, 40, 21, 10, 10, frame.data());
  EXPECT_EQ(view.at(40, 21), 0x11);  // row 0 (frame[0]) is index 0: left alone
  EXPECT_EQ(view.at(41, 21), frame[2]);
  // The top-left part of a bigger frame; blit_frame_direct does the same here.
  blit_window_of_frame8(100, 0, 60, 60, 10, 10, 3, 2, frame.data());
  blit_frame_direct(100, 0, 70, 60, 10, 10, 3, 2, frame.data());
  EXPECT_EQ(view.at(62, 61), frame[12]);
  EXPECT_EQ(view.at(72, 61), frame[12]);
  EXPECT_EQ(view.at(63, 60), 0x11);
  // A part of a frame placed with its first pixel at (x, y).
  blit_frame_to_bitmap(100, 0, 10, 10, 100, 100, 6, 5, 2, 3, sprite_strip(frame.data(), frame.size()));
  EXPECT_EQ(view.at(100, 100), frame[3 * 10 + 2]);
  EXPECT_EQ(view.at(103, 101), frame[4 * 10 + 5]);
  EXPECT_EQ(view.at(104, 100), 0x11);
  blit_frame_to_bitmap(100, 0, 10, 10, 795, 0, 6, 5, 2, 3, sprite_strip(frame.data(), frame.size()));
  EXPECT_EQ(view.at(795, 0), 0x11);  // x + right past the client
}

TEST(Blitters8, SaveBufferAndUnmaskedFrames) {
  View8 view;
  std::vector<std::uint8_t> frame = numbered_frame(4, 4);
  frame[5] = 0;
  copy_nonzero_rect(0, 10, 10, 4, 4, frame.data());
  EXPECT_EQ(view.saved(10, 10), 1);
  EXPECT_EQ(view.saved(11, 11), 0x22);
  copy_nonzero_rect(0, 797, 10, 4, 4, frame.data());
  EXPECT_EQ(view.saved(797, 10), 0x22);
  mask_rect_add(20, 20, 1, 1);
  blit_frame_unmasked(0, 20, 20, 4, 4, frame.data());
  EXPECT_EQ(view.at(20, 20), 0x11);  // covered
  EXPECT_EQ(view.at(21, 20), 2);
  EXPECT_EQ(view.at(21, 21), 0x11);  // index 0
  mask_rect_remove(20, 20, 1, 1);
}

class Glyphs8 : public ::testing::Test {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < sheet.size(); ++i) sheet[i] = std::uint8_t(1 + i % 200);
    font16_glyphs = sheet.data();
    glyph_position = {0, 0, 1};
  }
  void TearDown() override { font16_glyphs = nullptr; }
  std::uint8_t glyph(int r, int c) const { return sheet[std::size_t(256 + r * 16 + c)]; }
  std::vector<std::uint8_t> sheet = std::vector<std::uint8_t>(65280);
};

TEST_F(Glyphs8, GreyedGlyphsAndTheColumnPastAWindowsEdge) {
  View8 view;
  blit_glyph16(100, 0, 16);
  EXPECT_EQ(view.at(0, 0), glyph(0, 0));
  EXPECT_EQ(view.at(1, 0), 0x11);
  EXPECT_EQ(view.at(0, 1), 0x11);
  EXPECT_EQ(view.at(1, 1), glyph(1, 1));
  struct Case {
    int x;
    int columns;  // drawn on a 100-pixel-wide window
  } cases[] = {{84, 16}, {85, 15}, {86, 0}};
  for (const Case& c : cases) {
    Window8 w(2, 100, 60);
    glyph_position = {c.x, 0, 1};
    blit_glyph16(2, 0, 0);
    int drawn = 0;
    for (int x = 0; x < 100; ++x) drawn += w.at(x, 18) != 0x33;
    EXPECT_EQ(drawn, c.columns) << c.x;
  }
}

TEST_F(Glyphs8, MaskGlyphsAreClippedToTheVisibleMap) {
  View8 view;
  view_rect = {100, 200, 500, 400};
  struct Case {
    int x, y;
    int dx, dy;  // where the first drawn glyph pixel lands
  } cases[] = {
      {96, 210, 0, 10},      // 4 pixels left of the edge: columns 4 to 15 from column 0
      {150, 195, 50, 0},     // 5 rows above: rows 5 to 15 from row 0
      {490, 390, 390, 190},  // cut at the right and the bottom
  };
  for (const Case& c : cases) {
    view.fill(0x11);
    glyph_position = {c.x, c.y, 1};
    blit_glyph_mask(100, 77, 2);
    EXPECT_EQ(view.at(c.dx, c.dy), 77) << c.x << "," << c.y;
  }
  view.fill(0x11);
  glyph_position = {96, 210, 1};
  blit_glyph_mask(100, 77, 0);
  EXPECT_EQ(view.at(11, 25), 77);    // glyph column 15, row 15
  EXPECT_EQ(view.at(12, 10), 0x11);  // 12 columns only
  EXPECT_EQ(view.at(0, 26), 0x11);   // 16 rows only
  glyph_position = {490, 390, 1};
  blit_glyph_mask(100, 77, 0);
  EXPECT_EQ(view.at(400, 190), 0x11);  // past the right edge
  glyph_position = {900, 900, 1};
  blit_glyph_mask(100, 77, 0);  // wholly outside
  view_rect = {};
}

}  // namespace
