/*
 * Draws boxes, frames and patterns into surfaces held in memory and reads the pixels back. The
 * Fills tests first load a colour table that turns palette index i into the pixel 0x100 + i, while
 * an untouched view pixel holds 0x1234, so one read tells both whether a pixel was drawn and with
 * which index. Surface 100 is the main view supplied by FakeView, and surface 6 is a floating
 * window supplied by FakeWindow. The last test needs neither and draws into a bitmap selected in a
 * memory DC.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/fills.h"
#include "gfx/surfaces.h"
#include "platform/gdi.h"
#include "gfx_fixture.h"

namespace {

// The colour table is global, so it is loaded again before each test here; the expected values
// 0x100 + index depend on it.
class Fills : public ::testing::Test {
 protected:
  void SetUp() override { set_test_colours(); }
};

// The pixels of a small area as rows of characters: '.' untouched, else the
// palette index drawn, by a letter table.
std::vector<std::string> picture(const FakeView& v, int x0, int y0, int w, int h,
                                 const std::vector<std::pair<int, char>>& names) {
  std::vector<std::string> rows;
  for (int y = y0; y < y0 + h; ++y) {
    std::string row;
    for (int x = x0; x < x0 + w; ++x) {
      const std::uint16_t p = v.at(x, y);
      // A pixel that is neither untouched nor in the letter table shows as '?', so a stray colour
      // fails the comparison and can be seen in the printed rows.
      char ch = '?';
      if (p == 0x1234) ch = '.';
      for (auto& [index, name] : names)
        if (p == 0x100 + index) ch = name;
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

TEST_F(Fills, RowsBeforeColumnsAndColumnsBeforeRows) {
  FakeView view;
  // The arguments after the position are rows, then columns: 1 row of 50 covers x 10 to 59, so x =
  // 60 must be untouched. fill_rows below takes them the other way round, width first.
  fill_rect_colour(100, 10, 20, 1, 50, 7);  // one row of 50
  for (int x = 10; x < 60; ++x) EXPECT_EQ(view.at(x, 20), 0x107);
  EXPECT_EQ(view.at(60, 20), 0x1234);
  EXPECT_EQ(view.at(10, 21), 0x1234);
  fill_rows(100, 100, 20, 1, 50, 8);  // one column of 50
  for (int y = 20; y < 70; ++y) EXPECT_EQ(view.at(100, y), 0x108);
  EXPECT_EQ(view.at(101, 20), 0x1234);
  fill_rect_colour(100, 200, 0, 1, 1, 0);  // index 0 draws, unlike the blitters
  EXPECT_EQ(view.at(200, 0), 0x100);
}

TEST_F(Fills, PatternFlags) {
  FakeView view;
  fill_rect_pattern(100, 10, 10, 3, 3, 5, 4);  // upward: rows 10, 9, 8
  for (int y : {8, 9, 10}) EXPECT_EQ(view.at(10, y), 0x105);
  EXPECT_EQ(view.at(10, 7), 0x1234);
  EXPECT_EQ(view.at(10, 11), 0x1234);
  fill_rect_pattern(100, 20, 10, 2, 2, 6, 1);  // plain, downward
  fill_rect_pattern(100, 30, 10, 2, 2, 6, 0);
  for (int x : {20, 21, 30, 31})
    for (int y : {10, 11}) EXPECT_EQ(view.at(x, y), 0x106);

  // Only four of the five columns are drawn, so x = 44 keeps its background. Index 9 alternates
  // with 47 on the first and third rows and with 0 on the second, where the pattern is shifted by
  // one pixel.
  fill_rect_pattern(100, 40, 20, 5, 3, 9, 9);  // checkerboard, 5 wide
  const std::vector<std::string> want = {"9f9f.", "z9z9.", "9f9f."};
  EXPECT_EQ(picture(view, 40, 20, 5, 3, {{9, '9'}, {47, 'f'}, {0, 'z'}}), want);
}

TEST_F(Fills, RaisedFrameEdges) {
  FakeView view;
  draw_filled_bevel_frame(100, 10, 10, 7, 6);
  // Outer top W - 1 and left H - 1 in 224, outer right and bottom in 31,
  // inner top W - 3 and left H - 3 in 30, inner right and bottom in 240,
  // the inside in 31.
  EXPECT_EQ(picture(view, 10, 10, 7, 6, {{224, 'A'}, {31, 'B'}, {30, 'i'}, {240, 'I'}}),
            (std::vector<std::string>{"AAAAAAB", "AiiiiIB", "AiBBBIB", "AiBBBIB", "AIIIIIB", "BBBBBBB"}));
}

TEST_F(Fills, InsetFrame) {
  FakeView view;
  // The inner lines in 30 stop short of the corners that the fill in 240 leaves open. For 6 x 5 at
  // (10, 10) that leaves (14, 11) and (11, 13) untouched, and the picture holds the routine to
  // those two gaps.
  draw_filled_inset_frame(100, 10, 10, 6, 5);
  EXPECT_EQ(picture(view, 10, 10, 6, 5, {{224, 'A'}, {31, 'B'}, {30, 'i'}, {240, 'F'}}),
            (std::vector<std::string>{"AAAAAB", "Aiii.B", "AiFFFB", "A.FFFB", "BBBBBB"}));
}

TEST_F(Fills, BevelFrameStartsTwoPixelsOutButNotBelowZero) {
  FakeView view;
  // Two pixels out from (1, 1) is (-1, -1), which is held at (0, 0). The size is not reduced for
  // it: the right edge is still at column 4 and the bottom edge at row 3.
  draw_bevel_frame(100, 1, 1, 5, 4);
  EXPECT_EQ(view.at(0, 0), 0x100 + 136);
  EXPECT_EQ(picture(view, 0, 0, 5, 4, {{136, 'O'}, {127, 'o'}, {128, 'I'}, {151, 'i'}}),
            (std::vector<std::string>{"OOOOo", "OIIio", "Oiiio", "ooooo"}));
}

TEST_F(Fills, FillsAreCutToTheSurface) {
  // The array has exactly 64 x 32 pixels, so a fill that is not cut would write outside it. The
  // frame drawn last covers the corner (63, 31) with its inside colour 31, over the 3 from the
  // first fill.
  FakeView view(64, 32, 64, 32);
  fill_rect_colour(100, 60, 30, 10, 10, 3);
  fill_rect_pattern(100, -5, -5, 11, 11, 3, 9);
  draw_filled_bevel_frame(100, 50, 20, 40, 40);
  EXPECT_EQ(view.at(63, 31), 0x100 + 31);
  FakeWindow win(6, 20, 30);
  fill_rect_colour(6, 0, 0, 1, 20, 4);  // raw rows: the caption band
  EXPECT_EQ(win.at(19, 0), 0x104);
  // Asks for x 10 to 39 and y 25 to 54 of a 20 x 30 window; (19, 29) is the last pixel left after
  // the cut.
  fill_rows(6, 10, 25, 30, 30, 4);
  EXPECT_EQ(win.at(19, 29), 0x104);
}

TEST(BevelBoxDc, FillThenNestedOutlinesWithoutTheirEndPoints) {
  plat::Hdc dc = plat::create_compatible_dc(nullptr);
  ASSERT_NE(dc, nullptr);
  void* bits = nullptr;
  plat::Hbitmap dib = CreateTDDIB(dc, nullptr, 10, 8, &bits);
  ASSERT_NE(dib, nullptr);
  plat::Hgdiobj old = plat::select_object(dc, dib);
  // The bevel table is shared by the whole process, so the entry is kept here and put back at the
  // end.
  const bevel_colours saved = bevel_colour_table[5];
  bevel_colour_table[5].fill = 0xFF0000;   // blue
  bevel_colour_table[5].light = 0x0000FF;  // red
  bevel_colour_table[5].dark = 0x00FF00;   // green
  // The outer outline is 8 x 6 and the inner one 6 x 4, which leaves 4 x 2 for the fill. The light
  // top line covers 7 of its 8 pixels, and the corner belongs to the dark line.
  draw_bevel_box_dc(dc, 1, 1, 8, 6, 2, 5);
  draw_bevel_box_dc(dc, 0, 0, 10, 8, 1, bevel_colour_rows);  // no such entry: nothing
  std::vector<std::string> rows;
  const auto* px = static_cast<const std::uint16_t*>(bits);
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 10; ++x) {
      // Ten 16-bit pixels are 20 bytes, already a multiple of 4, so the rows have no padding and y
      // * 10 + x is the right index.
      const std::uint16_t p = px[y * 10 + x];
      row += p == 0 ? '.' : p == 0x001F ? 'F' : p == 0x7C00 ? 'L' : p == 0x03E0 ? 'D' : '?';
    }
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"..........", ".LLLLLLLD.", ".LLLLLLDD.", ".LLFFFFDD.", ".LLFFFFDD.",
                                            ".LLDDDDDD.", ".LDDDDDDD.", ".........."}));
  bevel_colour_table[5] = saved;
  // The bitmap has to be out of the DC before it is deleted.
  plat::select_object(dc, old);
  plat::delete_object(dib);
  plat::delete_dc(dc);
}

}  // namespace
