// The 256-colour program played as a player would, beside the high-colour
// one under the same script: the fade into the fort's briefing seen half
// way, the boxes of two lost missions over the faded view, and level 12
// with its map panel, its boat and the greyed pause.
#include <algorithm>
#include <array>
#include <fstream>
#include <string>

#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "tools/art/art.h"
#include "world/unit_dump.h"

namespace {

struct run_result {
  int status = -1;
  std::vector<std::uint8_t> dump;
  std::string boxes;
};

class Runs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  run_result play(const std::string& program, const std::vector<std::string>& args, const std::string& script) {
    const std::string tag = program + "_";
    std::string text = script;
    // Each program's shots under its own name.
    for (std::size_t at = text.find("@"); at != std::string::npos; at = text.find("@", at + 1))
      text.replace(at, 1, scratch / tag);
    std::ofstream(scratch / (tag + "script.txt")) << text;
    const std::vector<std::string> env{"KSN_BACKEND=headless",
                                       "KSN_SCRIPT=" + (scratch / (tag + "script.txt")),
                                       "KSN_REGISTRY=" + (scratch / (tag + "registry.txt")),
                                       "KSN_AUDIO=none",
                                       "KSN_UNIT_DUMP=" + (scratch / (tag + "units.bin")),
                                       "KSN_BOX_LOG=" + (scratch / (tag + "boxes.txt"))};
    run_result r;
    r.status = run_program(test_bin() + "/" + program, args, env, game.path());
    r.dump = scratch.read(tag + "units.bin");
    const std::vector<std::uint8_t> boxes = scratch.read(tag + "boxes.txt");
    r.boxes.assign(boxes.begin(), boxes.end());
    return r;
  }
  Png shot(const std::string& program, const std::string& name) {
    Png p;
    EXPECT_TRUE(read_png(scratch / (program + "_" + name), &p)) << name;
    return p;
  }
  TempFolder game, scratch;
};

int brightness(const std::uint8_t* c) { return int(c[0]) + int(c[1]) + int(c[2]); }

// The main view's client on the default desktop.
constexpr int view_x = 112, view_y = 84, view_w = 800, view_h = 600;

// From the title screen into the fort's briefing: the OK starts the fade, a
// shot at its 11th frame is darker everywhere but not yet black, and the
// next screen comes in its own colours.
TEST_F(Runs, TheFadeIntoTheFortSeenHalfWay) {
  const std::string script =
      "wait 1000\nclick 767 663\nwait 1000\nclick 253 208\nclick 850 640\nanswer yes\nclick 820 650\nwait 1000\n"
      "shot @fort.png\nshot @mid.png frame 11\nclick 870 652\nwait 1000\nshot @briefing.png\nquit\n";
  std::vector<std::uint8_t> first;
  for (const std::string program : {"ksn", "ksn16"}) {
    SCOPED_TRACE(program);
    const run_result r = play(program, {}, script);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.dump.size(), std::size_t(unit_dump_bytes));
    if (first.empty()) first = r.dump;
    else EXPECT_TRUE(r.dump == first);
  }
  const Png fort = shot("ksn", "fort.png"), mid = shot("ksn", "mid.png"), briefing = shot("ksn", "briefing.png");
  ASSERT_EQ(fort.w, 1024);
  ASSERT_EQ(mid.w, 1024);
  int brightest = 0, darker = 0, brighter = 0;
  for (int y = view_y; y < view_y + view_h; y += 3)
    for (int x = view_x; x < view_x + view_w; x += 3) {
      const std::uint8_t *a = fort.at(x, y), *b = mid.at(x, y);
      for (int k = 0; k < 3; ++k) brighter += b[k] > a[k] ? 1 : 0;
      darker += brightness(b) < brightness(a) ? 1 : 0;
      brightest = std::max(brightest, brightness(b));
    }
  EXPECT_EQ(brighter, 0);
  EXPECT_GT(darker, 1000);
  EXPECT_GT(brightest, 0);
  // The next screen in its colours: as bright as the fort's screen was.
  int lit = 0;
  for (int y = view_y; y < view_y + view_h; y += 5)
    for (int x = view_x; x < view_x + view_w; x += 5) lit += brightness(briefing.at(x, y)) > 60 ? 1 : 0;
  EXPECT_GT(lit, 160 * 120 / 2);
}

// A mission lost: its box stands over the view as the fade left it, black
// all round, in both programs: on level 21 when the clock runs out (the
// box's picture brings its palette, under which the view stays black), on
// level 28 when the guard has led the prisoner away (the view is not
// painted again after the fade).
TEST_F(Runs, ALostMissionsBoxStandsOverABlackView) {
  struct lost {
    int level, wait_ms;
  };
  for (const lost l : {lost{21, 700000}, lost{28, 150000}}) {
    SCOPED_TRACE(l.level);
    const std::string script = "answer ok\n" + front_end_road_script(l.level) + "wait " + std::to_string(l.wait_ms) +
                               "\nshot @end.png\nquit\n";
    std::vector<std::uint8_t> first;
    for (const std::string program : {"ksn", "ksn16"}) {
      SCOPED_TRACE(program);
      const run_result r = play(program, {std::to_string(l.level), "1"}, script);
      EXPECT_EQ(r.status, 0);
      ASSERT_EQ(r.dump.size(), std::size_t(unit_dump_bytes));
      if (first.empty()) first = r.dump;
      else EXPECT_TRUE(r.dump == first);
      const Png end = shot(program, "end.png");
      ASSERT_EQ(end.w, 1024);
      // The box stands in the middle of the view (312, 322 to 712, 445). The
      // high-colour fade leaves the last step of a full channel unshown: at
      // most 8 of 255 in red, green or blue.
      int lit = 0, box = 0;
      for (int y = 8; y < 690; y += 4)
        for (int x = 8; x < 820; x += 4) {
          const bool in_box = x >= 302 && x < 722 && y >= 312 && y < 455;
          (in_box ? box : lit) += brightness(end.at(x, y)) > 24 ? 1 : 0;
        }
      EXPECT_EQ(lit, 0);
      EXPECT_GT(box, 2000);
    }
  }
}

// The colours of the art palette, the palette in force in play: the
// indices that show a colour.
std::vector<int> indices_of(const std::uint8_t* c) {
  static const std::array<std::uint8_t, 768> art = gen::art_palette();
  std::vector<int> out;
  for (int i = 10; i <= 245; ++i)
    if (art[std::size_t(3 * i)] == c[0] && art[std::size_t(3 * i + 1)] == c[1] && art[std::size_t(3 * i + 2)] == c[2])
      out.push_back(i);
  return out;
}
bool shows_index(const std::uint8_t* c, int i) {
  static const std::array<std::uint8_t, 768> art = gen::art_palette();
  return c[0] == art[std::size_t(3 * i)] && c[1] == art[std::size_t(3 * i + 1)] && c[2] == art[std::size_t(3 * i + 2)];
}

// Level 12 in play: the map panel painted in indices (terrain, fog 46, the
// party's dots 188, the view's white rectangle), the boat in the view in
// the canoe's colours; the pause greys every pixel of the view and of the
// panel through the remap table, and the resume brings the colours back.
TEST_F(Runs, LakeLevelPanelBoatAndTheGreyedPause) {
  std::string road;
  for (const std::string& line : front_end_road_lines(false))
    road += (line.rfind("move", 0) == 0 ? "answer ok\n" : "") + line + "\n";
  // 600 ms between the two clicks on the pause button: within the double
  // click's time the second would be a double click.
  const std::string script = "answer ok\n" + road +
                             "wait 2000\nshot @play.png\nclick 848 20\nwait 600\nshot @paused.png\nclick 848 20\n"
                             "wait 600\nshot @resumed.png\nquit\n";
  std::vector<std::uint8_t> first;
  for (const std::string program : {"ksn", "ksn16"}) {
    SCOPED_TRACE(program);
    const run_result r = play(program, {"12", "0"}, script);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.dump.size(), std::size_t(unit_dump_bytes));
    if (first.empty()) first = r.dump;
    else EXPECT_TRUE(r.dump == first);
  }
  const Png play = shot("ksn", "play.png"), paused = shot("ksn", "paused.png"), resumed = shot("ksn", "resumed.png");
  ASSERT_EQ(play.w, 1024);
  // The panel's map: window 2 at the desktop's upper right.
  const int mx0 = 882, mx1 = 1018, my0 = 24, my1 = 160;
  int fog = 0, dots = 0, white = 0, grass = 0, water = 0;
  for (int y = my0; y < my1; ++y)
    for (int x = mx0; x < mx1; ++x) {
      const std::uint8_t* c = play.at(x, y);
      fog += shows_index(c, 46);
      dots += shows_index(c, 188);
      white += c[0] == 255 && c[1] == 255 && c[2] == 255;
      grass += c[1] > c[0] + 30 && c[1] > c[2] + 30;
      water += c[2] > c[0] + 30 && c[2] > c[1] + 30;
    }
  EXPECT_GT(fog, 500);
  // The map's unexplored ground is black in both programs (the 256-colour
  // program's fog index showed a dark olive).
  const Png play16 = shot("ksn16", "play.png");
  int black16 = 0, black_both = 0;
  for (int y = my0; y < my1; ++y)
    for (int x = mx0; x < mx1; ++x) {
      if (brightness(play16.at(x, y)) != 0) continue;
      ++black16;
      black_both += brightness(play.at(x, y)) == 0;
    }
  EXPECT_GT(black16, 500);
  EXPECT_EQ(black_both, black16);
  EXPECT_GE(dots, 4 * 4);
  EXPECT_GT(white, 100);
  EXPECT_GT(grass, 100);
  EXPECT_GT(water, 100);
  // The boat beside the party, in the canoe's colours.
  const std::vector<std::uint8_t> canoe = gen::canoe_sheet();
  std::vector<bool> canoe_index(256, false);
  for (std::uint8_t v : canoe) canoe_index[v] = v != 0;
  int boat = 0;
  for (int y = 200; y < 250; ++y)
    for (int x = 300; x < 410; ++x)
      for (int i : indices_of(play.at(x, y))) {
        boat += canoe_index[std::size_t(i)] && !shows_index(play.at(x, y), 46) ? 1 : 0;
        break;
      }
  EXPECT_GT(boat, 500);

  // Paused: every probe of the view and of the panel's map shows the grey
  // of its index.
  const std::array<std::uint8_t, 256> grey = gen::grey_remap_table();
  int probes = 0, greyed = 0, back = 0, compared = 0;
  auto probe = [&](int x, int y) {
    const std::vector<int> is = indices_of(play.at(x, y));
    if (is.empty()) return;
    ++probes;
    greyed += std::any_of(is.begin(), is.end(),
                          [&](int i) { return shows_index(paused.at(x, y), grey[std::size_t(i)]); });
  };
  for (int y = 8; y < 690; y += 9)
    for (int x = 8; x < 820; x += 9) probe(x, y);
  for (int y = 54; y < 127; y += 3)  // the scrolling part, inside the wood
    for (int x = 894; x < 1005; x += 3) probe(x, y);
  EXPECT_GT(probes, 5000);
  EXPECT_EQ(greyed, probes);
  // Resumed: the colours are back (the world ran 600 ms and the water
  // moves, so a pixel may show another colour, but not a grey).
  auto grey_shade = [](int i) { return i >= gen::ramp_grey && i < gen::ramp_grey + 8; };
  for (int y = 8; y < 690; y += 9)
    for (int x = 8; x < 820; x += 9) {
      const std::vector<int> was = indices_of(play.at(x, y)), now = indices_of(resumed.at(x, y));
      if (was.empty() || std::any_of(was.begin(), was.end(), grey_shade)) continue;
      ++compared;
      back += !now.empty() && std::none_of(now.begin(), now.end(), grey_shade);
    }
  EXPECT_GT(compared, 1500);
  EXPECT_GT(back, compared * 98 / 100);
}

}  // namespace
