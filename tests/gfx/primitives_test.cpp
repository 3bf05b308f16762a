// Points, lines and boxes through the plot modes; the fade; the colour conversions.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/colour_convert.h"
#include "gfx/draw_primitives.h"
#include "gfx/gfx_fixture.h"

namespace {

// A 16-bit picture that is drawn on and read back in place. px holds w * h pixels in row order, so
// at() needs x in 0..w-1 and y in 0..h-1; it does no range check.
struct canvas {
  int w, h;
  std::vector<std::uint16_t> px;
  canvas(int width, int height, std::uint16_t fill) : w(width), h(height), px(std::size_t(width * height), fill) {}
  std::uint16_t& at(int x, int y) { return px[std::size_t(y * w + x)]; }
  int draw(int op, std::uint16_t c1, std::uint16_t c2, plat::Rect shape, std::uint32_t mode,
           const primitive_tag* tags = nullptr) {
    // Both pixel arguments are the same buffer, so a test finds the result where it set the
    // starting value. The shape is taken by value, which lets a caller write it in braces and
    // still gives the call an address that lasts until it returns.
    return draw_primitive(op, px.data(), px.data(), w, h, c1, c2, &shape, mode, tags);
  }
};

// The same 5-bit level in the three channels of a 555 pixel. v must be 0 to 31, since a larger
// value would run into the next channel; grey(10) is 10 + 320 + 10240 = 0x294A.
constexpr std::uint16_t grey(int v) { return std::uint16_t(v | (v << 5) | (v << 10)); }

// One 5-bit step is 8 on the 8-bit scale, so adding 24 lifts a channel from 10 to 13 and adding 8
// lifts it from 10 to 11. The last point of the line gets the smaller step.
TEST(Primitives, LineInLightenModeTreatsItsEndPointApart) {
  canvas c(8, 2, grey(10));  // channels at 80 on the 8-bit scale
  ASSERT_EQ(c.draw(PRIMITIVE_LINE, 0, 0, {0, 0, 3, 0}, PLOT_LIGHTEN), 1);
  EXPECT_EQ(c.at(0, 0), grey(13));  // 80 + 24
  EXPECT_EQ(c.at(1, 0), grey(13));
  EXPECT_EQ(c.at(2, 0), grey(13));
  EXPECT_EQ(c.at(3, 0), grey(11));  // 80 + 8
  EXPECT_EQ(c.at(4, 0), grey(10));
  EXPECT_EQ(c.at(0, 1), grey(10));
}

// Each mode on the first point of a line, which is plotted with the mode flags.
TEST(Primitives, PlotModes) {
  // One mode and the pixel value before and after it. A channel is limited at its ends: level 30
  // is 240, and 240 + 24 passes 255 and gives 31, while level 2 is 16, and 16 - 24 gives 0. Where
  // invert is combined with lighten or darken, the expected value shows no inversion: grey(13),
  // not grey(18).
  struct Case {
    const char* what;
    std::uint32_t mode;
    std::uint16_t before, after;
  } cases[] = {
      {"solid", 0, 0x1234, 0x0421},
      {"lighten near white saturates", PLOT_LIGHTEN, grey(30), grey(31)},
      {"lighten by 24", PLOT_LIGHTEN, grey(10), grey(13)},
      {"darken by 8", PLOT_DARKEN, grey(10), grey(9)},
      {"darken by 16", PLOT_DARKEN | DARKEN_BY_16, grey(10), grey(8)},
      {"darken by 24", PLOT_DARKEN | DARKEN_BY_24, grey(10), grey(7)},
      {"darken stops at black", PLOT_DARKEN | DARKEN_BY_24, grey(2), 0},
      {"invert", PLOT_INVERT, 0x1234, 0x7FFF - 0x1234},
      {"invert leaves keyed pixels", PLOT_INVERT, 0x8001, 0x8001},
      {"lighten comes before invert", PLOT_LIGHTEN | PLOT_INVERT, grey(10), grey(13)},
      {"darken comes before invert", PLOT_DARKEN | PLOT_INVERT, grey(10), grey(9)},
  };
  for (const Case& k : cases) {
    canvas c(5, 4, k.before);
    // The line runs from (1, 2) to (3, 2). Its first point is the one compared because the end
    // point may be treated differently; (4, 2), just past the end, and (1, 1), the row above, must
    // keep their old value.
    ASSERT_EQ(c.draw(PRIMITIVE_LINE, 0x0421, 0, {1, 2, 3, 2}, k.mode), 1) << k.what;
    EXPECT_EQ(c.at(1, 2), k.after) << k.what;
    EXPECT_EQ(c.at(4, 2), k.before) << k.what;
    EXPECT_EQ(c.at(1, 1), k.before) << k.what;
  }
}

TEST(Primitives, OperationsAndClip) {
  canvas c(6, 6, 7);
  // Operations 3, 0 and 6 are refused with 0, even when box style bits are given, and the canvas
  // must still be thirty-six sevens afterwards.
  EXPECT_EQ(c.draw(3, 1, 2, {0, 0, 5, 5}, BOX_STYLE | BOX_FILLED), 0);
  EXPECT_EQ(c.draw(0, 1, 2, {0, 0, 5, 5}, 0), 0);
  EXPECT_EQ(c.draw(6, 1, 2, {0, 0, 5, 5}, 0), 0);
  EXPECT_EQ(c.px, std::vector<std::uint16_t>(36, 7));
  // A clip tag keeps every plot inside it, even one beyond the target.
  const plat::Rect clip{2, 2, 40, 4};
  // The tag list is passed without a count, so the empty entry marks its end. The clip's right
  // side of 40 lies far beyond the 6-pixel canvas, so the plot must also stop at the canvas edge:
  // columns 2 to 5 and rows 2 and 3 are painted, the clip's bottom row 4 being left out.
  const primitive_tag tags[] = {{PRIMITIVE_TAG_CLIP, nullptr, 0, 0, &clip}, {}};
  ASSERT_EQ(c.draw(PRIMITIVE_BOX, 1, 2, {-3, -3, 10, 10}, BOX_STYLE | BOX_FILLED | PRIMITIVE_TAGS, tags), 1);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.at(x, y), (x >= 2 && y >= 2 && y < 4) ? 1 : 7) << x << "," << y;
  // A box without the style bit draws nothing.
  canvas d(6, 6, 7);
  // The return value is 1 although no pixel changes, so it tells that the operation was accepted,
  // not that something was drawn.
  EXPECT_EQ(d.draw(PRIMITIVE_BOX, 1, 2, {0, 0, 5, 5}, BOX_FILLED), 1);
  EXPECT_EQ(d.px, std::vector<std::uint16_t>(36, 7));
}

// A 5 x 4 box drawn in a style, as a picture of characters: . untouched, 1 colour, 2 second colour.
std::vector<std::string> box_picture(std::uint32_t style, plat::Rect corners) {
  // Seven by six leaves a margin of one pixel round a box with corners (1, 1) and (5, 4), so a
  // plot that goes one too far shows up in the picture.
  canvas c(7, 6, 0);
  c.draw(PRIMITIVE_BOX, 1, 2, corners, BOX_STYLE | style);
  std::vector<std::string> rows;
  for (int y = 0; y < 6; ++y) {
    std::string r;
    // The pixel value itself picks the character, which works only while the canvas holds 0, 1 or
    // 2. That is why the background is 0 and the colours are 1 and 2.
    for (int x = 0; x < 7; ++x) r += ".12"[c.at(x, y)];
    rows.push_back(r);
  }
  return rows;
}

// Box corners are inclusive: 1 to 5 gives five columns and 1 to 4 gives four rows. In the raised
// and sunken styles the top and left edges share one colour and own the two corners where the
// colours meet, so raised has colour 1 at top right and bottom left. Outline with raised gives the
// same picture as raised alone.
TEST(Primitives, BoxStyles) {
  struct Case {
    const char* what;
    std::uint32_t style;
    std::vector<std::string> want;
  } cases[] = {
      {"outline", BOX_OUTLINE, {".......", ".11111.", ".1...1.", ".1...1.", ".11111.", "......."}},
      {"outline and inside", BOX_OUTLINE_FILLED, {".......", ".11111.", ".12221.", ".12221.", ".11111.", "......."}},
      {"filled", BOX_FILLED, {".......", ".11111.", ".11111.", ".11111.", ".11111.", "......."}},
      {"raised", BOX_RAISED, {".......", ".11111.", ".1...2.", ".1...2.", ".12222.", "......."}},
      {"sunken", BOX_SUNKEN, {".......", ".22222.", ".2...1.", ".2...1.", ".21111.", "......."}},
      {"outline then raised",
       BOX_OUTLINE | BOX_RAISED,
       {".......", ".11111.", ".1...2.", ".1...2.", ".12222.", "......."}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(box_picture(k.style, {1, 1, 5, 4}), k.want) << k.what;
    // The opposite corner comes first here, so the box has to put its corners in order before it
    // decides which edges are top and left.
    EXPECT_EQ(box_picture(k.style, {5, 4, 1, 1}), k.want) << k.what << " (corners swapped)";
  }
}

// The shape's right and bottom are exclusive here, unlike a box: {3, 2, 7, 6} is 4 x 4, so each
// texel of the 2 x 2 image covers 2 x 2 pixels. Texel 20 starts at column 5, texel 30 fills rows 4
// and 5, and the keyed texel leaves the background 5 at (6, 5).
TEST(Primitives, ImageStampStretchesOntoTheShapesSize) {
  const std::vector<std::uint16_t> image = {10, 20, 30, 0x8000};  // 2 x 2, one keyed
  canvas c(8, 8, 5);
  const primitive_tag tags[] = {{PRIMITIVE_TAG_IMAGE, image.data(), 2, 2, nullptr}, {}};
  ASSERT_EQ(c.draw(PRIMITIVE_POINT, 0, 0, {3, 2, 7, 6}, PLOT_IMAGE | PRIMITIVE_TAGS, tags), 1);
  EXPECT_EQ(c.at(3, 2), 10);
  EXPECT_EQ(c.at(4, 3), 10);
  EXPECT_EQ(c.at(5, 2), 20);
  EXPECT_EQ(c.at(3, 5), 30);
  EXPECT_EQ(c.at(6, 5), 5);  // keyed
  EXPECT_EQ(c.at(7, 2), 5);
  EXPECT_EQ(c.at(2, 2), 5);
}

TEST(Primitives, WindowEntryPoints) {
  FakeWindow win(3, 10, 8, 0);
  EXPECT_EQ(draw_line_in_window(3, 0, 1, 4, 1, 9, 0), 1);
  for (int x = 0; x <= 4; ++x) EXPECT_EQ(win.at(x, 1), 9) << x;
  EXPECT_EQ(win.at(5, 1), 0);
  // The corners are given in reverse, so the box covers columns 2 to 6 and rows 4 to 6. Its inside
  // is just row 5, columns 3 to 5, where (4, 5) takes the second colour.
  EXPECT_EQ(draw_box_in_window(3, 6, 6, 2, 4, 1, 2, BOX_STYLE | BOX_OUTLINE_FILLED), 1);
  EXPECT_EQ(win.at(2, 4), 1);
  EXPECT_EQ(win.at(4, 5), 2);
  // Taken after the successful draws, so the comparison shows that the refused calls changed
  // nothing in window 3.
  const std::vector<std::uint16_t> before = win.front;
  EXPECT_EQ(draw_line_in_window(4, 0, 0, 5, 5, 9, 0), 0);  // no window 4
  EXPECT_EQ(draw_box_in_window(4, 0, 0, 5, 5, 9, 0, BOX_STYLE | BOX_FILLED), 0);
  EXPECT_EQ(win.front, before);
}

TEST(Fade, StepsOfEachMode) {
  std::vector<std::uint16_t> px = {0, 0x7FFF, 0x0421, std::uint16_t((31 << 10) | 1), 0x8000};
  // Down: black stays, nothing wraps, and 31 steps take anything to black.
  std::vector<std::uint16_t> down = px;
  ASSERT_EQ(fade_pixels(down.data(), 5, 1, nullptr, 0, 0, nullptr, 0, FADE_DOWN), 1);
  // White goes from 31 to 30 in each channel, which is 0x7BDE. The fourth pixel loses one from red
  // and its last one from blue, and the fifth keeps bit 15.
  EXPECT_EQ(down, (std::vector<std::uint16_t>{0, 0x7BDE, 0, std::uint16_t(30 << 10), 0x8000}));
  // Thirty more steps after the first make 31, which is exactly what a channel at 31 needs to
  // reach 0.
  for (int i = 1; i < 31; ++i) fade_pixels(down.data(), 5, 1, nullptr, 0, 0, nullptr, 0, FADE_DOWN);
  EXPECT_EQ(down, (std::vector<std::uint16_t>{0, 0, 0, 0, 0x8000}));
  std::vector<std::uint16_t> up = {0, 0x7FFF};
  fade_pixels(up.data(), 2, 1, nullptr, 0, 0, nullptr, 0, FADE_UP | FADE_DOWN);  // up is tested first
  EXPECT_EQ(up, (std::vector<std::uint16_t>{0x0421, 0x7FFF}));
  // Toward a reference, one step a channel; without a reference nothing moves.
  std::vector<std::uint16_t> to = {std::uint16_t((5 << 10) | (5 << 5) | 5), 7};
  const std::vector<std::uint16_t> ref = {std::uint16_t((9 << 10) | (5 << 5) | 1), 7};
  fade_pixels(to.data(), 2, 1, nullptr, 0, 0, nullptr, 0, FADE_TOWARD_REFERENCE);
  EXPECT_EQ(to[0], std::uint16_t((5 << 10) | (5 << 5) | 5));
  // Red 5 moves up toward 9 and becomes 6, green already matches, and blue 5 moves down toward 1
  // and becomes 4.
  fade_pixels(to.data(), 2, 1, ref.data(), 2, 1, nullptr, 0, FADE_TOWARD_REFERENCE);
  EXPECT_EQ(to[0], std::uint16_t((6 << 10) | (5 << 5) | 4));
  // An area is cut to the target.
  std::vector<std::uint16_t> grid(4 * 3, 0x0421);
  // The sides are inclusive: cut to the 4 x 3 grid, the area is columns 2 and 3 of rows 0 and 1.
  const plat::Rect area{2, -5, 9, 1};
  fade_pixels(grid.data(), 4, 3, nullptr, 0, 0, &area, 0, FADE_DOWN);
  EXPECT_EQ(grid,
            (std::vector<std::uint16_t>{0x0421, 0x0421, 0, 0, 0x0421, 0x0421, 0, 0, 0x0421, 0x0421, 0x0421, 0x0421}));
}

// Every 16-bit value, one step down and one up, at the start of an area and
// past its middle (fades step several pixels at once): each channel moves
// alone and stops at its end, bit 15 stays, and pixels off the area stay.
TEST(Fade, EveryValueStepsChannelByChannel) {
  // The expected result worked out one channel at a time, so that no carry or borrow can pass
  // between neighbours. For example, 0x8020 stepped down is 0x8000: green goes from 1 to 0, blue
  // stays at 0 and bit 15 is kept.
  const auto step = [](std::uint16_t p, bool down) {
    int out = p & 0x8000;
    for (int shift : {0, 5, 10}) {
      const int c = (p >> shift) & 31;
      out |= (down ? (c > 0 ? c - 1 : c) : (c < 31 ? c + 1 : c)) << shift;
    }
    return std::uint16_t(out);
  };
  for (const std::uint32_t mode : {std::uint32_t(FADE_DOWN), std::uint32_t(FADE_UP)}) {
    // Moving the left side changes both where a row starts in memory and how many pixels it has,
    // 256, 255 or 254, so groups of pixels begin and end at different places.
    for (const int left : {1, 2, 3}) {
      // Row y holds the values y * 256 + 0..255 from column 1; columns 0,
      // 257 and 258 are off the area.
      canvas c(259, 256, 0x7FFF);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) c.at(x + 1, y) = std::uint16_t(y * 256 + x);
      // The fade works in place, so the old values must be copied first.
      const canvas before = c;
      const plat::Rect area{left, 0, 256, 255};
      fade_pixels(c.px.data(), c.w, c.h, nullptr, 0, 0, &area, 0, mode);
      for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < c.w; ++x) {
          const std::uint16_t was = before.px[std::size_t(y * c.w + x)];
          const std::uint16_t want = x >= left && x <= 256 ? step(was, mode == FADE_DOWN) : was;
          ASSERT_EQ(c.at(x, y), want) << "mode " << mode << " left " << left << " x " << x << " y " << y;
        }
      }
    }
  }
}

TEST(Colours, ConversionTable) {
  // Inputs outside 0..255 are limited, then the low three bits are dropped: 300 becomes 31, -5
  // becomes 0 and 128 becomes 16.
  EXPECT_EQ(rgb_to_555(300, -5, 128), 0x7C10);
  EXPECT_EQ(rgb_to_555(255, 254, 0), 0x7FE0);
  // Here a component is cut to its low byte instead of limited, so 0x112 becomes 0x12. Red goes in
  // the lowest byte.
  EXPECT_EQ(pack_rgb(0x112, 0x34, 0x56), 0x563412u);
  std::uint16_t p = 0;
  std::uint32_t v = 0;
  std::uint8_t b[3] = {};
  // This input has red in bits 16 to 23: 0xFF gives 31, 0x80 gives 16, and 0x07 is below one step
  // and gives 0.
  EXPECT_EQ(bgr_to_555(&p, 0x00FF8007), 1);
  EXPECT_EQ(p, 0x7E00);
  // The bytes come out blue, green, red. A channel is widened by a shift of three, so 31 becomes
  // 248, not 255.
  EXPECT_EQ(rgb555_to_bgr_bytes(b, 0x7E01), 1);
  EXPECT_EQ(b[0], 8);
  EXPECT_EQ(b[1], 128);
  EXPECT_EQ(b[2], 248);
  EXPECT_EQ(store_rgb_555(&p, 8, 16, 400), 1);
  EXPECT_EQ(p, (1 << 10) | (2 << 5) | 31);
  EXPECT_EQ(store_packed_rgb(&v, 1, 2, 3), 1);
  EXPECT_EQ(v, 0x030201u);
  // Red is the low byte in the packed form: 0x08 gives 1, 0xF8 gives 31 and 0x18 gives 3.
  EXPECT_EQ(packed_rgb_to_555(&p, 0x0018F808), 1);
  EXPECT_EQ(p, (1 << 10) | (31 << 5) | 3);
  EXPECT_EQ(rgb555_to_packed(&v, 0x7C1F), 1);
  EXPECT_EQ(v, 0xF800F8u);
  const std::uint32_t bgr = 0x00F80008;  // red 248, green 0, blue 8
  EXPECT_EQ(bgr_value_to_555(&bgr), std::uint16_t((31 << 10) | 1));
  EXPECT_EQ(rgb555_to_bgr_value(std::uint16_t((31 << 10) | 1)), 0x00F80008u);
}

}  // namespace
