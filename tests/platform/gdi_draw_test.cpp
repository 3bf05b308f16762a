// Pens, lines, fills, rectangles and colour mapping on memory DCs.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

#include "gdi_fixture.h"
#include "platform/line_walk.h"

using namespace plat;
using gdi_test::Section;

namespace {

// Draws lines, fills, rectangles, ellipses and copies into in-memory sections and reads the pixels
// back to check them. SetUp clears injected faults and starts a high-colour display, so a 16-bit
// Section holds 5-5-5 values. Tests then select a pen, brush or clip region into the section's DC,
// draw, and inspect single pixels or the set of lit points. Line tests compare that set with the
// points line_dda reports, while the line walker is checked against a closed formula without a DC.
// Pens and brushes are deselected before deletion, because a selected object cannot be deleted.
class GdiDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    fault_clear_all();
    gdi_init(false);
  }
};

using Points = std::set<std::pair<int, int>>;

// Counts a pixel as drawn when its 16-bit value is not zero. That relies on sections starting out
// zeroed and on a pen colour that is not black, and it needs a 16-bit section because it reads
// through p16.
Points drawn(const Section& s) {
  Points p;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (s.p16(x, y)) p.insert({x, y});
  return p;
}

void collect(int x, int y, void* user) { static_cast<Points*>(user)->insert({x, y}); }
// Applies the bounds of a 16 by 16 section to the reported points, so the set matches what
// clipping should leave of a long line.
void collect_inside_16(int x, int y, void* user) {
  if (x >= 0 && x < 16 && y >= 0 && y < 16) collect(x, y, user);
}

TEST_F(GdiDraw, LinesLeaveOutTheirEndPointAndMatchLineDda) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // The cases cover both directions, both major axes, a diagonal and a zero-length line. A
  // reversed line is not the same set of points: (2,2) to (12,2) lights columns 2 to 11, and the
  // way back lights 12 down to 3.
  for (Case c : {Case{2, 2, 12, 2}, Case{12, 2, 2, 2}, Case{3, 1, 3, 14}, Case{1, 1, 9, 5}, Case{9, 5, 1, 1},
                 Case{2, 13, 13, 2}, Case{4, 4, 6, 14}, Case{5, 5, 5, 5}, Case{0, 0, 15, 15}}) {
    Section s(16, 16);
    Hpen pen = create_pen(PEN_SOLID, 1, rgb(255, 255, 255));
    Hgdiobj old = select_object(s.dc, pen);
    ASSERT_TRUE(move_to(s.dc, c.x1, c.y1, nullptr));
    ASSERT_TRUE(line_to(s.dc, c.x2, c.y2));
    Points got = drawn(s);
    Points dda;
    ASSERT_TRUE(line_dda(c.x1, c.y1, c.x2, c.y2, &collect, &dda));
    EXPECT_EQ(got, dda) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    EXPECT_EQ(got.count({c.x2, c.y2}), 0u);
    // One point per step along the longer axis, with the end left out. From (1,1) to (9,5) the
    // distances are 8 and 4, so 8 points are expected.
    std::size_t steps = std::size_t(std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)));
    EXPECT_EQ(got.size(), steps);
    // A zero-length line has no points, so its start is not lit either.
    if (steps) {
      EXPECT_EQ(got.count({c.x1, c.y1}), 1u);
    }
    // The last argument of move_to receives the position before the move, which shows where
    // line_to left it: on the end point, although that pixel was not drawn.
    Point now;
    move_to(s.dc, 0, 0, &now);
    EXPECT_EQ(now.x, c.x2);
    EXPECT_EQ(now.y, c.y2);
    select_object(s.dc, old);
    delete_object(pen);
  }
}

TEST_F(GdiDraw, LongLinesAreWalkedOnlyWhereTheyCanShow) {
  // The same points as the whole walk, inside the section.
  struct Case {
    int x1, y1, x2, y2;
  };
  // Each line starts and ends far outside the section but crosses it. The first one, for instance,
  // passes column 0 at its midpoint, on row 6.
  for (Case c : {Case{-100000, 3, 100000, 9}, Case{100000, 9, -100000, 3}, Case{5, -300000, 11, 200000},
                 Case{7, 200000, 2, -300000}, Case{-99999, -99998, 99999, 100000}}) {
    Section s(16, 16);
    Hpen pen = create_pen(PEN_SOLID, 1, rgb(255, 255, 255));
    Hgdiobj old = select_object(s.dc, pen);
    move_to(s.dc, c.x1, c.y1, nullptr);
    ASSERT_TRUE(line_to(s.dc, c.x2, c.y2));
    Points want;
    line_dda(c.x1, c.y1, c.x2, c.y2, &collect_inside_16, &want);
    // Two empty sets would compare equal below and prove nothing, so the line must really cross
    // the section.
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(drawn(s), want) << c.x1 << "," << c.y1;
    select_object(s.dc, old);
    delete_object(pen);
  }
}

// The walk steps from point to point by additions; each point must be the
// one worked out alone: along the longer axis one step a point, across it
// the nearest whole step to the true line (a tie towards the start), and
// its index in a plane the row times the stride plus the column. Lines in
// every direction, negative coordinates, windows of the points.
TEST(LineWalk, EachPointEqualsThePointWorkedOutAlone) {
  // Seven values for each of four coordinates give 2401 lines, including zero-length ones and both
  // signs of every slope.
  const int ends[] = {-300, -7, -1, 0, 1, 5, 13};
  for (int x1 : ends)
    for (int y1 : ends)
      for (int x2 : ends)
        for (int y2 : ends) {
          const std::int64_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
          const bool x_major = dx >= dy;
          // dmaj is also the number of points in the line, as the end is left out. When dx equals
          // dy, x counts as the longer axis.
          const std::int64_t dmaj = x_major ? dx : dy, dmin = x_major ? dy : dx;
          const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
          // The windows are half-open ranges of point numbers: the whole line, all but the start,
          // one beginning before the line, a piece from the middle, and one beginning at the end,
          // which must give nothing.
          const std::int64_t windows[][2] = {{0, INT64_MAX},
                                             {1, INT64_MAX},
                                             {-4, 3},
                                             {dmaj / 2, dmaj / 2 + 2},
                                             {dmaj, dmaj + 5}};
          for (const auto& window : windows) {
            // With stride 0 the index must equal the column alone, so a mistake in the column part
            // cannot hide behind the row part.
            for (const std::int64_t stride : {0, 37}) {
              const std::int64_t from = std::max<std::int64_t>(window[0], 0);
              std::int64_t i = from;
              for (line_cursor p(x1, y1, x2, y2, stride, window[0], window[1]); p.more(); p.next(), ++i) {
                // Adding dmaj - 1 rather than dmaj rounds an exact half down, towards the start.
                // With dmaj 8 and dmin 4, point 1 lies at 0.5 and gives 15 / 16 = 0, and point 3
                // lies at 1.5 and gives 31 / 16 = 1. For a zero-length line dmaj is 0, so the
                // division relies on the cursor giving no points there.
                const std::int64_t across = (2 * i * dmin + dmaj - 1) / (2 * dmaj);
                const std::int64_t x = x1 + sx * (x_major ? i : across), y = y1 + sy * (x_major ? across : i);
                if (p.i != i || p.x != x || p.y != y || p.index != y * stride + x) {
                  FAIL() << x1 << "," << y1 << " to " << x2 << "," << y2 << ", stride " << stride << ": point " << i
                         << " is (" << p.x << ", " << p.y << ") index " << p.index << ", not (" << x << ", " << y
                         << ")";
                }
              }
              // Every point of the window was given, the end left out.
              ASSERT_EQ(i, std::max(from, std::min(window[1], dmaj))) << x1 << "," << y1 << " to " << x2 << "," << y2;
            }
          }
        }
}

TEST_F(GdiDraw, JoinedLinesCloseABoxWithoutItsLastCorner) {
  // The selection box: four lines, the bottom-right corner left undrawn.
  Section s(30, 30);
  Hpen pen = create_pen(PEN_SOLID, 1, rgb(255, 255, 255));
  Hgdiobj old = select_object(s.dc, pen);
  // Each side moves to its own start first, so it does not continue from where the previous side
  // ended.
  auto line = [&](int x1, int y1, int x2, int y2) {
    move_to(s.dc, x1, y1, nullptr);
    line_to(s.dc, x2, y2);
  };
  line(4, 4, 20, 4);
  line(20, 4, 20, 20);
  line(4, 20, 20, 20);
  line(4, 4, 4, 20);
  Points got = drawn(s);
  // Each side lights 16 points. The corner (4,4) starts two sides and is counted once in the set,
  // which gives 64 - 1 = 63.
  EXPECT_EQ(got.size(), 16u * 4 - 1);
  EXPECT_EQ(got.count({20, 20}), 0u);
  EXPECT_EQ(got.count({20, 4}), 1u);
  EXPECT_EQ(got.count({4, 20}), 1u);
  select_object(s.dc, old);
  delete_object(pen);
}

TEST_F(GdiDraw, DottedAndDashedPens) {
  Section s(40, 3);
  Hpen dot = create_pen(PEN_DOT, 1, rgb(255, 255, 255));
  Hgdiobj old = select_object(s.dc, dot);
  move_to(s.dc, 0, 0, nullptr);
  line_to(s.dc, 10, 0);
  // Every second pixel is lit, counted from the start of the line. The loop runs past 10 to check
  // that the end point and what follows stay dark.
  for (int x = 0; x < 12; ++x) EXPECT_EQ(s.p16(x, 0) != 0, x < 10 && x % 2 == 0) << x;
  Hpen dash = create_pen(PEN_DASH, 1, rgb(255, 255, 255));
  select_object(s.dc, dash);
  move_to(s.dc, 0, 1, nullptr);
  line_to(s.dc, 40, 1);
  // The dash repeats every 24 pixels, 18 lit and 6 dark, so columns 18 to 23 are the gap and
  // column 24 is lit again.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(s.p16(x, 1) != 0, x % 24 < 18) << x;
  // Joined lines carry the pattern on; a move starts it afresh.
  move_to(s.dc, 0, 2, nullptr);
  // The first piece stops 13 pixels into a dash. The second must go on from there with its gap at
  // 18 to 23; starting afresh would light those columns.
  line_to(s.dc, 13, 2);
  line_to(s.dc, 30, 2);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(s.p16(x, 2) != 0, x % 24 < 18) << x;
  // Clears the dashes from the row, as the null pen check reads column 5 of it and expects zero.
  pat_blt(s.dc, 0, 2, 40, 1, ROP_BLACKNESS);
  // A null pen draws nothing but moves the position.
  select_object(s.dc, create_pen(PEN_NULL, 1, 0));
  EXPECT_TRUE(line_to(s.dc, 0, 2));
  EXPECT_EQ(s.p16(5, 2), 0);
  // Selecting the old pen hands back the null pen, which no variable holds, so it is deleted in
  // the same expression.
  delete_object(select_object(s.dc, old));
  delete_object(dot);
  delete_object(dash);
}

TEST_F(GdiDraw, FillsLeaveOutRightAndBottomEdges) {
  Section s(10, 10);
  Hbrush brush = create_solid_brush(rgb(255, 0, 0));
  EXPECT_EQ(fill_rect(s.dc, Rect{2, 3, 5, 7}, brush), 1);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(s.p16(x, y), (x >= 2 && x < 5 && y >= 3 && y < 7) ? 0x7C00 : 0);
  EXPECT_EQ(fill_rect(s.dc, Rect{-5, -5, 100, 1}, brush), 1);  // clipped
  EXPECT_EQ(s.p16(9, 0), 0x7C00);
  // An inverted rectangle counts as success with nothing to paint, unlike the null brush below,
  // which returns 0.
  EXPECT_EQ(fill_rect(s.dc, Rect{5, 5, 3, 3}, brush), 1);  // empty: nothing
  EXPECT_EQ(fill_rect(s.dc, Rect{0, 0, 1, 1}, nullptr), 0);
  // A system colour index + 1 stands for that colour's brush.
  EXPECT_EQ(fill_rect(s.dc, Rect{0, 9, 1, 10}, reinterpret_cast<Hbrush>(std::uintptr_t(16 + 1))), 1);
  EXPECT_EQ(s.p16(0, 9), colour_to_555(get_sys_color(16)));
  EXPECT_TRUE(delete_object(brush));
}

TEST_F(GdiDraw, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  Section s(10, 10);
  Hpen pen = create_pen(PEN_SOLID, 1, rgb(255, 255, 255));
  Hbrush brush = create_solid_brush(rgb(0, 0, 255));
  Hgdiobj old_pen = select_object(s.dc, pen);
  Hgdiobj old_brush = select_object(s.dc, brush);
  ASSERT_TRUE(rectangle(s.dc, 1, 2, 6, 8));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool inside = x >= 1 && x < 6 && y >= 2 && y < 8;
      // Right and bottom are exclusive, so the outline for 1, 2, 6, 8 runs along columns 1 and 5
      // and rows 2 and 7.
      bool edge = inside && (x == 1 || x == 5 || y == 2 || y == 7);
      ASSERT_EQ(s.p16(x, y), edge ? 0x7FFF : inside ? 0x001F : 0) << x << "," << y;
    }
  select_object(s.dc, get_stock_object(STOCK_NULL_BRUSH));
  // The left and right edges fall on the same column, 7, and the outline must still cover rows 0
  // to 2.
  ASSERT_TRUE(rectangle(s.dc, 7, 0, 8, 3));  // one column wide
  EXPECT_EQ(s.p16(7, 0), 0x7FFF);
  EXPECT_EQ(s.p16(7, 2), 0x7FFF);
  EXPECT_EQ(s.p16(7, 3), 0);
  select_object(s.dc, old_pen);
  select_object(s.dc, old_brush);
  delete_object(pen);
  delete_object(brush);
}

TEST_F(GdiDraw, ColoursOnAHighColourSection) {
  Section s(4, 1);
  struct Case {
    ColorRef colour;
    std::uint16_t value;
  };
  // Each channel loses its low three bits. For (255, 255, 19) that leaves 31, 31 and 2, packed as
  // 0x7C00 + 0x03E0 + 2 = 0x7FE2.
  for (Case c :
       {Case{palette_rgb(255, 255, 19), 0x7FE2}, Case{rgb(255, 255, 19), 0x7FE2}, Case{rgb(255, 128, 7), 0x7E00},
        Case{palette_rgb(7, 0, 0), 0}, Case{palette_rgb(8, 8, 8), 0x0421}, Case{rgb(255, 255, 255), 0x7FFF}}) {
    EXPECT_EQ(colour_to_555(c.colour), c.value);
    set_pixel(s.dc, 1, 0, c.colour);
    EXPECT_EQ(s.p16(1, 0), c.value) << std::hex << c.colour;
  }
  set_pixel(s.dc, 0, 0, rgb(255, 128, 7));
  // The bits lost on storing do not come back: 255 is kept as 31 and read as 248, and 7 is kept as
  // 0.
  EXPECT_EQ(get_pixel(s.dc, 0, 0), rgb(248, 128, 0));
  EXPECT_EQ(get_pixel(s.dc, 4, 0), 0xFFFFFFFFu);
  EXPECT_EQ(set_pixel(s.dc, -1, 0, 0), 0xFFFFFFFFu);
}

TEST_F(GdiDraw, ColoursOnAnEightBitSectionLandOnTheNearestEntry) {
  BitmapInfo info;
  // RgbQuad lists blue, green, red, so entry 10 below reads as red 250, green 250, blue 20.
  info.colours[0] = RgbQuad{0, 0, 0, 0};
  info.colours[10] = RgbQuad{20, 250, 250, 0};  // yellowish
  info.colours[11] = RgbQuad{0, 0, 250, 0};     // red
  info.colours[12] = RgbQuad{255, 255, 255, 0};
  Section s(4, 2, 8, true, &info);
  set_pixel(s.dc, 0, 0, palette_rgb(255, 255, 19));
  EXPECT_EQ(s.p8(0, 0), 10);
  set_pixel(s.dc, 1, 0, rgb(200, 30, 10));
  EXPECT_EQ(s.p8(1, 0), 11);
  Hbrush brush = create_solid_brush(palette_rgb(240, 240, 240));
  fill_rect(s.dc, Rect{0, 1, 4, 2}, brush);
  EXPECT_EQ(s.p8(3, 1), 12);
  // Reading gives the colour of the table entry, white, and not the (240, 240, 240) asked for.
  EXPECT_EQ(get_pixel(s.dc, 3, 1), rgb(255, 255, 255));
  ASSERT_TRUE(pat_blt(s.dc, 0, 1, 1, 1, ROP_BLACKNESS));
  EXPECT_EQ(s.p8(0, 1), 0);
  delete_object(brush);
}

}  // namespace

namespace {

TEST_F(GdiDraw, ClipRegionKeepsDrawingInsideButNotTheCopySource) {
  Section s(12, 12);
  Hgdiobj rgn = create_rect_rgn(2, 2, 8, 6);
  EXPECT_EQ(select_clip_rgn(s.dc, rgn), REGION_SIMPLE);
  EXPECT_TRUE(delete_object(rgn));  // the DC holds a copy
  ASSERT_TRUE(pat_blt(s.dc, 0, 0, 12, 12, ROP_WHITENESS));
  EXPECT_EQ(drawn(s).size(), 6u * 4);
  EXPECT_EQ(s.p16(2, 2), 0x7FFF);
  EXPECT_EQ(s.p16(8, 2), 0);
  EXPECT_EQ(set_pixel(s.dc, 1, 1, rgb(255, 0, 0)), 0xFFFFFFFFu);
  Hpen pen = create_pen(PEN_SOLID, 1, rgb(255, 0, 0));
  Hgdiobj old = select_object(s.dc, pen);
  move_to(s.dc, 0, 7, nullptr);
  // Row 7 lies below the region, whose last row is 5, so the count of lit pixels must stay at 24.
  line_to(s.dc, 12, 7);
  EXPECT_EQ(drawn(s).size(), 6u * 4);
  // The source of a copy may lie outside the clip; the destination may not.
  Section src(12, 12);
  src.fill_pattern();
  ASSERT_TRUE(bit_blt(s.dc, 0, 0, 12, 12, src.dc, 0, 0, ROP_SRCCOPY));
  EXPECT_EQ(s.p16(2, 2), src.p16(2, 2));
  EXPECT_EQ(s.p16(1, 1), 0);
  // The stretch doubles both directions, so (7,5) comes from (3,2). Clipping must not shift that
  // mapping.
  ASSERT_TRUE(stretch_blt(s.dc, 0, 0, 12, 12, src.dc, 0, 0, 6, 6, ROP_SRCCOPY));
  EXPECT_EQ(s.p16(7, 5), src.p16(3, 2));
  EXPECT_EQ(s.p16(8, 5), 0);
  EXPECT_EQ(select_clip_rgn(s.dc, nullptr), REGION_SIMPLE);
  ASSERT_TRUE(pat_blt(s.dc, 0, 0, 12, 12, ROP_BLACKNESS));
  EXPECT_TRUE(drawn(s).empty());
  EXPECT_EQ(select_clip_rgn(s.dc, rgn), REGION_ERROR);  // deleted
  select_object(s.dc, old);
  delete_object(pen);
}

TEST_F(GdiDraw, EllipseOutlineAndInside) {
  Section s(24, 16);
  Hpen pen = create_pen(PEN_DASH, 2, rgb(255, 0, 0));  // wide: drawn solid
  Hgdiobj old_pen = select_object(s.dc, pen);
  Hgdiobj old_brush = select_object(s.dc, get_stock_object(STOCK_NULL_BRUSH));
  ASSERT_TRUE(ellipse(s.dc, 2, 1, 22, 15));
  // Symmetric, inside the box (right and bottom exclusive), hollow in the middle.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      if (x < 2 || x >= 22 || y < 1 || y >= 15) {
        ASSERT_EQ(s.p16(x, y), 0) << x << "," << y;
      }
      // The box covers columns 2 to 21 and rows 1 to 14, so column x mirrors to 23 - x and row y
      // to 15 - y.
      ASSERT_EQ(s.p16(x, y), s.p16(23 - x, y)) << x << "," << y;
      ASSERT_EQ(s.p16(x, y), s.p16(x, 15 - y)) << x << "," << y;
    }
  EXPECT_EQ(s.p16(12, 1), 0x7C00);
  EXPECT_EQ(s.p16(12, 2), 0x7C00);  // two pixels thick
  EXPECT_EQ(s.p16(12, 3), 0);
  EXPECT_EQ(s.p16(2, 7), 0x7C00);
  EXPECT_EQ(s.p16(12, 8), 0);
  EXPECT_EQ(s.p16(2, 1), 0);  // the box's corner is outside
  // A brush fills the inside without touching the outline.
  Hbrush brush = create_solid_brush(rgb(0, 0, 255));
  select_object(s.dc, brush);
  ASSERT_TRUE(ellipse(s.dc, 2, 1, 22, 15));
  EXPECT_EQ(s.p16(12, 8), 0x001F);
  EXPECT_EQ(s.p16(12, 2), 0x7C00);
  // Boxes far larger than the section draw only what shows.
  ASSERT_TRUE(ellipse(s.dc, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
  EXPECT_EQ(s.p16(0, 0), 0x001F);
  // The bottom is exclusive, so the outline shows on row 2. Row 1 is expected to be fill already,
  // although the pen is 2 wide.
  ASSERT_TRUE(rectangle(s.dc, INT32_MIN, -5, INT32_MAX, 3));
  EXPECT_EQ(s.p16(0, 2), 0x7C00);
  EXPECT_EQ(s.p16(0, 1), 0x001F);
  select_object(s.dc, old_pen);
  select_object(s.dc, old_brush);
  delete_object(pen);
  delete_object(brush);
}

}  // namespace
