// The 256-colour program played as a player would, beside the high-colour
// one under the same script: the fade into the fort's briefing seen half
// way, and level 12 with its map panel, its boat and the greyed pause.
#include <algorithm>
#include <fstream>

#include "services/png_picture.h"
#include "startup/startup_fixture.h"
#include "tools/gen.h"
#include "tools/gen_art.h"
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

}  // namespace
