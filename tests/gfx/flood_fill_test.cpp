// Flood fill through the plot modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw_primitives.h"

namespace {

// A picture from rows of characters: '.' 0, '#' 1, '*' 0xFFFF, other letters their code.
struct picture {
  int w = 0, h = 0;
  std::vector<std::uint16_t> px;
  // Needs at least one row, and rows as long as the first, since w is taken from rows[0] and pixel
  // (x, y) is later looked up at y * w + x.
  explicit picture(const std::vector<std::string>& rows) : w(int(rows[0].size())), h(int(rows.size())) {
    for (const std::string& r : rows)
      for (char c : r) px.push_back(c == '.' ? 0 : c == '#' ? 1 : c == '*' ? 0xFFFF : std::uint16_t(c));
  }
  // The reverse of the constructor, so an expected picture can be written with the same letters; a
  // pixel filled with 'F' comes back as 'F'.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int y = 0; y < h; ++y) {
      std::string r;
      for (int x = 0; x < w; ++x) {
        const std::uint16_t p = px[std::size_t(y * w + x)];
        r += p == 0 ? '.' : p == 1 ? '#' : p == 0xFFFF ? '*' : char(p);
      }
      out.push_back(r);
    }
    return out;
  }
  // The seed point travels in the first two members of the shape rectangle; the other two stay 0.
  // Returns what draw_primitive returns.
  int fill(int x, int y, std::uint16_t colour, std::uint32_t mode = 0) {
    const plat::Rect seed{x, y, 0, 0};
    return draw_primitive(PRIMITIVE_FLOOD_FILL, nullptr, px.data(), w, h, colour, 0, &seed, mode);
  }
};

TEST(FloodFill, Regions) {
  // The winding picture needs spans followed both ways: from (0, 0) down to row 2, up again
  // through column 2, along row 0 to column 4, then down to row 4 and back left. The cases with
  // '*' cover 0xFFFF, which is left alone as a seed but must not be mistaken for the region when
  // it lies beside it.
  struct Case {
    const char* what;
    std::vector<std::string> before;
    int x, y;
    std::vector<std::string> after;
  } cases[] = {
      {"reaches the right border and its last column",
       {"..#...", "..#...", "..####"},
       4,
       0,
       {"..#FFF", "..#FFF", "..####"}},
      {"a lone pixel fills alone", {"###", "#.#", "###"}, 1, 1, {"###", "#F#", "###"}},
      {"spans joined below and above, not diagonally",
       {".#...", ".#.#.", "...#.", "####.", "#...."},
       0,
       0,
       {"F#FFF", "F#F#F", "FFF#F", "####F", "#FFFF"}},
      {"pixels of 0xFFFF outside the region stay", {"..#*", "..#*", "**#*"}, 0, 0, {"FF#*", "FF#*", "**#*"}},
      {"pixels of 0xFFFF inside the colour's region are not taken for it",
       {".*.", "...", "#.#"},
       0,
       0,
       {"F*F", "FFF", "#F#"}},
      {"a seed of 0xFFFF fills nothing", {"***", "*.*"}, 0, 0, {"***", "*.*"}},
      {"a seed outside the picture fills nothing", {"..", ".."}, 5, 0, {"..", ".."}},
  };
  for (const Case& c : cases) {
    picture p(c.before);
    // The result is 1 even where the seed fills nothing, so the picture compared below is what
    // tells the cases apart.
    EXPECT_EQ(p.fill(c.x, c.y, 'F'), 1) << c.what;
    EXPECT_EQ(p.rows(), c.after) << c.what;
  }
}

TEST(FloodFill, WholeScreenOfOneColour) {
  std::vector<std::uint16_t> px(800 * 600, 0x1234);
  const plat::Rect seed{400, 300, 0, 0};
  ASSERT_EQ(draw_primitive(PRIMITIVE_FLOOD_FILL, nullptr, px.data(), 800, 600, 0x0042, 0, &seed, 0), 1);
  EXPECT_EQ(px, std::vector<std::uint16_t>(800 * 600, 0x0042));
  // A maze of one-pixel corridors: many spans, no recursion to run out of.
  std::vector<std::uint16_t> maze(801 * 601, 0);
  // Odd rows are walls with one gap, at x = 800 in row 1, x = 0 in row 3, x = 800 in row 5 and so
  // on. The open rows thus form one long path that runs right, then left, down to row 600.
  for (int y = 0; y < 601; ++y)
    for (int x = 0; x < 801; ++x)
      if (y % 2 == 1 && ((y / 2) % 2 == 0 ? x != 800 : x != 0)) maze[std::size_t(y * 801 + x)] = 9;
  const plat::Rect corner{0, 0, 0, 0};
  ASSERT_EQ(draw_primitive(PRIMITIVE_FLOOD_FILL, nullptr, maze.data(), 801, 601, 5, 0, &corner, 0), 1);
  // Open pixels start at 0, walls are 9 and the fill is 5, so a remaining 0 is a part of the path
  // that was not reached. ASSERT stops at the first instead of reporting up to 481401 pixels.
  for (std::size_t i = 0; i < maze.size(); ++i) ASSERT_NE(maze[i], 0) << i;
}

TEST(FloodFill, PlotsWithTheModeInsideTheClip) {
  picture p({"....", "..##", "...."});
  for (std::uint16_t& v : p.px) v = v ? 0x7FFF : 0x0421;  // grey 1 region, white wall
  // The right edge is exclusive: column 3 belongs to the region but lies outside the clip, so it
  // keeps 0x0421 in rows 0 and 2.
  const plat::Rect clip{0, 0, 3, 3};
  // The list ends with an empty entry, and the mode carries PRIMITIVE_TAGS along with it.
  const primitive_tag tags[] = {{PRIMITIVE_TAG_CLIP, nullptr, 0, 0, &clip}, {}};
  const plat::Rect seed{0, 0, 0, 0};
  ASSERT_EQ(draw_primitive(PRIMITIVE_FLOOD_FILL, nullptr, p.px.data(), 4, 3, 0, 0, &seed,
                           PLOT_LIGHTEN | PRIMITIVE_TAGS, tags),
            1);
  const std::uint16_t lit = (4 << 10) | (4 << 5) | 4;  // 8 + 24 on the 8-bit scale
  EXPECT_EQ(p.px,
            (std::vector<std::uint16_t>{lit, lit, lit, 0x0421, lit, lit, 0x7FFF, 0x7FFF, lit, lit, lit, 0x0421}));
}

TEST(FloodFill, ImageStampKeepsToTheRegion) {
  // Each region pixel stamps the image at its place; pixels outside the region are put back.
  picture p({"...", ".#.", "..."});
  const std::vector<std::uint16_t> image(4, 0x0300);
  const primitive_tag tags[] = {{PRIMITIVE_TAG_IMAGE, image.data(), 2, 2, nullptr}, {}};
  const plat::Rect shape{0, 0, 2, 2};
  ASSERT_EQ(draw_primitive(PRIMITIVE_FLOOD_FILL, nullptr, p.px.data(), 3, 3, 0, 0, &shape, PLOT_IMAGE | PRIMITIVE_TAGS,
                           tags),
            1);
  // The ring around the centre is one pixel wide and the image is 2 x 2, so stamps overlap the
  // centre. Its value of 1 shows that it was put back.
  EXPECT_EQ(p.px, (std::vector<std::uint16_t>{0x300, 0x300, 0x300, 0x300, 1, 0x300, 0x300, 0x300, 0x300}));
}

}  // namespace
