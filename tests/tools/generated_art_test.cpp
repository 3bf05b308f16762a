// The generated pictures a player tells things apart by: the shop's wares
// and the items in the bag, the text buttons' tiles of both programs, and
// the fonts' letters as the game draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/memory_blocks.h"
#include "generated_folder.h"
#include "gfx/gfx_fixture.h"
#include "gfx/image_reader.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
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

// The pixels a text inks when the game draws it at (10, 10) of a view
// filled with one colour, with the folder's font sheets.
std::set<std::pair<int, int>> inked(const char* text, int font) {
  FakeView view;
  draw_text(surface_main_view, text, 10, 10, font);
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      if (view.at(x, y) != 0x1234) out.insert({x, y});
  return out;
}

int rightmost(const std::set<std::pair<int, int>>& ink) {
  int r = -1;
  for (const auto& p : ink) r = std::max(r, p.first);
  return r;
}

// In a word the letters stand apart as the game draws them: the second
// letter of each pair keeps every pixel of its own and a clear column after
// the first, the letters f, g, j, p and y, which the game draws 2 pixels
// left of the pen, among them ("A Propos", "Charger", "loyal").
TEST_F(GeneratedArt, TheLettersOfAWordDoNotTouch) {
  std::vector<std::uint8_t> font0 = read("vgk/font16.vgk"), font1 = read("vgk/red16.vgk");
  ASSERT_EQ(font0.size(), 65280u);
  ASSERT_EQ(font1.size(), 65280u);
  font16_glyphs = font0.data();
  red16_glyphs = font1.data();
  set_test_colours();
  const char* pairs[] = {"op", "Pr", "ro", "po", "rg", "ge", "lg", "gy", "ya", "of",
                         "fa", "oj", "jo", "mp", "Ay", "Wj", "ig", "gu", "ap", "pp"};
  for (int font : {0, 1}) {
    for (const char* pair : pairs) {
      SCOPED_TRACE(std::string(pair) + " in font " + std::to_string(font));
      const std::string first(pair, 1), second(pair + 1, 1);
      const std::set<std::pair<int, int>> alone = inked(first.c_str(), font), both = inked(pair, font);
      const std::set<std::pair<int, int>> own = inked(second.c_str(), font);
      ASSERT_FALSE(alone.empty());
      ASSERT_FALSE(own.empty());
      std::set<std::pair<int, int>> added;
      for (const auto& p : both)
        if (!alone.count(p)) added.insert(p);
      EXPECT_EQ(added.size(), own.size());
      int leftmost = 1000;
      for (const auto& p : added) leftmost = std::min(leftmost, p.first);
      EXPECT_GE(leftmost, rightmost(alone) + 2);
    }
  }
  font16_glyphs = red16_glyphs = nullptr;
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

// The sheets a player meets in the menus and the shop carry no frame
// number: where the generator once wrote it, each frame holds one colour
// (or the parchment's two).
TEST_F(GeneratedArt, MenuAndShopPicturesCarryNoFrameNumbers) {
  // Pictures decoded as the high-colour program shows them.
  struct Picture {
    const char* file;
    int x0, y0, x1, y1;
    std::size_t colours;
  } pictures[] = {{"pcx/setting4.pcx", 350, 470, 390, 494, 1}, {"pcx/setting2.pcx", 350, 470, 390, 494, 1},
                  {"pcx/panel.pcx", 230, 286, 270, 310, 1},    {"pcx/blank.pcx", 230, 342, 270, 366, 1},
                  {"pcx/loadslav.pcx", 230, 174, 270, 198, 1}, {"pcx/bigskill.pcx", 480, 10, 530, 40, 2},
                  {"pcx/big2.pcx", 480, 10, 530, 40, 2},       {"pcx/big2bag2.pcx", 480, 10, 530, 40, 2}};
  for (const Picture& c : pictures) {
    SCOPED_TRACE(c.file);
    const std::vector<std::uint16_t> p = shown(path_of(c.file));
    ASSERT_FALSE(p.empty());
    EXPECT_LE(colours_in(p, c.x0, c.y0, c.x1, c.y1).size(), c.colours);
  }
  // Sheets of palette indices, every frame.
  struct Sheet {
    const char* file;
    int w, h, frames;
    int x0, y0, x1, y1;
  } sheets[] = {{"vgk/optbutt.vgk", 29, 29, 26, 2, 21, 6, 27},      {"vgk/flaganbr.vgk", 180, 152, 5, 0, 142, 40, 152},
                {"vgk/flaganfr.vgk", 180, 152, 5, 0, 142, 40, 152}, {"vgk/btalk.vgk", 80, 50, 6, 0, 0, 15, 13},
                {"vgk/btalkes1.vgk", 80, 50, 5, 0, 0, 15, 13},      {"vgk/ftalk.vgk", 80, 50, 4, 0, 0, 15, 13},
                {"vgk/chpanel.vgk", 115, 115, 8, 3, 95, 112, 112}};
  for (const Sheet& s : sheets) {
    const std::vector<std::uint8_t> sheet = read(s.file);
    for (int f = 0; f < s.frames; ++f) {
      const frame one = frame_of(sheet, f, s.w, s.h);
      ASSERT_FALSE(one.empty()) << s.file << " frame " << f;
      std::set<std::uint8_t> colours;
      for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) colours.insert(one[std::size_t(y * s.w + x)]);
      EXPECT_EQ(colours.size(), 1u) << s.file << " frame " << f;
    }
  }
}

// The shop draws the shopkeeper's talking mouth (80 x 50) at (178, 155) of
// its picture: in every shop it sits inside his face, which shows the
// mouth's first frame there while he is silent, his skin all round it.
TEST_F(GeneratedArt, TheShopkeepersMouthSitsInHisFace) {
  constexpr int x0 = 178, y0 = 155, w = 80, h = 50;
  const std::vector<std::uint8_t> mouth = read("vgk/btalk.vgk");
  const std::vector<std::uint8_t> pal = read("1757.pal");
  ASSERT_EQ(pal.size(), 768u);
  const auto colour = [&](std::uint8_t i) {
    const std::uint8_t* rgb = &pal[std::size_t(i) * 3];
    return std::uint16_t((rgb[0] >> 3) << 10 | (rgb[1] >> 3) << 5 | (rgb[2] >> 3));
  };
  const frame closed = frame_of(mouth, 0, w, h);
  ASSERT_FALSE(closed.empty());
  const std::uint16_t skin = colour(closed[0]);
  for (const char* file : {"pcx/enshop.pcx", "pcx/enshopsn.pcx", "pcx/enshopni.pcx", "pcx/frshop.pcx",
                           "pcx/frshopsn.pcx", "pcx/frshopni.pcx"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint16_t> p = shown(path_of(file));
    ASSERT_FALSE(p.empty());
    int unlike = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        unlike += p[std::size_t(y0 + y) * 800 + std::size_t(x0 + x)] != colour(closed[std::size_t(y * w + x)]) ? 1 : 0;
    EXPECT_EQ(unlike, 0);
    for (int d = 1; d <= 4; ++d) {
      EXPECT_EQ(colours_in(p, x0 - d, y0 - d, x0 + w + d, y0 - d + 1), std::set<std::uint16_t>{skin}) << "above";
      EXPECT_EQ(colours_in(p, x0 - d, y0 + h + d - 1, x0 + w + d, y0 + h + d), std::set<std::uint16_t>{skin})
          << "below";
      EXPECT_EQ(colours_in(p, x0 - d, y0, x0 - d + 1, y0 + h), std::set<std::uint16_t>{skin}) << "left";
      EXPECT_EQ(colours_in(p, x0 + w + d - 1, y0, x0 + w + d, y0 + h), std::set<std::uint16_t>{skin}) << "right";
    }
  }
}

// The group panel's and the hawk view's small pictures say what they mean
// by their shapes: every activity icon differs from every other by a
// picture of its own, the reload gauges of the weapon groups differ at each
// step, and the hawk view's "next" and "previous" arrows are mirror images
// of each other beside the danger sign.
TEST_F(GeneratedArt, PanelIconsTellThemselvesApartByTheirPictures) {
  const std::vector<std::uint8_t> modes = read("vgk/mode.vgk");
  std::vector<frame> activities;
  for (int f = 0; f < 15; ++f) activities.push_back(frame_of(modes, f, 30, 26));
  ASSERT_FALSE(activities.back().empty());
  expect_all_different(activities, 40, "activity icons");

  for (const char* file : {"vgk/reload.vgk", "vgk/grreload.vgk"}) {
    const std::vector<std::uint8_t> gauges = read(file);
    for (int step = 0; step < 4; ++step) {
      std::vector<frame> groups;
      for (int group = 0; group < 5; ++group) groups.push_back(frame_of(gauges, 4 * group + step, 67, 27));
      ASSERT_FALSE(groups.back().empty()) << file;
      expect_all_different(groups, 20, file);
    }
  }

  const std::vector<std::uint8_t> hawk = read("vgk/cambut2.vgk");
  constexpr int w = 19, h = 35;
  for (int state = 0; state < 2; ++state) {
    const frame next = frame_of(hawk, state, w, h), previous = frame_of(hawk, 2 + state, w, h);
    const frame danger = frame_of(hawk, 4 + state, w, h);
    ASSERT_FALSE(danger.empty());
    // The arrows are drawn about column 9: x and 18 - x are mirrors.
    int unmirrored = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        unmirrored += next[std::size_t(y * w + x)] != previous[std::size_t(y * w + (w - 1 - x))] ? 1 : 0;
    EXPECT_EQ(unmirrored, 0) << "state " << state;
    EXPECT_GE(differing(next, previous), 20) << "state " << state;
    EXPECT_GE(differing(next, danger), 30) << "state " << state;
  }
}

}  // namespace
