// The British campaign played by the program on the headless desktop up to
// the fort and back out of the commander's office, as a player would.
#include <fstream>

#include "services/png_picture.h"
#include "startup/startup_fixture.h"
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
  TempFolder game, scratch;
};

TEST_F(FortRun, TheHeroReachesTheFortAndItsOfficeOpensTheNextBriefing) {
  // The title's British campaign, the first hero chosen and confirmed; the
  // fort's plan and its OK; the hero walks onto the office door (68, 129);
  // the briefing's OK and the party selection's OK bring him back out.
  std::ofstream(scratch / "script.txt") << "wait 2000\nclick 762 664\nwait 1000\nclick 252 208\nclick 850 640\n"
                                           "answer yes\nwait 500\nclick 820 650\nwait 2000\n"
                                        << shot("plan.png") << "click 870 652\nwait 3000\n" << shot("fort.png")
                                        << "click 141 466\nwait 15000\n" << shot("briefing.png")
                                        << "click 870 652\nwait 2000\nclick 869 662\nwait 3000\nquit\n";
  const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                     "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                     "KSN_BOX_LOG=" + (scratch / "boxes.txt"), "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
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
  // The briefing of level 1 shows its save and print buttons: dark blue
  // buttons left of the toggle.
  Png b;
  ASSERT_TRUE(read_png(scratch / "briefing.png", &b));
  for (int x : {362, 470}) {
    const std::uint8_t* c = b.at(x, 642);
    EXPECT_TRUE(c[2] > 80 && c[0] < 40 && c[1] < 40) << x;
  }
}

}  // namespace
