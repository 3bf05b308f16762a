// The generated pictures a player tells things apart by: the shop's wares
// and the items in the bag, and the text buttons' tiles of both programs.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generated_folder.h"
#include "gfx/image_reader.h"
#include "tools/gen_art.h"

namespace {

using frame = std::vector<std::uint8_t>;

int differing(const frame& a, const frame& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

frame frame_of(const std::vector<std::uint8_t>& sheet, int index, int w, int h) {
  const std::size_t size = std::size_t(w * h), at = std::size_t(index) * size;
  if (sheet.size() < at + size) return {};
  return frame(sheet.begin() + std::ptrdiff_t(at), sheet.begin() + std::ptrdiff_t(at + size));
}

// Every pair of pictures differs in at least this many pixels: a shape of
// its own, not a tint or a digit.
void expect_all_different(const std::vector<frame>& pictures, int at_least, const char* what) {
  for (std::size_t a = 0; a < pictures.size(); ++a)
    for (std::size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_GE(differing(pictures[a], pictures[b]), at_least) << what << " " << a << " and " << b;
}

using GeneratedArt = GeneratedFolderTest;

// The shop's pictures (36 x 30) differ from each other, and each shows the
// item as the bag shows it (25 x 25 in ".\vgk\objects.vgk", outlined): the
// thing bought is the thing then carried.
TEST_F(GeneratedArt, TheShopsWaresDifferAndLookAsInTheBag) {
  constexpr int w = 36, h = 30, cell = 25, left = (w - cell) / 2, top = (h - cell) / 2;
  const std::vector<std::uint8_t> bag = read("vgk/objects.vgk");
  ASSERT_EQ(bag.size(), 70u * cell * cell);
  std::vector<frame> wares;
  for (int kind = 1; kind <= 61; ++kind) {
    const std::vector<std::uint8_t> ware = read("shop/" + std::to_string(kind) + ".vgk");
    if (ware.empty()) continue;
    ASSERT_EQ(ware.size(), std::size_t(w * h)) << kind;
    wares.push_back(ware);
    const frame carried = frame_of(bag, kind, cell, cell);
    int same = 0, drawn = 0;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) {
        const std::uint8_t b = carried[std::size_t(y * cell + x)];
        if (b == 0 || b == gen::ramp_wood + 0) continue;  // clear, or the outline
        ++drawn;
        same += ware[std::size_t((top + y) * w + left + x)] == b ? 1 : 0;
      }
    EXPECT_GT(drawn, 20) << kind;
    EXPECT_EQ(same, drawn) << kind;
  }
  EXPECT_EQ(wares.size(), 46u);
  expect_all_different(wares, 20, "wares");
}

// A text button's tiles of both programs show one picture: the 5-5-5 tiles
// are the palette tiles' colours, and the middle tile continues its ends.
TEST_F(GeneratedArt, TheTextButtonsLookAlikeInBothPrograms) {
  constexpr int w = 32, h = 22;
  const std::vector<std::uint8_t> narrow = read("vgk/stdbut.vgk"), wide = read("16bitvgk/stdbut.vgk");
  const std::vector<std::uint8_t> pal = read("1757.pal");
  ASSERT_EQ(narrow.size(), 24u * w * h);
  ASSERT_EQ(wide.size(), 2 * narrow.size());
  ASSERT_EQ(pal.size(), 768u);
  for (std::size_t i = 0; i < narrow.size(); ++i) {
    const std::uint8_t* rgb = &pal[std::size_t(narrow[i]) * 3];
    const int v = wide[2 * i] | wide[2 * i + 1] << 8;
    ASSERT_EQ(v, (rgb[0] >> 3) << 10 | (rgb[1] >> 3) << 5 | (rgb[2] >> 3)) << "pixel " << i;
  }
  // The raised one-row button, tiles 3, 4 and 5: the middle tile's rows are
  // the rows where the left tile ends and the right one begins.
  for (int y = 0; y < h; ++y) {
    const std::uint8_t left_end = narrow[std::size_t((3 * h + y) * w + w - 1)];
    const std::uint8_t right_start = narrow[std::size_t((5 * h + y) * w)];
    for (int x = 0; x < w; ++x) EXPECT_EQ(narrow[std::size_t((4 * h + y) * w + x)], left_end) << y;
    EXPECT_EQ(left_end, right_start) << y;
  }
}

// In every generated font a full stop sits on the base line, as the foot of
// an "o" does, while a comma's tail goes below it; a zero stands as tall as
// a one (not a raised "o"): each reads as itself.
TEST_F(GeneratedArt, StopsCommasAndZerosReadAsThemselves) {
  struct Sheet {
    const char* file;
    int w, h;
  } sheets[] = {{"vgk/font16.vgk", 16, 16},
                {"vgk/red16.vgk", 16, 16},
                {"vgk/stfont16.vgk", 16, 16},
                {"vgk/calig.vgk", 20, 31}};
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.file);
    const std::vector<std::uint8_t> sheet = read(s.file);
    // The highest and the lowest inked rows of a character's glyph (glyph g
    // is code g + 32).
    auto rows = [&](char c) {
      const frame g = frame_of(sheet, c - 32, s.w, s.h);
      int top = -1, foot = -1;
      for (std::size_t i = 0; i < g.size(); ++i)
        if (g[i] != 0) {
          if (top < 0) top = int(i) / s.w;
          foot = int(i) / s.w;
        }
      return std::pair{top, foot};
    };
    ASSERT_GE(rows('o').second, 0);
    EXPECT_EQ(rows('.').second, rows('o').second);
    EXPECT_GT(rows(',').second, rows('o').second);
    EXPECT_EQ(rows('0'), rows('1'));
  }
}

// The colour portraits (shown in the group panel when a member is selected,
// on the leader choice and in the message window) show each hero's head as
// the grey heads do: a face of several colours in the frame, not a plain
// block; two heroes' portraits differ.
TEST_F(GeneratedArt, ColourPortraitsShowAFace) {
  const std::vector<std::uint8_t> faces = read("vgk/faces.vgk");
  std::vector<frame> heroes;
  for (int id = 0; id < 43; ++id) {
    const frame f = frame_of(faces, id, 54, 60);
    ASSERT_FALSE(f.empty()) << id;
    std::array<bool, 256> used{};
    for (int y = 2; y < 58; ++y)
      for (int x = 2; x < 52; ++x) used[f[std::size_t(y * 54 + x)]] = true;
    int colours = 0;
    for (bool u : used) colours += u ? 1 : 0;
    EXPECT_GE(colours, 5) << "roster id " << id;
    heroes.push_back(f);
  }
  expect_all_different(heroes, 50, "colour portraits");
}

// An 800 x 600 picture of the folder decoded as the high-colour program
// shows it (0x8000: keyed); empty when it does not load.
std::vector<std::uint16_t> shown(const std::string& file) {
  std::vector<std::uint16_t> p(800 * 600, 0x8000);
  if (load_image(p.data(), 800, 600, file.c_str(), nullptr, nullptr, 0) != 1) return {};
  return p;
}

std::set<std::uint16_t> colours_in(const std::vector<std::uint16_t>& p, int x0, int y0, int x1, int y1) {
  std::set<std::uint16_t> colours;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) colours.insert(p[std::size_t(y) * 800 + std::size_t(x)]);
  return colours;
}

// The result pictures' ground and the shop's counter under "Quitter" are
// plain: no number drawn on them.
TEST_F(GeneratedArt, EndAndShopPicturesCarryNoStrayMarks) {
  struct Corner {
    const char* file;
    int x0, y0, x1, y1;
  } corners[] = {{"pcx/engwin.pcx", 0, 500, 200, 600},   {"pcx/englost.pcx", 0, 500, 200, 600},
                 {"pcx/frenwin.pcx", 0, 500, 200, 600},  {"pcx/frelost.pcx", 0, 500, 200, 600},
                 {"pcx/enshop.pcx", 600, 560, 790, 590}, {"pcx/frshopni.pcx", 600, 560, 790, 590}};
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.file);
    const std::vector<std::uint16_t> p = shown(path_of(c.file));
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(colours_in(p, c.x0, c.y0, c.x1, c.y1).size(), 1u);
  }
}

// No hero's portrait or large picture carries a number: the light yellow
// the numbers were written in is nowhere on them.
TEST_F(GeneratedArt, HeroPicturesCarryNoNumbers) {
  const std::uint8_t ink = gen::ramp_yellow + 7;
  struct Sheet {
    const char* file;
    std::size_t frame;
  } sheets[] = {{"vgk/faces.vgk", 54 * 60},
                {"vgk/pictures.vgk", 150 * 262},
                {"vgk/eng4.vgk", 150 * 262},
                {"vgk/vask5.vgk", 150 * 262}};
  for (const Sheet& s : sheets) {
    const std::vector<std::uint8_t> sheet = read(s.file);
    ASSERT_GE(sheet.size(), s.frame) << s.file;
    for (std::size_t i = 0; i < sheet.size(); ++i)
      if (sheet[i] == ink) {
        ADD_FAILURE() << s.file << " frame " << i / s.frame << " pixel " << i % s.frame;
        break;
      }
  }
}

// The connection screen of both programs is planks and a parchment: a
// handful of colours, nothing keyed. The parchment lies under the heading
// and under the whole row of buttons as the screen lays it out: the
// provider buttons (320 x 22) at (230, 419) and, with a second provider,
// 32 lower; "Maître" and then "Esclave" (96 x 22) 10 pixels apart to their
// left.
TEST_F(GeneratedArt, TheConnectionScreenIsWoodAndParchment) {
  const std::uint16_t parchment = gen::art_colour555(gen::ramp_ochre + 7);
  for (const char* file : {"tga/sideconn.tga", "pcx/sideconn.pcx"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint16_t> p = shown(path_of(file));
    ASSERT_FALSE(p.empty());
    const std::set<std::uint16_t> colours = colours_in(p, 0, 0, 800, 600);
    EXPECT_EQ(colours.count(0x8000), 0u);
    EXPECT_LE(colours.size(), 8u);
    EXPECT_EQ(colours_in(p, 300, 376, 480, 392), std::set<std::uint16_t>{parchment}) << "the heading";
    for (int row = 0; row < 2; ++row) {
      const int y = 419 + 32 * row;
      const struct {
        const char* what;
        int x0, x1;
      } buttons[] = {{"provider", 230, 550}, {"Maître", 124, 220}, {"Esclave", 18, 114}};
      for (const auto& b : buttons)
        EXPECT_EQ(colours_in(p, b.x0, y, b.x1, y + 22), std::set<std::uint16_t>{parchment})
            << b.what << " row " << row;
    }
  }
}

}  // namespace
