// Copies, stretches and pattern fills between memory DCs.
#include "gdi_fixture.h"

using namespace plat;
using gdi_test::Section;

namespace {

class GdiBlit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fault settings outlive the test that made them, so one left armed elsewhere could make a
    // copy here fail.
    fault_clear_all();
    gdi_init(false);
  }
};

TEST_F(GdiBlit, CopyOntoItselfEqualsMemmoveOfTheRows) {
  struct Case {
    int dx, dy;
    bool top_down;
  };
  // Both signs of each shift and both row orders, because an overlapping copy has to run in the
  // direction that reads a pixel before writing over it.
  for (Case c : {Case{25, 0, true}, Case{25, 0, false}, Case{-25, 0, true}, Case{0, 5, true}, Case{0, 5, false},
                 Case{0, -5, true}, Case{3, -4, false}, Case{-7, 6, true}}) {
    Section s(100, 30, 16, c.top_down);
    s.fill_pattern();
    std::vector<std::uint8_t> before(s.bits, s.bits + s.stride * s.height);
    // The part that stays inside after the shift.
    int sx = std::max(0, -c.dx), sy = std::max(0, -c.dy);
    // For the shift (-7, 6) the source starts at (7, 0), the size is 93 x 24 and the copy lands at
    // (0, 6), so both rectangles stay on the surface.
    int w = 100 - std::abs(c.dx), h = 30 - std::abs(c.dy);
    ASSERT_TRUE(bit_blt(s.dc, sx + c.dx, sy + c.dy, w, h, s.dc, sx, sy, ROP_SRCCOPY));
    std::vector<std::uint8_t> expected = before;
    // A bottom-up section stores its top row last: y 0 is row 29 of the memory.
    auto row = [&](std::vector<std::uint8_t>& v, int y) {
      return v.data() + std::size_t(c.top_down ? y : 29 - y) * std::size_t(s.stride);
    };
    // The source rows come from an untouched copy, since rows already moved in the expected image
    // may be sources of later ones.
    std::vector<std::uint8_t> copy = before;
    for (int y = 0; y < h; ++y)
      std::memmove(row(expected, y + sy + c.dy) + 2 * (sx + c.dx), row(copy, y + sy) + 2 * sx, std::size_t(w) * 2);
    // Comparing the whole memory also catches writes outside the destination rectangle.
    EXPECT_EQ(std::memcmp(expected.data(), s.bits, expected.size()), 0) << c.dx << "," << c.dy << " " << c.top_down;
  }
  // The game's scroll: a whole-width shift by one cell, which must be one memmove a row.
  Section s(100, 10);
  s.fill_pattern();
  std::vector<std::uint8_t> rows(s.bits, s.bits + s.stride * 10);
  ASSERT_TRUE(bit_blt(s.dc, 25, 0, 75, 10, s.dc, 0, 0, ROP_SRCCOPY));
  // 25 pixels of two bytes are 50 bytes and the 75 that stay are 150; all rows shift alike, so
  // their order in memory does not matter.
  for (int y = 0; y < 10; ++y) std::memmove(rows.data() + y * s.stride + 50, rows.data() + y * s.stride, 150);
  EXPECT_EQ(std::memcmp(rows.data(), s.bits, rows.size()), 0);
}

TEST_F(GdiBlit, CopiesAreClippedToBothSurfaces) {
  Section src(10, 10);
  src.fill_pattern();
  Section dst(10, 10);
  ASSERT_TRUE(bit_blt(dst.dc, -2, 7, 20, 20, src.dc, 0, 0, ROP_SRCCOPY));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // Destination column x shows source column x + 2, so columns 8 and 9 have no source and keep
      // their 0; rows 7 to 9 take source rows 0 to 2.
      std::uint16_t want = (y >= 7 && x + 2 < 10) ? src.p16(x + 2, y - 7) : 0;
      ASSERT_EQ(dst.p16(x, y), want) << x << "," << y;
    }
  // A source that starts outside leaves the uncovered destination alone.
  Section d2(10, 10);
  ASSERT_TRUE(bit_blt(d2.dc, 0, 0, 10, 10, src.dc, -3, 0, ROP_SRCCOPY));
  EXPECT_EQ(d2.p16(2, 0), 0);
  EXPECT_EQ(d2.p16(3, 0), src.p16(0, 0));
  EXPECT_TRUE(bit_blt(d2.dc, 0, 0, 0, 5, src.dc, 0, 0, ROP_SRCCOPY));
}

TEST_F(GdiBlit, EightBitSectionsCopyThroughTheirColourTable) {
  BitmapInfo info;
  info.colours[5] = RgbQuad{7, 128, 255, 0};  // red 255, green 128, blue 7
  info.colours[6] = RgbQuad{255, 255, 255, 0};
  Section src(4, 1, 8, true, &info);
  src.top_row(0)[0] = 5;
  src.top_row(0)[1] = 6;
  Section hi(4, 1, 16);
  ASSERT_TRUE(bit_blt(hi.dc, 0, 0, 4, 1, src.dc, 0, 0, ROP_SRCCOPY));
  // Five bits a channel: 255 gives 31 in the red bits (0x7C00), 128 gives 16 in the green bits
  // (0x0200), and 7 gives 0.
  EXPECT_EQ(hi.p16(0, 0), 0x7E00);
  EXPECT_EQ(hi.p16(1, 0), 0x7FFF);
  EXPECT_EQ(hi.p16(2, 0), 0);

  // Back to an 8-bit section: the nearest entry of its table.
  BitmapInfo other;
  other.colours[9] = RgbQuad{0, 120, 250, 0};
  other.colours[200] = RgbQuad{250, 250, 250, 0};
  Section eight(4, 1, 8, true, &other);
  ASSERT_TRUE(bit_blt(eight.dc, 0, 0, 4, 1, hi.dc, 0, 0, ROP_SRCCOPY));
  // The 16-bit step has rounded the colour, so no entry matches exactly; entry 9 is merely the
  // closest.
  EXPECT_EQ(eight.p8(0, 0), 9);
  EXPECT_EQ(eight.p8(1, 0), 200);
  EXPECT_EQ(eight.p8(2, 0), 0);
  // Between 8-bit sections: indexes unchanged when the tables agree, else mapped.
  Section same(4, 1, 8, true, &info);
  ASSERT_TRUE(bit_blt(same.dc, 0, 0, 4, 1, src.dc, 0, 0, ROP_SRCCOPY));
  EXPECT_EQ(same.p8(0, 0), 5);
  ASSERT_TRUE(bit_blt(eight.dc, 0, 0, 4, 1, src.dc, 0, 0, ROP_SRCCOPY));
  EXPECT_EQ(eight.p8(0, 0), 9);
  EXPECT_EQ(eight.p8(1, 0), 200);
}

TEST_F(GdiBlit, StretchTakesTheNearestSourcePixel) {
  struct Case {
    int sw, sh, w, h;
  };
  for (Case c : {Case{10, 8, 20, 16}, Case{10, 8, 40, 32}, Case{10, 8, 15, 12}, Case{7, 5, 10, 9}}) {
    Section src(c.sw, c.sh);
    src.fill_pattern();
    Section dst(c.w, c.h);
    ASSERT_TRUE(stretch_blt(dst.dc, 0, 0, c.w, c.h, src.dc, 0, 0, c.sw, c.sh, ROP_SRCCOPY));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        // The source pixel under the centre of the destination pixel, in whole numbers: from 10 to
        // 15 columns, x 1 gives 30 / 30 = 1 and x 2 gives 50 / 30 = 1.
        int sx = (2 * x + 1) * c.sw / (2 * c.w), sy = (2 * y + 1) * c.sh / (2 * c.h);
        ASSERT_EQ(dst.p16(x, y), src.p16(sx, sy)) << c.w << " at " << x << "," << y;
      }
  }
  // 2x doubles every pixel: each source pixel becomes a 2 x 2 block.
  Section src(6, 4);
  src.fill_pattern();
  Section dst(12, 8);
  ASSERT_TRUE(stretch_blt(dst.dc, 0, 0, 12, 8, src.dc, 0, 0, 6, 4, ROP_SRCCOPY));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(dst.p16(x, y), src.p16(x / 2, y / 2));
}

TEST_F(GdiBlit, StretchOfTheTopLeftOfASurfaceOntoItself) {
  // The zoomed view: the top-left half stretched over the whole surface.
  Section s(20, 10);
  s.fill_pattern();
  Section ref(20, 10);
  ASSERT_TRUE(bit_blt(ref.dc, 0, 0, 20, 10, s.dc, 0, 0, ROP_SRCCOPY));
  // Source and destination overlap: writing pixel (1, 0) destroys the source of pixels 2 and 3, so
  // the result is checked against the copy taken before.
  ASSERT_TRUE(stretch_blt(s.dc, 0, 0, 20, 10, s.dc, 0, 0, 10, 5, ROP_SRCCOPY));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(s.p16(x, y), ref.p16(x / 2, y / 2));
}

TEST_F(GdiBlit, StretchClipsAndRefusesMirroring) {
  Section src(4, 4);
  src.fill_pattern();
  Section dst(6, 6);
  ASSERT_TRUE(stretch_blt(dst.dc, -2, -2, 8, 8, src.dc, 0, 0, 4, 4, ROP_SRCCOPY));
  // Clipping must not move the scale: the mapping counts from the unclipped corner at -2, so
  // column 0 shows source column 1.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(dst.p16(x, y), src.p16((x + 2) / 2, (y + 2) / 2));
  EXPECT_FALSE(stretch_blt(dst.dc, 0, 0, -4, 4, src.dc, 0, 0, 4, 4, ROP_SRCCOPY));
  EXPECT_FALSE(stretch_blt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, 0, 4, ROP_SRCCOPY));
  // Coordinates at the limits of 32 bits are refused, while the two-million-wide stretch below
  // still goes through.
  EXPECT_FALSE(stretch_blt(dst.dc, INT32_MIN, 0, INT32_MAX, 4, src.dc, 0, 0, INT32_MAX, 4, ROP_SRCCOPY));
  EXPECT_TRUE(stretch_blt(dst.dc, -1000000, -7, 2000000, 20, src.dc, 0, 0, 3, 3, ROP_SRCCOPY));
  EXPECT_EQ(dst.p16(5, 5), src.p16(1, 1));  // column (2 * 1000005 + 1) * 3 / 4000000, row 25 * 3 / 40
}

TEST_F(GdiBlit, PatternFills) {
  Section s(6, 4);
  s.fill_pattern();
  ASSERT_TRUE(pat_blt(s.dc, 1, 1, 2, 2, ROP_WHITENESS));
  EXPECT_EQ(s.p16(1, 1), 0x7FFF);
  EXPECT_EQ(s.p16(2, 2), 0x7FFF);
  EXPECT_NE(s.p16(3, 2), 0x7FFF);
  // Negative sizes count back from the corner; BitBlt with a fill needs no source.
  ASSERT_TRUE(pat_blt(s.dc, 3, 3, -3, -3, ROP_BLACKNESS));
  // Three back from 3 covers columns and rows 0 to 2; the corner (3, 3) itself stays untouched.
  EXPECT_EQ(s.p16(0, 0), 0);
  EXPECT_EQ(s.p16(2, 2), 0);
  EXPECT_NE(s.p16(3, 3), 0);
  ASSERT_TRUE(bit_blt(s.dc, 0, 0, 6, 4, nullptr, 0, 0, ROP_BLACKNESS));
  EXPECT_EQ(s.p16(5, 3), 0);
  Hbrush brush = create_solid_brush(palette_rgb(255, 255, 19));
  Hgdiobj old = select_object(s.dc, brush);
  ASSERT_TRUE(pat_blt(s.dc, 0, 0, 100, 100, ROP_PATCOPY));
  // 255, 255 and 19 keep their top five bits, 31, 31 and 2: 0x7C00 + 0x03E0 + 2.
  EXPECT_EQ(s.p16(5, 3), 0x7FE2);
  // The brush has to leave the context before it can be deleted.
  select_object(s.dc, old);
  EXPECT_TRUE(delete_object(brush));
  ASSERT_TRUE(pat_blt(s.dc, 0, 0, 1, 1, ROP_DSTINVERT));
  // Inverting flips the fifteen colour bits and leaves the unused top bit clear.
  EXPECT_EQ(s.p16(0, 0), 0x7FE2 ^ 0x7FFF);
  // A pattern fill has no source, so a source copy is refused.
  EXPECT_FALSE(pat_blt(s.dc, 0, 0, 1, 1, ROP_SRCCOPY));
}

}  // namespace
