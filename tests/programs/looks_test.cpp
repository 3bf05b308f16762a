// What a newcomer reads on the generated game folder, in each program on the
// headless desktop: the title's buttons whole round their labels inside the
// gilded frame, the tutorial's first page on a plain box, toolbar buttons
// that each show a picture of their own, the headers of the statistics
// and of the character sheet standing out from their backgrounds, and the
// woods of a snow level standing out from the open snow.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dump_places.h"
#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "world/level_file.h"
#include "world/map_planes.h"

namespace {

// The 800 x 600 view's client on the 1024 x 768 desktop of the front end.
constexpr int view_x = 112, view_y = 84;
// The game screen's toolbar: its column's left edge and top on the desktop,
// and the places of the buttons play shows (pause, range, orders, formation,
// keep formation, groups 1 and 2).
constexpr int toolbar_x = 829, toolbar_y = 4, toolbar_button = 38;
constexpr std::array<int, 7> toolbar_places = {0, 48, 106, 154, 192, 230, 268};

int luminance(const std::uint8_t* c) { return (299 * c[0] + 587 * c[1] + 114 * c[2]) / 1000; }

bool near_colour(const std::uint8_t* c, int r, int g, int b) {
  return std::abs(c[0] - r) <= 8 && std::abs(c[1] - g) <= 8 && std::abs(c[2] - b) <= 8;
}
// Font 0's ink: palette entry 245 of the generated pictures.
bool caption_ink(const std::uint8_t* c) { return near_colour(c, 113, 70, 215); }

std::uint32_t rgb_of(const std::uint8_t* c) { return std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2]; }

// The colour most pixels of the rectangle have.
std::uint32_t common_colour(const Png& p, int x0, int y0, int x1, int y1) {
  std::map<std::uint32_t, int> counts;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) ++counts[rgb_of(p.at(x, y))];
  std::uint32_t best = 0;
  int most = -1;
  for (const auto& [colour, n] : counts)
    if (n > most) {
      best = colour;
      most = n;
    }
  return best;
}

// Pixels of the rectangle whose brightness stands well apart from the
// rectangle's common colour: the letters of a header, as an eye finds them.
int standing_out(const Png& p, int x0, int y0, int x1, int y1) {
  const std::uint32_t ground = common_colour(p, x0, y0, x1, y1);
  const std::uint8_t g[3] = {std::uint8_t(ground >> 16), std::uint8_t(ground >> 8), std::uint8_t(ground)};
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += std::abs(luminance(p.at(x, y)) - luminance(g)) >= 60 ? 1 : 0;
  return n;
}

class LooksRun : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(generate_game_folder(game.path()));
    std::ofstream(game / "debug.dat") << "1";  // key E wins the tutorial
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  void play(const std::string& script, const std::vector<std::string>& args = {}) {
    std::ofstream(scratch / "script.txt") << "wait 2000\n" << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none"};
    ASSERT_EQ(run_program(test_bin() + "/" + GetParam(), args, env, game.path()), 0);
  }
  Png picture(const char* name) {
    Png p;
    EXPECT_TRUE(read_png(scratch / name, &p)) << name;
    return p;
  }
  TempFolder game, scratch;
};

// The title, "APPRENTISSAGE" and its first page answered, play; key E wins
// the tutorial: its result, then the statistics.
TEST_P(LooksRun, TitleTutorialAndStatistics) {
  play(shot("title.png") + "click 525 543\nwait 3000\n" + shot("page.png") + "answer ok\nwait 1000\n" +
       shot("play.png") + "key E\nwait 1000\nclick 853 662\nwait 2000\n" + shot("statistics.png"));

  // The title: each button one even face from end to end, its label on it,
  // and the picture's gilded frame.
  const Png title = picture("title.png");
  ASSERT_EQ(title.w, 1024);
  struct button {
    int x, y, cells;
  };
  for (const button& b : {button{333, 570, 5}, button{333, 530, 5}, button{333, 490, 5}, button{333, 450, 5},
                          button{333, 410, 5}, button{333, 370, 5}, button{560, 570, 6}, button{70, 570, 6}}) {
    const int x0 = view_x + b.x, y0 = view_y + b.y, x1 = x0 + 32 * b.cells - 1;
    SCOPED_TRACE("button at " + std::to_string(b.x) + ", " + std::to_string(b.y));
    const std::uint8_t* face = title.at(x0 + 3, y0 + 18);
    int uneven = 0;
    for (int x = x0 + 3; x <= x1 - 3; ++x) uneven += rgb_of(title.at(x, y0 + 18)) != rgb_of(face) ? 1 : 0;
    EXPECT_EQ(uneven, 0);
    EXPECT_NE(rgb_of(face), rgb_of(title.at(x0 - 3, y0 + 11)));
    EXPECT_NE(rgb_of(face), rgb_of(title.at(x1 + 3, y0 + 11)));
    int label = 0, outside = 0;
    for (int y = y0; y < y0 + 22; ++y)
      for (int x = x0 - 20; x <= x1 + 20; ++x) {
        if (!caption_ink(title.at(x, y))) continue;
        ++label;
        outside += x < x0 + 3 || x > x1 - 3 ? 1 : 0;
      }
    EXPECT_GT(label, 30);
    EXPECT_EQ(outside, 0);
  }
  for (const auto& [x, y] : {std::pair{3, 300}, std::pair{796, 300}, std::pair{400, 3}, std::pair{400, 596}}) {
    const std::uint8_t* gilt = title.at(view_x + x, view_y + y);
    EXPECT_TRUE(gilt[0] > 150 && gilt[1] > 90 && gilt[2] < 80) << x << ", " << y;
  }

  // The first page on its plain parchment: its words at the top, nothing
  // written in the corner the buttons leave free.
  const Png page = picture("page.png");
  int words = 0, corner = 0;
  for (int y = 315; y < 345; ++y)
    for (int x = 320; x < 700; ++x) words += caption_ink(page.at(x, y)) ? 1 : 0;
  for (int y = 445; y < 472; ++y)
    for (int x = 318; x < 480; ++x) corner += caption_ink(page.at(x, y)) ? 1 : 0;
  EXPECT_GT(words, 100);
  EXPECT_EQ(corner, 0);

  // The toolbar of play: each button a picture on its face (several colours,
  // many pixels off the face's), and no two alike.
  const Png shown = picture("play.png");
  std::vector<std::vector<std::uint32_t>> buttons;
  for (int place : toolbar_places) {
    const int x0 = toolbar_x, y0 = toolbar_y + place;
    std::vector<std::uint32_t> pixels;
    for (int y = y0; y < y0 + toolbar_button; ++y)
      for (int x = x0; x < x0 + toolbar_button; ++x) pixels.push_back(rgb_of(shown.at(x, y)));
    const std::uint32_t face = common_colour(shown, x0 + 4, y0 + 4, x0 + toolbar_button - 4, y0 + toolbar_button - 4);
    int drawn = 0;
    std::map<std::uint32_t, int> colours;
    for (std::uint32_t c : pixels) {
      drawn += c != face ? 1 : 0;
      ++colours[c];
    }
    EXPECT_GE(colours.size(), 4u) << "button at " << place;
    EXPECT_GT(drawn, 150) << "button at " << place;
    buttons.push_back(pixels);
  }
  for (std::size_t a = 0; a < buttons.size(); ++a)
    for (std::size_t b = a + 1; b < buttons.size(); ++b) {
      int differ = 0;
      for (std::size_t i = 0; i < buttons[a].size(); ++i) differ += buttons[a][i] != buttons[b][i] ? 1 : 0;
      EXPECT_GT(differ, 60) << "buttons at " << toolbar_places[a] << " and " << toolbar_places[b];
    }

  // The statistics' header, centred on x 571 at y 120 over the parchment.
  const Png statistics = picture("statistics.png");
  EXPECT_GT(standing_out(statistics, view_x + 471, view_y + 120, view_x + 671, view_y + 151), 150);
}

// "JOUER LES BRITANNIQUES", the first hero, "CHOISIR": his sheet, whose
// three headers stand out from the parchment.
TEST_P(LooksRun, CharacterSheetHeaders) {
  play("click 762 664\nwait 1000\nclick 252 208\nclick 850 640\nwait 1000\n" + shot("sheet.png"));
  const Png sheet = picture("sheet.png");
  // "Caractéristiques" from x 348, "Compétences" from x 588, the name
  // centred on x 152, all at y 14 in the large font.
  EXPECT_GT(standing_out(sheet, view_x + 348, view_y + 14, view_x + 560, view_y + 45), 200);
  EXPECT_GT(standing_out(sheet, view_x + 588, view_y + 14, view_x + 760, view_y + 45), 200);
  EXPECT_GT(standing_out(sheet, view_x + 90, view_y + 14, view_x + 214, view_y + 45), 100);
}

// A crown of the snow's woods: dark green, as no open snow is.
bool crown_green(const std::uint8_t* c) { return c[1] < 150 && c[1] > c[0] + 25 && c[1] > c[2] + 15; }
bool snow_white(const std::uint8_t* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }

// Level 21 in the snow, whose orders send the party into "les bois
// enneigés": its leader walked a few cells north, toward the woods, the
// view centred on him. Each tree of the woods in sight shows its crown, dark
// on the snow; open snow shows none.
TEST_P(LooksRun, SnowWoodsStandOutFromTheOpenSnow) {
  constexpr int steps = 60;
  play("answer ok\n" + front_end_road_script(21) + "net await play 600\nnet await steps 1 600\n" +
           "key 1\nnet await steps 3 600\nclick 416 216\nnet await steps " + std::to_string(steps) +
           " 600\nkey 1\nnet await steps 3 600\ndump " + (scratch / "units.txt") + "\n" + shot("woods.png"),
       {"21", "1"});
  // The map as the level file has it, and where the view stands: key 1
  // centres it on the leader as far as the map's edges let it.
  alloc_map_planes(0);
  ASSERT_EQ(decode_level_file(game.read("leveldat/level21.lev"), 0), level_decode::ok);
  const std::map<int, unit_place> units = read_places(scratch / "units.txt");
  ASSERT_TRUE(units.count(0));
  constexpr int view_cols = 33, view_rows = 28;
  const int sx = std::clamp(units.at(0).x / 25 - view_cols / 2, 1, map_width - view_cols - 1);
  const int sy = std::clamp(units.at(0).y / 25 - view_rows / 2, 1, map_height - view_rows - 1);
  const Png shown = picture("woods.png");
  int crowns = 0, white = 0;
  for (int row = sy; row < sy + view_rows; ++row)
    for (int col = sx; col < sx + view_cols; ++col) {
      bool person = false;
      for (const auto& [slot, at] : units)
        person = person || (std::abs(at.x / 25 - col) <= 1 && std::abs(at.y / 25 - row) <= 1);
      if (person) continue;  // a figure or its shadow
      const int x = 4 + (col - sx) * 25, y = 4 + (row - sy) * 25;
      const int green = count_pixels(shown, x, y, 25, 25, crown_green);
      const std::uint16_t tile = tile_plane[row * map_width + col];
      if (tile >= 266 && tile <= 426) {
        crowns += green >= 150 ? 1 : 0;
      } else {
        EXPECT_EQ(green, 0) << col << ", " << row;
        white += count_pixels(shown, x, y, 25, 25, snow_white) == 625 ? 1 : 0;
      }
    }
  EXPECT_GE(crowns, 20);
  EXPECT_GE(white, 20);
}

INSTANTIATE_TEST_SUITE_P(Programs, LooksRun, ::testing::Values("ksn16", "ksn"));

}  // namespace
