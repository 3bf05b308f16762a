// The programs played on the headless desktop as a player would: the
// British campaign up to the fort and back out of the commander's office,
// and its supplier's box; the tutorial's first lesson; the hut of level 4
// blown up.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "front_end_road.h"
#include "gfx/text.h"
#include "platform/files.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "world/unit_codec.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

constexpr int map_w = 200;

unit_record unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  unit_record u{};
  decode_unit(dump.data() + std::size_t(slot) * unit_record_size, u);
  return u;
}

class FortRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  std::vector<std::string> env() const {
    return {
        "KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"), "KSN_REGISTRY=" + (scratch / "registry.txt"),
        "KSN_AUDIO=none",       "KSN_BOX_LOG=" + (scratch / "boxes.txt"), "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
  }
  std::vector<std::string> box_lines() const {
    std::ifstream boxes(scratch / "boxes.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(boxes, line);) lines.push_back(line);
    return lines;
  }
  TempFolder game, scratch;
};

// The desktop point in the middle of map cell (col, row) on the game
// screen, whose view shows map cell (x0, y0) at the desktop's (4, 4).
std::string at(int col, int row, int x0, int y0) {
  return std::to_string(4 + (col - x0) * 25 + 12) + " " + std::to_string(4 + (row - y0) * 25 + 12);
}

// The rightmost pixel of a row of the game view (x 4 to 828) that is not
// the black of unexplored ground.
int last_seen_x(const Png& p, int y) {
  for (int x = 828; x >= 4; --x) {
    const std::uint8_t* c = p.at(x, y);
    if (c[0] + c[1] + c[2] > 60) return x;
  }
  return -1;
}

TEST_F(FortRun, TheHeroReachesTheFortAndItsOfficeOpensTheNextBriefing) {
  // The title's British campaign, the first hero chosen and confirmed; the
  // fort's plan and its OK; the hero walks onto the office door (68, 129);
  // the briefing's OK and the party selection's OK bring him back out.
  std::ofstream(scratch / "script.txt") << "wait 2000\nclick 762 664\nwait 1000\nclick 252 208\nclick 850 640\n"
                                           "answer yes\nwait 500\nclick 820 650\nwait 2000\n"
                                        << shot("plan.png") << "click 870 652\nwait 3000\n"
                                        << shot("fort.png") << "click 141 466\nwait 15000\n"
                                        << shot("briefing.png")
                                        << "click 870 652\nwait 2000\nclick 869 662\nwait 3000\nquit\n";
  const std::vector<std::string> env{
      "KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"), "KSN_REGISTRY=" + (scratch / "registry.txt"),
      "KSN_AUDIO=none",       "KSN_BOX_LOG=" + (scratch / "boxes.txt"), "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
  ASSERT_EQ(run_program(test_bin() + "/ksn16", {}, env, game.path()), 0);
  // Only the leader question was asked.
  std::ifstream boxes(scratch / "boxes.txt");
  std::string line;
  int count = 0;
  while (std::getline(boxes, line)) {
    ++count;
    EXPECT_EQ(line.rfind("Choisir Personnage", 0), 0u) << line;
  }
  EXPECT_EQ(count, 1);
  const std::vector<std::uint8_t> dump = scratch.read("units.bin");
  ASSERT_EQ(dump.size(), std::size_t(unit_dump_bytes));
  // Out of the office on its first door cell; the supplier on his way; the
  // visit's first raid on the map.
  EXPECT_EQ(unit_of(dump, 0).cell, 125 * map_w + 65);
  EXPECT_EQ(unit_of(dump, 1).status, 1);
  EXPECT_EQ(unit_of(dump, 49).side, 6);
  EXPECT_EQ(unit_of(dump, 49).status, 0);
  int raiders = 0;
  for (int s = 53; s < 100; ++s) raiders += unit_of(dump, s).status == 0 && unit_of(dump, s).side == 1;
  EXPECT_GE(raiders, 1);
  // The briefing of level 1 shows its save and print buttons: the light
  // grey faces of text buttons left of the toggle.
  Png b;
  ASSERT_TRUE(read_png(scratch / "briefing.png", &b));
  for (int x : {362, 470}) {
    const std::uint8_t* c = b.at(x, 642);
    EXPECT_TRUE(c[0] > 150 && c[0] == c[1] && c[1] == c[2]) << x;
  }
}

// "APPRENTISSAGE": the first page answered, the hero walks past column 4
// and the second page comes; the view held to the right stops where the
// open columns end. The view (35 columns, from column 1 at the start) can
// go 12 columns right before its last column is the 47th: the seen ground
// moves 300 pixels left, and holding the key longer moves it no further.
TEST_F(FortRun, TheTutorialsFirstLessonOpensColumnsUpToFortySeven) {
  const int x = gen::tutorial_party_x, y = gen::tutorial_party_y;
  std::ostringstream s;
  s << "wait 2000\nclick 512 545\nwait 500\nanswer ok\nwait 500\n";
  s << "click " << at(x, y, 1, 8) << "\nwait 300\nclick " << at(8, y, 1, 8) << "\nwait 4000\nanswer ok\nwait 500\n";
  s << shot("walked.png") << "keydown RIGHT\nwait 4000\nkeyup RIGHT\nwait 300\n" << shot("right.png");
  s << "keydown RIGHT\nwait 2000\nkeyup RIGHT\nwait 300\n" << shot("further.png") << "quit\n";
  std::ofstream(scratch / "script.txt") << s.str();
  ASSERT_EQ(run_program(test_bin() + "/ksn16", {}, env(), game.path()), 0);
  // Only the tutorial's pages, the first lesson's and the second's.
  const std::vector<std::string> boxes = box_lines();
  ASSERT_GE(boxes.size(), 2u);
  for (const std::string& line : boxes) EXPECT_EQ(line.rfind("Apprentissage\t", 0), 0u) << line;
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  EXPECT_EQ(boxes.front(), "Apprentissage\t" + text_file_words(".\\textfren\\tut0.txt") + "\tok");
  EXPECT_EQ(boxes.back(), "Apprentissage\t" + text_file_words(".\\textfren\\tut1.txt") + "\tok");
  const std::vector<std::uint8_t> dump = scratch.read("units.bin");
  ASSERT_EQ(dump.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(unit_of(dump, 0).cell % map_w, 8);
  Png walked, right, further;
  ASSERT_TRUE(read_png(scratch / "walked.png", &walked));
  ASSERT_TRUE(read_png(scratch / "right.png", &right));
  ASSERT_TRUE(read_png(scratch / "further.png", &further));
  const int row = 4 + (y - 8) * 25 + 12;  // the hero's row
  ASSERT_GT(last_seen_x(walked, row), 300);
  EXPECT_EQ(last_seen_x(walked, row) - last_seen_x(right, row), 12 * 25);
  EXPECT_EQ(last_seen_x(further, row), last_seen_x(right, row));
}

// Level 4 from the command line: member 1 carries matches onto the charge,
// lights the fuse by the button that shows there (54, above the dynamite
// buttons at the view's bottom right) and walks out of the hut; the hut
// burns with the enemy inside.
TEST_F(FortRun, TheHutOfLevelFourBurnsWithTheEnemyInside) {
  constexpr int w = 40;
  std::ostringstream s;
  s << "answer ok\n" << front_end_road_script(4) << "wait 1000\n";
  s << "click " << at(9, 21, 1, 1) << "\nwait 300\nclick " << at(gen::level4_charge_x, gen::level4_charge_y, 1, 1)
    << "\nwait 15000\n"
    << shot("on_charge.png") << "click 849 662\nwait 300\n";
  s << "click " << at(gen::level4_hut_x - 3, gen::level4_charge_y, 1, 1) << "\nwait 30000\n"
    << shot("burnt.png") << "quit\n";
  std::ofstream(scratch / "script.txt") << s.str();
  ASSERT_EQ(run_program(test_bin() + "/ksn16", {"4", "0"}, env(), game.path()), 0);
  const std::vector<std::uint8_t> dump = scratch.read("units.bin");
  ASSERT_EQ(dump.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(unit_of(dump, gen::level4_enemy_slot).status, 2);
  EXPECT_EQ(unit_of(dump, 1).status, 0);
  EXPECT_GT(unit_of(dump, 1).health, 0);
  EXPECT_EQ(unit_of(dump, 1).cell, gen::level4_charge_y * w + gen::level4_hut_x - 3);
}

// In the fort the supplier arrives and his box comes up; the player clicks
// on the plan panel, then presses Escape, then clicks the panel's close box.
// The box keeps the other windows' controls disabled: neither closes the
// panel. The box answered, the pause button pauses.
TEST_F(FortRun, WhileTheSuppliersBoxIsUpEscapeLeavesThePanelsAlone) {
  std::ofstream(scratch / "script.txt") << "wait 2000\nclick 762 664\nwait 1000\nclick 252 208\nclick 850 640\n"
                                           "answer yes\nwait 500\nclick 820 650\nwait 2000\nclick 870 652\nwait 3000\n"
                                        << shot("fort.png") << "wait 100000\n"
                                        << shot("box.png") << "click 950 100\nwait 500\nkey ESCAPE\nwait 500\n"
                                        << "click 1012 9\nwait 500\n"
                                        << shot("escaped.png") << "click 668 427\nwait 500\nclick 848 22\nwait 1000\n"
                                        << shot("paused.png") << "quit\n";
  ASSERT_EQ(run_program(test_bin() + "/ksn16", {}, env(), game.path()), 0);
  const std::vector<std::string> boxes = box_lines();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].rfind("Fournisseur\t", 0), 0u) << boxes[1];
  Png fort, box, escaped, paused;
  ASSERT_TRUE(read_png(scratch / "fort.png", &fort));
  ASSERT_TRUE(read_png(scratch / "box.png", &box));
  ASSERT_TRUE(read_png(scratch / "escaped.png", &escaped));
  ASSERT_TRUE(read_png(scratch / "paused.png", &paused));
  const auto same = [](const Png& a, const Png& b, int x, int y) {
    return std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y));
  };
  // The plan's and the group's captions, and the box's, still there.
  for (int y : {8, 170}) EXPECT_TRUE(same(fort, escaped, 900, y)) << y;
  EXPECT_TRUE(same(box, escaped, 500, 331));
  EXPECT_FALSE(same(fort, box, 500, 331));
  // Paused: the view greyed.
  for (int x : {100, 300, 600}) {
    const std::uint8_t* c = paused.at(x, 250);
    EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]) << x;
  }
}

}  // namespace
