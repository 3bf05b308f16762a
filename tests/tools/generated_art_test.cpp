// The generated pictures a player tells things apart by: the shop's wares,
// the items in the bag and on the ground, the traps on the map, the text
// buttons' tiles of both programs, and the fonts' letters as the game draws
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <array>
#include <cstring>
#include <set>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/memory_blocks.h"
#include "generated_folder.h"
#include "gfx/gfx_fixture.h"
#include "gfx/image_reader.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/briefing_tracks.h"
#include "resources/cp1252.h"
#include "tools/art/art.h"
#include "tools/art/graphics.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/french_levels.h"
#include "tools/levels/map_builder.h"
#include "world/cell_queries.h"
#include "world/level_file.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"
#include "world/items.h"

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

// Every item a unit can carry, drop or find on the ground has a picture in
// each of the three item sheets (day, snow, night) and a name for the
// pointer's hint.
TEST_F(GeneratedArt, EveryItemHasItsPictureAndItsName) {
  load_item_names();
  for (const char* sheet : {"vgk/objects.vgk", "vgk/objectsn.vgk", "vgk/objectni.vgk"}) {
    const std::vector<std::uint8_t> pictures = read(sheet);
    ASSERT_EQ(pictures.size(), 70u * 625) << sheet;
    for (int kind = 1; kind < 70; ++kind) {
      const frame f = frame_of(pictures, kind, 25, 25);
      const auto drawn = std::count_if(f.begin(), f.end(), [](std::uint8_t v) { return v != 0; });
      EXPECT_GE(drawn, 40) << sheet << " " << kind;
      EXPECT_GE(std::count(f.begin(), f.end(), 0), 100) << sheet << " " << kind;  // the ground round it
    }
  }
  for (int kind = 1; kind < 70; ++kind) EXPECT_GT(std::strlen(item_names[std::size_t(kind)].data()), 2u) << kind;
}

// The traps and the whirlpool are drawn over the ground of their cell: each
// frame shows the thing with the ground round it, and the frames move. The
// laid mantrap looks as the trap item does in the bag, and it closes with
// blood on its last frame.
TEST_F(GeneratedArt, TheTrapsLookLikeTraps) {
  struct sheet_case {
    const char* file;
    int size;
    int least_drawn;
  };
  static constexpr sheet_case sheets[] = {
      {"vgk/mantrap.vgk", 25, 60},    {"16bitvgk/rope.vgk", 25, 30},    {"16bitvgk/ropes.vgk", 25, 30},
      {"16bitvgk/ropen.vgk", 25, 30}, {"vgk/rope.vgk", 25, 30},         {"vgk/ropes.vgk", 25, 30},
      {"vgk/ropen.vgk", 25, 30},      {"16bitvgk/pit.vgk", 75, 300},    {"vgk/pit.vgk", 75, 300},
      {"16bitvgk/pitn.vgk", 75, 300}, {"vgk/pits.vgk", 75, 300},        {"vgk/pitn.vgk", 75, 300},
      {"16bitvgk/wpool.vgk", 25, 40}, {"16bitvgk/wpoolni.vgk", 25, 40}, {"vgk/wpoolni.vgk", 25, 40},
  };
  for (const sheet_case& c : sheets) {
    SCOPED_TRACE(c.file);
    const std::vector<std::uint8_t> sheet = read(c.file);
    const std::size_t size = std::size_t(c.size * c.size);
    ASSERT_GE(sheet.size(), 2 * size);
    for (std::size_t f = 0; f < sheet.size() / size; ++f) {
      const frame picture = frame_of(sheet, int(f), c.size, c.size);
      const auto clear = std::count(picture.begin(), picture.end(), 0);
      EXPECT_GE(clear, std::ptrdiff_t(size / 3)) << f;
      EXPECT_GE(std::ptrdiff_t(size) - clear, c.least_drawn) << f;
    }
    EXPECT_GE(differing(frame_of(sheet, 0, c.size, c.size), frame_of(sheet, 1, c.size, c.size)), 10);
  }
  const std::vector<std::uint8_t> trap = read("vgk/mantrap.vgk"), bag = read("vgk/objects.vgk");
  ASSERT_EQ(trap.size(), 4u * 625);
  EXPECT_EQ(frame_of(trap, 0, 25, 25), frame_of(bag, 6, 25, 25));
  for (int f = 1; f < 4; ++f) EXPECT_GE(differing(frame_of(trap, f - 1, 25, 25), frame_of(trap, f, 25, 25)), 20) << f;
  const frame shut = frame_of(trap, 3, 25, 25);
  EXPECT_GE(std::count_if(shut.begin(), shut.end(),
                          [](std::uint8_t v) { return v >= gen::ramp_red && v < gen::ramp_red + 8; }),
            6);
}

bool drawn_at(const frame& f, int x, int y) { return f[std::size_t(y * 25 + x)] != 0; }
int drawn_in(const frame& f, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += drawn_at(f, x, y) ? 1 : 0;
  return n;
}
int in_ramp(const frame& f, int ramp) {
  return int(std::count_if(f.begin(), f.end(), [ramp](std::uint8_t v) { return v >= ramp && v < ramp + 8; }));
}

// A built barricade is a wall of logs across the way its builder faced,
// stakes poking out on that side: by day, in snow and at night, in both
// programs. A piece spans its cell along the wall, so that a line of pieces
// joins into one wall, and the two pieces of a straight line differ.
TEST_F(GeneratedArt, BarricadesAreWallsOfLogs) {
  const struct {
    const char* file;
    int ramp, least;  // the logs' ramp (the snow on them in snow)
  } sheets[] = {{"16bitvgk/barrac.vgk", gen::ramp_wood, 150},
                {"vgk/spear.vgk", gen::ramp_wood, 150},
                {"vgk/spears.vgk", gen::ramp_snow, 40},
                {"16bitvgk/spearn.vgk", gen::ramp_wood, 150},
                {"vgk/spearn.vgk", gen::ramp_wood, 150}};
  // Where the wall runs and where its stakes point: a piece facing down
  // (0) lies across the middle row, its stakes below it; and so on round.
  const struct {
    int piece;
    int wall_x0, wall_y0, wall_x1, wall_y1;  // a line of cells the logs cover whole
    int stake_x0, stake_y0, stake_x1, stake_y1, behind_x0, behind_y0, behind_x1, behind_y1;
  } shapes[] = {
      {0, 0, 12, 24, 12, 0, 19, 24, 22, 0, 0, 24, 3},  {6, 0, 12, 24, 12, 0, 2, 24, 5, 0, 21, 24, 24},
      {3, 12, 0, 12, 24, 2, 0, 5, 24, 21, 0, 24, 24},  {9, 12, 0, 12, 24, 19, 0, 22, 24, 0, 0, 3, 24},
      {2, 0, 0, 24, 24, 1, 14, 10, 23, 19, 0, 24, 5},  {8, 0, 0, 24, 24, 14, 1, 23, 10, 0, 19, 5, 24},
      {5, 0, 24, 24, 0, 1, 1, 10, 10, 19, 19, 24, 24}, {11, 0, 24, 24, 0, 14, 14, 23, 23, 0, 0, 5, 5},
  };
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet.file);
    const std::vector<std::uint8_t> pieces = read(sheet.file);
    ASSERT_EQ(pieces.size(), 12u * 625);
    for (int f = 0; f < 12; ++f) {
      const frame p = frame_of(pieces, f, 25, 25);
      EXPECT_GE(std::set<std::uint8_t>(p.begin(), p.end()).size(), 5u) << f;  // shaded, not one colour
      EXPECT_GE(std::count(p.begin(), p.end(), 0), 150) << f;                 // the ground shows round it
      EXPECT_GE(in_ramp(p, sheet.ramp), sheet.least) << f;
    }
    for (const auto& s : shapes) {
      SCOPED_TRACE(s.piece);
      const frame p = frame_of(pieces, s.piece, 25, 25);
      for (int k = 0; k <= 24; ++k)
        EXPECT_TRUE(
            drawn_at(p, s.wall_x0 + (s.wall_x1 - s.wall_x0) * k / 24, s.wall_y0 + (s.wall_y1 - s.wall_y0) * k / 24))
            << k;
      EXPECT_GE(drawn_in(p, s.stake_x0, s.stake_y0, s.stake_x1, s.stake_y1), 6);
      EXPECT_EQ(drawn_in(p, s.behind_x0, s.behind_y0, s.behind_x1, s.behind_y1), 0);
    }
    for (const int first : {0, 3, 6, 9})
      EXPECT_GE(differing(frame_of(pieces, first, 25, 25), frame_of(pieces, first + 1, 25, 25)), 10) << first;
  }
  EXPECT_EQ(read("16bitvgk/barrac.vgk"), read("vgk/spear.vgk"));
  // The night's wood is darker than the day's.
  const frame day = frame_of(read("vgk/spear.vgk"), 0, 25, 25), night = frame_of(read("vgk/spearn.vgk"), 0, 25, 25);
  int darker = 0;
  for (std::size_t i = 0; i < day.size(); ++i) darker += night[i] < day[i] ? 1 : 0;
  EXPECT_GE(darker, 150);
}

// The shop's corner button of network games: a purse under each side's
// colours, pressed and raised.
TEST_F(GeneratedArt, TheShopButtonShowsAPurseUnderEachSidesColours) {
  const std::vector<std::uint8_t> sheet = read("vgk/shopbut.vgk");
  ASSERT_EQ(sheet.size(), 4u * 29 * 29);
  std::vector<frame> buttons;
  for (int f = 0; f < 4; ++f) buttons.push_back(frame_of(sheet, f, 29, 29));
  expect_all_different(buttons, 20, "shop button");
  for (const frame& b : buttons) EXPECT_GE(in_ramp(b, gen::ramp_yellow), 30);  // the coins
  EXPECT_GE(in_ramp(buttons[0], gen::ramp_red), 20);
  EXPECT_GE(in_ramp(buttons[2], gen::ramp_blue), 20);
}

// The caves' animated ground: the river (the lava of level 30) runs, the
// light stones in the walls glow brighter than their rest, the burning
// ground flares. Each frame the caves show differs from the ground frame of
// its tile, and shows the tile's own look.
TEST_F(GeneratedArt, TheCavesWatersStonesAndEmbersMove) {
  const auto pixel16 = [](const std::vector<std::uint8_t>& sheet, int frame_index, int x, int y) {
    const std::size_t at = std::size_t(frame_index) * 1250 + std::size_t(y * 25 + x) * 2;
    const int v = sheet[at] | sheet[at + 1] << 8;
    return std::array<int, 3>{(v >> 10) & 31, (v >> 5) & 31, v & 31};
  };
  const auto differing16 = [&](const std::vector<std::uint8_t>& a, int fa, const std::vector<std::uint8_t>& b,
                               int fb) {
    int n = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 25; ++x) n += pixel16(a, fa, x, y) != pixel16(b, fb, x, y) ? 1 : 0;
    return n;
  };
  const std::vector<std::uint8_t> cave = read("16bitvgk/caveall4.vgk"), lava_cave = read("16bitvgk/cavelav2.vgk");
  ASSERT_EQ(cave.size(), 2031250u);
  ASSERT_EQ(lava_cave.size(), 2031250u);
  const struct {
    const char* file;
    const std::vector<std::uint8_t>& ground;
    int first_code, tile;
  } cases[] = {{"16bitvgk/riverani.vgk", cave, 473, 480},
               {"16bitvgk/lavaani.vgk", lava_cave, 473, 480},
               {"16bitvgk/cvfreani.vgk", cave, 692, 696},
               {"16bitvgk/lavaanim.vgk", lava_cave, 1054, 1060}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<std::uint8_t> sheet = read(c.file);
    for (const int phase : {1, 2}) {
      const int f = c.tile - c.first_code + 50 * (phase - 1);
      if (std::size_t(f + 1) * 1250 > sheet.size()) continue;  // the light stones have one set
      EXPECT_GE(differing16(sheet, f, c.ground, c.tile), 200) << phase;
      std::set<std::array<int, 3>> colours;
      for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) colours.insert(pixel16(sheet, f, x, y));
      EXPECT_GE(colours.size(), 5u) << phase;
    }
  }
  // Water is blue, lava and embers red; the stone's crystal stands out of
  // the rock round it and glows brighter than at rest.
  const std::vector<std::uint8_t> river = read("16bitvgk/riverani.vgk"), lava = read("16bitvgk/lavaani.vgk"),
                                  stones = read("16bitvgk/cvfreani.vgk"), embers = read("16bitvgk/lavaanim.vgk");
  EXPECT_GT(pixel16(river, 7, 12, 12)[2], pixel16(river, 7, 12, 12)[0]);
  EXPECT_GT(pixel16(lava, 7, 12, 12)[0], pixel16(lava, 7, 12, 12)[2]);
  EXPECT_GT(pixel16(embers, 6, 12, 12)[0], pixel16(embers, 6, 12, 12)[2]);
  const auto brightness = [&](const std::vector<std::uint8_t>& sheet, int f, int x, int y) {
    const std::array<int, 3> p = pixel16(sheet, f, x, y);
    return p[0] + p[1] + p[2];
  };
  EXPECT_GT(brightness(cave, 696, 12, 12), brightness(cave, 696, 2, 22) + 30);
  EXPECT_GT(brightness(stones, 4, 12, 12), brightness(cave, 696, 12, 12));
  EXPECT_GT(brightness(stones, 4, 12, 8), brightness(cave, 696, 12, 8));
  // The 256-colour program's sheets of the same, where its caves use them.
  for (const char* file : {"vgk/fireani.vgk", "vgk/lavaanim.vgk"}) {
    const std::vector<std::uint8_t> sheet8 = read(file);
    const frame f = frame_of(sheet8, std::string(file) == "vgk/fireani.vgk" ? 4 : 6, 25, 25);
    EXPECT_GE(std::set<std::uint8_t>(f.begin(), f.end()).size(), 5u) << file;
  }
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

using pixel_set = std::set<std::pair<int, int>>;

// A text as the game draws it: the pixels of its letters relative to the
// pen where it starts (the large font's outline left out: neighbouring
// outlines may meet) and how far the pen moves.
struct drawn_character {
  pixel_set ink;
  std::array<std::uint64_t, 48> rows{};  // the ink too, bit x + 24 for column x (narrow views)
  int advance = 0;
};

drawn_character drawn_text(const char* text, int font, int width) {
  constexpr int x0 = 24, y0 = 8;
  FakeView view(width, 48, width, 48, 0x1234);
  drawn_character d;
  d.advance = draw_text(surface_main_view, text, x0, y0, font) - x0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint16_t v = view.at(x, y);
      if (v == 0x1234 || (font == 4 && v != 0x100 + gen::calig_ink)) continue;
      d.ink.insert({x - x0, y - y0});
      if (x < 64) d.rows[std::size_t(y)] |= std::uint64_t(1) << x;
    }
  return d;
}

drawn_character drawn(unsigned char c, int font) {
  const char text[2] = {char(c), 0};
  return drawn_text(text, font, 64);
}

pixel_set inked(const char* text, int font) { return drawn_text(text, font, 400).ink; }

int rightmost(const pixel_set& ink) {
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
      const pixel_set alone = inked(first.c_str(), font), both = inked(pair, font);
      const pixel_set own = inked(second.c_str(), font);
      ASSERT_FALSE(alone.empty());
      ASSERT_FALSE(own.empty());
      pixel_set added;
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

// The folder's four font sheets where the game's text routines find them,
// drawn in the test colours (index i as 0x100 + i).
struct FolderFonts {
  std::vector<std::uint8_t> font0, font1, font2, calig;
  FolderFonts(std::vector<std::uint8_t> f0, std::vector<std::uint8_t> f1, std::vector<std::uint8_t> f2,
              std::vector<std::uint8_t> c)
      : font0(std::move(f0)), font1(std::move(f1)), font2(std::move(f2)), calig(std::move(c)) {
    font16_glyphs = font0.data();
    red16_glyphs = font1.data();
    stfont16_glyphs = font2.data();
    calig_glyphs = calig.data();
    set_test_colours();
  }
  ~FolderFonts() { font16_glyphs = red16_glyphs = stfont16_glyphs = calig_glyphs = nullptr; }
  bool loaded() const {
    return font0.size() == 65280 && font1.size() == 65280 && font2.size() == 65280 && calig.size() == 158100;
  }
};

// The French alphabet with its accented letters, the digits and the
// punctuation of the game's texts, as the fonts index them.
constexpr auto& french_letters =
    res::cp1252_literal<"abcdefghijklmnopqrstuvwxyzàâæçèéêëîïôœùûüÿABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸ">.bytes;
constexpr auto& digits_and_marks = res::cp1252_literal<"0123456789.,;:!?'\"()-«»%&/+">.bytes;

std::string french_characters() { return std::string(french_letters) + digits_and_marks; }

const int text_fonts[] = {0, 1, 2, 4};

// Each letter, digit and mark of the French texts has a picture of its own
// in every font: "i" is not "j", nor "î" "ï", nor "l" "I". (The greyed
// font, font 0 with every other pixel left out, loses some of the pixels
// that tell letters apart, diagonals of one parity and single-pixel
// accents among them.)
TEST_F(GeneratedArt, EveryCharacterLooksUnlikeEveryOther) {
  const FolderFonts fonts(read("vgk/font16.vgk"), read("vgk/red16.vgk"), read("vgk/stfont16.vgk"),
                          read("vgk/calig.vgk"));
  ASSERT_TRUE(fonts.loaded());
  const std::string chars = french_characters();
  for (int font : text_fonts) {
    std::vector<drawn_character> looks;
    for (unsigned char c : chars) {
      looks.push_back(drawn(c, font));
      EXPECT_FALSE(looks.back().ink.empty()) << "code " << int(c) << " in font " << font;
    }
    for (std::size_t a = 0; a < looks.size(); ++a)
      for (std::size_t b = a + 1; b < looks.size(); ++b)
        EXPECT_TRUE(looks[a].rows != looks[b].rows) << "codes " << int((unsigned char)chars[a]) << " and "
                                                    << int((unsigned char)chars[b]) << " in font " << font;
  }
}

// Whether b drawn at the pen a leaves puts a pixel on or beside (left,
// right, above, below) one of a.
bool meet(const drawn_character& a, const drawn_character& b) {
  for (std::size_t y = 0; y < a.rows.size(); ++y) {
    const std::uint64_t row = a.rows[y], above = y > 0 ? a.rows[y - 1] : 0,
                        below = y + 1 < a.rows.size() ? a.rows[y + 1] : 0;
    if (((b.rows[y] << a.advance) & (row | row << 1 | row >> 1 | above | below)) != 0) return true;
  }
  return false;
}

// Drawn one after the other as the game draws a word, no two letters,
// digits or marks of the French texts meet, in any font, accents and the
// letters drawn left of the pen included. Only an accented "i" after "î"
// or "ï", which no French word has, meets it: their accents, three columns
// wide over the narrowest advance, reach into its clear column.
TEST_F(GeneratedArt, NoTwoCharactersOfAWordMeet) {
  const FolderFonts fonts(read("vgk/font16.vgk"), read("vgk/red16.vgk"), read("vgk/stfont16.vgk"),
                          read("vgk/calig.vgk"));
  ASSERT_TRUE(fonts.loaded());
  const std::string chars = french_characters();
  const std::string wide_accented_i = res::cp1252_literal<"îï">.bytes, accented_i = res::cp1252_literal<"îïÎÏ">.bytes;
  for (int font : text_fonts) {
    std::vector<drawn_character> alone;
    for (unsigned char c : chars) alone.push_back(drawn(c, font));
    for (std::size_t a = 0; a < chars.size(); ++a)
      for (std::size_t b = 0; b < chars.size(); ++b) {
        if (wide_accented_i.find(chars[a]) != std::string::npos && accented_i.find(chars[b]) != std::string::npos)
          continue;
        EXPECT_FALSE(meet(alone[a], alone[b])) << "codes " << int((unsigned char)chars[a]) << " then "
                                               << int((unsigned char)chars[b]) << " in font " << font;
      }
  }
  // The sum of single characters is what a word draws.
  for (int font : text_fonts) {
    const char* word = res::cp1252_literal<"Maîtrise naïve">.bytes;
    pixel_set summed;
    int pen = 0;
    for (const char* p = word; *p; ++p) {
      const drawn_character d = drawn((unsigned char)*p, font);
      for (const auto& [x, y] : d.ink) summed.insert({x + pen, y});
      pen += d.advance;
    }
    EXPECT_EQ(inked(word, font), summed) << "font " << font;
  }
}

// How many pixels of a drawn letter each of its columns holds.
std::map<int, int> column_heights(const pixel_set& ink) {
  std::map<int, int> h;
  for (const auto& p : ink) ++h[p.first];
  return h;
}

// The columns of a drawn letter's thickest stroke: those holding the most
// pixels, the first run of them.
std::pair<int, int> stem_of(const pixel_set& ink) {
  const std::map<int, int> h = column_heights(ink);
  int most = 0;
  for (const auto& [x, n] : h) most = std::max(most, n);
  int first = 1000, last = -1000;
  for (const auto& [x, n] : h)
    if (n == most && (last < -999 || x == last + 1)) {
      first = std::min(first, x);
      last = x;
    }
  return {first, last};
}

// "i" is a stem standing on the base line with its dot above, a clear row
// between them, and no hook: where its bottom row reaches left of the stem
// it reaches as far right (a foot), else a narrow "i" reads as "j"
// ("Partje").
TEST_F(GeneratedArt, TheLetterIHasItsDotAndNoHook) {
  const FolderFonts fonts(read("vgk/font16.vgk"), read("vgk/red16.vgk"), read("vgk/stfont16.vgk"),
                          read("vgk/calig.vgk"));
  ASSERT_TRUE(fonts.loaded());
  for (int font : text_fonts) {
    SCOPED_TRACE("font " + std::to_string(font));
    const pixel_set i = drawn('i', font).ink, o = drawn('o', font).ink;
    ASSERT_FALSE(i.empty());
    const auto [stem_x0, stem_x1] = stem_of(i);
    std::set<int> rows;
    int base = -1000, base_o = -1000;
    for (const auto& [x, y] : i) {
      rows.insert(y);
      base = std::max(base, y);
    }
    for (const auto& [x, y] : o) base_o = std::max(base_o, y);
    EXPECT_EQ(base, base_o) << "on the base line";
    int stem_top = base;
    while (i.count({stem_x0, stem_top - 1})) --stem_top;
    EXPECT_LT(*rows.begin(), stem_top - 1) << "a dot above the stem";
    EXPECT_EQ(rows.count(stem_top - 1), 0u) << "a clear row under the dot";
    bool left = false, right = false;
    for (const auto& [x, y] : i)
      if (y == base) {
        left = left || x < stem_x0;
        right = right || x > stem_x1;
      }
    EXPECT_TRUE(!left || right) << "a hook at the foot";
  }
}

// The capitals drawn on a stem at their left stand on one stem as wide as
// a lone "I"'s, with no ink left of it: no second stroke beside it, no
// serif before it, that would read as an "I" ("IKestranes", "INouvelle",
// "IRecommencer", "IDisponibles").
TEST_F(GeneratedArt, CapitalsStandOnAStemAsWideAsAnI) {
  const FolderFonts fonts(read("vgk/font16.vgk"), read("vgk/red16.vgk"), read("vgk/stfont16.vgk"),
                          read("vgk/calig.vgk"));
  ASSERT_TRUE(fonts.loaded());
  for (int font : text_fonts) {
    const pixel_set lone_i = drawn('I', font).ink;
    const auto [i_x0, i_x1] = stem_of(lone_i);
    const int height = column_heights(lone_i)[i_x0];
    ASSERT_GE(height, 7) << "font " << font;
    for (unsigned char c : res::cp1252_literal<"BDEFHKLMNPRÈÉÊË">.bytes) {
      if (c == 0) break;
      SCOPED_TRACE("code " + std::to_string(int(c)) + " in font " + std::to_string(font));
      int run = 0, before = 0;
      for (const auto& [x, n] : column_heights(drawn(c, font).ink)) {
        if (n >= height - 1) {
          ++run;
        } else if (run > 0) {
          break;
        } else {
          ++before;
        }
      }
      EXPECT_EQ(run, i_x1 - i_x0 + 1);
      EXPECT_EQ(before, 0);
    }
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

// Each side's pictures show its own flag, left of the text of the message
// boxes that choose a party or a side ("Choisir Groupe" and the others):
// the British red ensign, the Union (blue, a white saltire and a red cross
// edged in white) in its upper corner by the pole and the rest of the cloth
// red; the French flag white with blue lilies, without red.
TEST_F(GeneratedArt, EachSidesPicturesShowItsOwnFlag) {
  const std::uint16_t red = gen::art_colour555(gen::ramp_red + 4), union_red = gen::art_colour555(gen::ramp_red + 5),
                      union_blue = gen::art_colour555(gen::ramp_blue + 2),
                      white = gen::art_colour555(gen::ramp_snow + 7), lily = gen::art_colour555(gen::ramp_blue + 4);
  // The cloth inside its one-pixel border, from (25, 17) to (143, 95).
  const auto count = [](const std::vector<std::uint16_t>& p, int x0, int y0, int x1, int y1, std::uint16_t c) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += p[std::size_t(y) * 800 + std::size_t(x)] == c ? 1 : 0;
    return n;
  };
  for (const char* file : {"pcx/mbox.pcx", "pcx/mbox2.pcx", "pcx/mbox4.pcx"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint16_t> p = shown(path_of(file));
    ASSERT_FALSE(p.empty());
    // The canton: mostly the Union's blue, with its white and its red.
    const int canton = 59 * 39;
    EXPECT_GT(count(p, 25, 17, 83, 55, union_blue), canton / 3);
    EXPECT_GT(count(p, 25, 17, 83, 55, white), canton / 10);
    EXPECT_GT(count(p, 25, 17, 83, 55, union_red), canton / 20);
    // The fly and the lower hoist: red cloth, no cross across them.
    EXPECT_EQ(count(p, 85, 17, 143, 95, red), 59 * 79);
    EXPECT_EQ(count(p, 25, 57, 84, 95, red), 60 * 39);
  }
  for (const char* file : {"pcx/fmbox.pcx", "pcx/fmbox2.pcx", "pcx/fmbox4.pcx"}) {
    SCOPED_TRACE(file);
    const std::vector<std::uint16_t> p = shown(path_of(file));
    ASSERT_FALSE(p.empty());
    const int cloth = 119 * 79;
    EXPECT_GT(count(p, 25, 17, 143, 95, white), cloth * 3 / 4);
    EXPECT_GT(count(p, 25, 17, 143, 95, lily), cloth / 30);
    EXPECT_EQ(count(p, 25, 17, 143, 95, red) + count(p, 25, 17, 143, 95, union_red), 0);
  }
}

// Each campaign level's briefing shows its own map, read from its level
// file: in both pictures, on the same pixels (one track file serves both),
// each water cell of the map blue at its place and each dry cell not; our
// route's arrows stand on cells a walker can take (the lake of level 12 is
// crossed by canoe, level 18's small gate is opened with the key), from
// the party's start to what the orders send it to, and along the track
// where the orders say to follow it.
TEST_F(GeneratedArt, EachBriefingDrawsItsLevelsOwnMapAndWay) {
  const std::uint16_t water = gen::art_colour555(gen::ramp_water + 4);
  const std::uint16_t frame = gen::art_colour555(gen::ramp_wood + 0);
  const std::uint16_t bare_earth = gen::art_colour555(gen::ramp_ochre + 4);
  struct goal_case {
    int level, x, y;
  };
  // The goal each of these levels' orders name, from the levels' own
  // exports: the picket and the cannon of the campaign map, the people to
  // join, the commander, the fuse's end, the ground before level 17's gate
  // where one man steps out (not the French beyond the bridge), the sentry
  // that level 30's party meets beyond the woods it goes through.
  const std::vector<goal_case> goals = {
      {6, gen::level6_picket[1].x, gen::level6_picket[1].y},  {7, gen::level7_cannon_x, gen::level7_cannon_y},
      {10, gen::level10_rudd_x, gen::level10_rudd_y},         {11, gen::level11_stroud_x, gen::level11_stroud_y},
      {22, gen::level22_fuse_x0, gen::level22_fuse_y},        {28, gen::level28_prisoner_x, gen::level28_prisoner_y},
      {17, gen::level17_marker_x, gen::level17_gate_row - 1}, {30, gen::level30_sentry_x, gen::level30_sentry_y},
  };
  if (plane_cell_capacity == 0) alloc_map_planes(0);
  init_tile_attributes();
  ignored_unit = no_unit;
  for (int level = 0; level <= 36; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(decode_level_file(read("leveldat/level" + std::to_string(level) + ".lev"), 0), level_decode::ok);
    const int w = map_width, h = map_height;
    // The map's frame, two pixels round it, the same in both pictures; cell
    // x covers the pixels from int(x0 + scale x) on.
    double x0 = 0, y0 = 0, scale = 0;
    std::vector<std::uint16_t> map_drawn;  // the last picture's pixels
    const auto cell_along = [](int p, double origin, double s) {
      int c = int((p - origin) / s);
      while (c > 0 && int(origin + s * c) > p) --c;
      while (int(origin + s * (c + 1)) <= p) ++c;
      return c;
    };
    for (const char* picture : {"maps/orders%d.pcx", "maps/map%d.pcx"}) {
      char name[32];
      std::snprintf(name, sizeof name, picture, level);
      SCOPED_TRACE(name);
      const std::vector<std::uint16_t> p = shown(path_of(name));
      ASSERT_FALSE(p.empty());
      map_drawn = p;
      const auto at = [&](int x, int y) { return p[std::size_t(y) * 800 + std::size_t(x)]; };
      int left = 800, top = 600, right = -1, bottom = -1;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
          if (at(x, y) == frame) {
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x), bottom = std::max(bottom, y);
          }
      ASSERT_GE(right, 0) << "no map frame";
      const double s = double(right - left - 3) / w;
      EXPECT_NEAR(double(bottom - top - 3) / h, s, 1.0 / h);
      if (scale == 0) {
        x0 = left + 2, y0 = top + 2, scale = s;
      } else {
        EXPECT_EQ(x0, left + 2);
        EXPECT_EQ(y0, top + 2);
        EXPECT_EQ(scale, s);
      }
      ASSERT_GE(scale, 1);
      int wet = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int tile = tile_plane[y * w + x];
          const std::uint16_t shown_there = at(int(x0 + scale * x), int(y0 + scale * y));
          if (tile >= 797 && tile <= 834 && terrain_variant != 1) {
            ++wet;
            EXPECT_EQ(shown_there, water) << "water at (" << x << ", " << y << ")";
          } else if (tile == gen::grass_tile) {
            EXPECT_NE(shown_there, water) << "dry at (" << x << ", " << y << ")";
          }
        }
      if (level == 6 || level == 12) EXPECT_GT(wet, 100);
    }
    // The tracks.
    const std::vector<std::uint8_t> file = read("anim/level" + std::to_string(level) + ".ani");
    ASSERT_EQ(file.size(), std::size_t(briefing_file_bytes));
    decode_briefing_tracks(file.data(), file.size());
    const briefing_track *start = nullptr, *goal = nullptr;
    std::vector<const briefing_track*> routes, waypoints;
    // Levels 6, 7 and 23 tell the party to follow the track or the road:
    // the way runs on the earth the map draws, on a cell of it or beside
    // two.
    const auto by_track = [&](int cx, int cy) {
      int earth = 0;
      for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, h - 1); ++y)
        for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, w - 1); ++x)
          earth += map_drawn[std::size_t(int(y0 + scale * y + scale / 2)) * 800 +
                             std::size_t(int(x0 + scale * x + scale / 2))] == bare_earth;
      return earth >= 2;
    };
    int route_points = 0, track_points = 0;
    for (const briefing_track& t : briefing_tracks) {
      if (t.type == TRACK_START_POINT) start = &t;
      if (t.type == TRACK_MISSION_GOAL) goal = &t;
      if (t.type == TRACK_ARRIVAL_POINT) waypoints.push_back(&t);
      if (t.type != TRACK_OUR_ROUTE) continue;
      routes.push_back(&t);
      ASSERT_GE(t.last_point, 0);
      ASSERT_LT(t.last_point, briefing_track_points);
      for (int k = 0; k <= t.last_point; ++k) {
        const int px = t.points[std::size_t(k)].x + 12, py = t.points[std::size_t(k)].y + 12;
        ASSERT_TRUE(px >= x0 && py >= y0) << "point " << k << " off the map";
        const int cx = cell_along(px, x0, scale), cy = cell_along(py, y0, scale);
        ASSERT_TRUE(cx < w && cy < h) << "point " << k << " off the map";
        const std::int32_t cell = cy * w + cx;
        const int tile = tile_plane[cell];
        ++route_points;
        track_points += by_track(cx, cy) ? 1 : 0;
        const bool crossing = level == 12 && tile >= 797 && tile <= 834;
        const bool gate = level == 18 && cx == gen::level18_small_gate_x && cy == gen::level18_small_gate_y;
        EXPECT_TRUE(is_cell_blocked(cell) == 0 || crossing || gate)
            << "point " << k << " on (" << cx << ", " << cy << "), tile " << tile;
      }
    }
    // Along the track but for the walk from the camp or the flag onto it.
    if (level == 6 || level == 7 || level == 23)
      EXPECT_GE(track_points * 4, route_points * 3) << track_points << " of " << route_points;
    ASSERT_NE(start, nullptr);
    ASSERT_NE(goal, nullptr);
    // The start on the leader's cell.
    EXPECT_EQ(cell_along(start->icon_x + 12, x0, scale), unit_table[0].cell % w);
    EXPECT_EQ(cell_along(start->icon_y + 12, y0, scale), unit_table[0].cell / w);
    if (level == 36) continue;  // the party holds where it stands
    // Each leg runs from the start or a waypoint to a waypoint or the goal,
    // and one ends at the goal.
    ASSERT_FALSE(routes.empty()) << "no route";
    const auto near = [](const briefing_point& p, const briefing_track* icon) {
      return std::abs(p.x - icon->icon_x) + std::abs(p.y - icon->icon_y) <= 40;
    };
    const auto near_any = [&](const briefing_point& p, std::vector<const briefing_track*> icons) {
      return std::any_of(icons.begin(), icons.end(), [&](const briefing_track* i) { return near(p, i); });
    };
    std::vector<const briefing_track*> from = waypoints, to = waypoints;
    from.push_back(start);
    to.push_back(goal);
    bool reaches_goal = false;
    for (const briefing_track* r : routes) {
      const briefing_point& end = r->points[std::size_t(r->last_point)];
      EXPECT_TRUE(near_any(r->points[0], from));
      EXPECT_TRUE(near_any(end, to));
      reaches_goal = reaches_goal || near(end, goal);
    }
    EXPECT_TRUE(reaches_goal);
    for (const goal_case& g : goals)
      if (g.level == level) {
        EXPECT_LE(std::abs(cell_along(goal->icon_x + 12, x0, scale) - g.x), 1);
        EXPECT_LE(std::abs(cell_along(goal->icon_y + 12, y0, scale) - g.y), 1);
      }
  }
  briefing_tracks.fill(briefing_track{});
  gen::clear_generated_world();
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

// The hourglass beside the view shows the countdown: its sand leaves the
// upper bulb and fills the lower one frame by frame, so that every step of
// the clock's 15 shows.
TEST_F(GeneratedArt, TheHourglassRunsDownFrameByFrame) {
  const std::vector<std::uint8_t> strip = read("vgk/eggall2.vgk");
  ASSERT_EQ(strip.size(), 11592u);
  constexpr int side = 25, neck = 12;
  const auto sand = [](std::uint8_t v) { return v >= gen::ramp_yellow && v < gen::ramp_yellow + 8; };
  int upper_before = 0, lower_before = 0;
  for (int f = 0; f < 15; ++f) {
    const frame glass = frame_of(strip, f, side, side);
    int upper = 0, lower = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (sand(glass[std::size_t(y * side + x)])) (y < neck ? upper : lower) += 1;
    if (f == 0) {
      EXPECT_GT(upper, 40);
      EXPECT_EQ(lower, 0);
    } else {
      EXPECT_LT(upper, upper_before) << f;
      EXPECT_GT(lower, lower_before) << f;
      EXPECT_GE(differing(glass, frame_of(strip, f - 1, side, side)), 3) << f;
    }
    if (f == 14) {
      EXPECT_EQ(upper, 0);
      EXPECT_GT(lower, 40);
    }
    upper_before = upper;
    lower_before = lower;
  }
}

}  // namespace

// Each side wears its own colours: the French militiaman's coat (body 44)
// is blue like the French soldier's, never the British red, in the
// 256-colour program's palette (".\1757.pal") and in the colours the
// high-colour program makes of it.
TEST_F(GeneratedArt, TheFrenchMilitiaWearTheFrenchColours) {
  const std::vector<std::uint8_t> palette = read("1757.pal");
  ASSERT_EQ(palette.size(), 768u);
  struct coat_pixels {
    int red = 0, blue = 0;
  };
  // The torso of the first frame (standing, facing south).
  const auto coat = [&](const char* sheet, bool high_colour) {
    const frame f = frame_of(read(sheet), 0, 25, 25);
    coat_pixels c;
    if (f.empty()) return c;
    for (int y = 10; y <= 16; ++y)
      for (int x = 8; x <= 16; ++x) {
        const int i = f[std::size_t(y * 25 + x)];
        const std::uint16_t v = gen::art_colour555(i);
        const int r = high_colour ? ((v >> 10) & 31) * 8 : palette[std::size_t(3 * i)];
        const int g = high_colour ? ((v >> 5) & 31) * 8 : palette[std::size_t(3 * i + 1)];
        const int b = high_colour ? (v & 31) * 8 : palette[std::size_t(3 * i + 2)];
        c.red += r > b + 40 && r > g + 40 ? 1 : 0;
        c.blue += b > r + 40 ? 1 : 0;
      }
    return c;
  };
  for (const bool high_colour : {false, true}) {
    SCOPED_TRACE(high_colour ? "ksn16" : "ksn");
    const coat_pixels redcoat = coat("men/redcoats.vgk", high_colour), soldier = coat("men/french.vgk", high_colour),
                      militiaman = coat("men/subs/militia2.vgk", high_colour);
    EXPECT_GE(redcoat.red, 40);
    EXPECT_GE(soldier.blue, 40);
    EXPECT_GE(militiaman.blue, 40);
    EXPECT_EQ(militiaman.red, 0);
  }
}
