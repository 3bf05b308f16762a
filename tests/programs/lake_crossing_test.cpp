// Level 12 played from the command line by ksn16 on the headless desktop as
// its briefing tells it: one member picked alone and sent into the canoe,
// the canoe sent over the lake to the east shore, south of the camp, where
// he lands and, the one selected now, walks inland north-east and on
// toward the French camp until the shots fly; he runs back south, then to
// the canoe, which he boards from the shore north-east of it, is rowed home
// and lands beside the flag, where the others wait: the victory. On the way
// a second member sent to the canoe while the seat is taken waits on the
// shore beside it and still obeys. The hint line says nothing is
// impossible over the shores the canoe is sent to, nor over the canoe
// chosen with him aboard. Counted in world steps, so that the script meets
// the same steps whatever the screens took.
#include <cstdlib>
#include <fstream>
#include <string>

#include "dump_places.h"
#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"

namespace {

// The view shows the lake map from cell (1, 1) at the desktop's (4, 4), 25
// pixels a cell; the first two portraits of the group panel.
std::string at_cell(int col, int row) {
  return std::to_string(4 + (col - 1) * 25 + 12) + " " + std::to_string(4 + (row - 1) * 25 + 12);
}
const std::string first_portrait = "912 215", second_portrait = "912 287";
// The party's canoe (its box from cell (13, 8), heading east), then once it
// lies at the east shore, run aground heading south-east (its box from
// cell (25, 20)), where it was sent: the shore at (30, 26).
constexpr int canoe_col = 14, canoe_row = 10, landed_canoe_col = 27, landed_canoe_row = 22;
constexpr int flag_col = 8, flag_row = 9, east_shore = 29, landing_col = 30, landing_row = 26;
// North-east of the landed canoe, inland; then along the camp's row: the
// camp's nearest man (43, 10) is seen from ten cells west of him, facing
// east.
constexpr int inland_col = 32, inland_row = 21, camp_row = 10, camp_col = 33, before_camp_col = 30;

std::string steps(int n) { return "net await steps " + std::to_string(n) + " 60\n"; }

bool victory_red(const std::uint8_t* c) { return c[0] > 140 && c[1] < 40 && c[2] < 40; }

// The hint line at the foot of the view, and its blue letters on their
// pale ground ("Impossible." when an order is refused).
bool hint_ink(const std::uint8_t* c) { return c[2] > c[0] + 40; }
int hint_letters(const Png& p) { return count_pixels(p, 13, 713, 206, 19, hint_ink); }

TEST(LakeCrossing, OneMemberCrossesByCanoeMeetsTheCampAndComesHomeForTheVictory) {
  TempFolder game, scratch;
  ASSERT_TRUE(generate_game_folder(game.path()));
  const auto dump = [&](const char* name) { return "dump " + (scratch / (std::string(name) + ".txt")) + "\n"; };
  std::string s = "answer ok\n";  // the level's box
  for (const std::string& line : front_end_road_lines(false)) s += line + "\n";
  s += "answer ok\n";  // the party goes as it is
  s += "net await play 60\n" + steps(2);
  // Member 0 alone into the canoe.
  s += "click " + first_portrait + "\n" + steps(2) + "click " + at_cell(canoe_col, canoe_row) + "\n" + steps(150) +
       dump("aboard");
  // Member 1 sent to the canoe with its seat taken waits on the shore, and
  // goes back to the flag when told.
  s += "click " + second_portrait + "\n" + steps(2) + "click " + at_cell(canoe_col, canoe_row) + "\n" + steps(100) +
       dump("waiting") + "click " + at_cell(flag_col + 1, flag_row - 1) + "\n" + steps(80) + dump("back");
  // The canoe selected (a click on the portrait of the member aboard) and
  // sent south-east onto the far shore: it runs aground and he steps ashore.
  const auto shot = [&](const char* name) { return "shot " + (scratch / (std::string(name) + ".png")) + "\n"; };
  s += "click " + first_portrait + "\n" + steps(2) + "click " + at_cell(landing_col, landing_row) + "\n" + steps(2) +
       shot("sent") + steps(198) + dump("landed");
  // Inland north-east of the canoe, then toward the camp until the fight
  // begins; back south with the camp after him, and from there into the
  // canoe, whose rowers sit over the cell he makes for.
  s += "click " + at_cell(inland_col, inland_row) + "\n" + steps(100) + dump("inland") + "click " +
       at_cell(before_camp_col, camp_row) + "\n" + steps(130) + "click " + at_cell(camp_col, camp_row) + "\n" +
       steps(60) + dump("camp") + "click " + at_cell(inland_col, inland_row) + "\n" + steps(120) +
       dump("back_inland") + "click " + at_cell(landed_canoe_col, landed_canoe_row) + "\n" + steps(200) +
       dump("back_aboard");
  // The canoe chosen with him aboard (the pointer moved over it), then
  // rowed home onto the west shore beside the flag: the mission is won.
  s += "click " + at_cell(landed_canoe_col, landed_canoe_row) + "\n" + steps(2) + "move " +
       at_cell(landed_canoe_col, landed_canoe_row + 1) + "\n" + steps(1) + shot("chosen") + "click " +
       at_cell(11, canoe_row) + "\n" + steps(2) + shot("home") + "net await screen 11 60\nshot " +
       (scratch / "result.png") + "\n";
  std::ofstream(scratch / "script.txt") << s << "quit\n";
  EXPECT_EQ(wait_program(spawn_program(test_bin() + "/ksn16", {"12", "0"}, headless_run_env(scratch), game.path()),
                         300000),
            0);

  // Aboard: in the middle of the canoe, 38 pixels into its box.
  const auto aboard = read_places(scratch / "aboard.txt");
  ASSERT_TRUE(aboard.count(0));
  EXPECT_EQ(aboard.at(0).x, 13 * 25 + 38);
  EXPECT_EQ(aboard.at(0).y, 8 * 25 + 38);
  // The second member waits on dry ground west of the lake, then walks
  // back toward the flag.
  const auto waiting = read_places(scratch / "waiting.txt"), back = read_places(scratch / "back.txt");
  ASSERT_TRUE(waiting.count(1));
  ASSERT_TRUE(back.count(1));
  EXPECT_EQ(waiting.at(1).x / 25, 12);
  EXPECT_LE(back.at(1).x / 25, flag_col + 1);
  // Landed on the east shore; inland north-east of the canoe before and
  // after the camp; back in the canoe there, the camp come out toward the
  // shore after him.
  const auto landed = read_places(scratch / "landed.txt");
  ASSERT_TRUE(landed.count(0));
  EXPECT_GE(landed.at(0).x / 25, east_shore);
  for (const char* stage : {"inland.txt", "back_inland.txt"}) {
    SCOPED_TRACE(stage);
    const auto inland = read_places(scratch / stage);
    ASSERT_TRUE(inland.count(0));
    EXPECT_EQ(inland.at(0).x / 25, inland_col);
    EXPECT_EQ(inland.at(0).y / 25, inland_row);
  }
  // The camp seen: its men leave their posts for him.
  const auto camp = read_places(scratch / "camp.txt");
  ASSERT_TRUE(camp.count(53));
  EXPECT_LT(camp.at(53).x, 43 * 25);
  const auto back_aboard = read_places(scratch / "back_aboard.txt");
  ASSERT_TRUE(back_aboard.count(0));
  ASSERT_TRUE(back_aboard.count(8));
  EXPECT_LT((back_aboard.at(0).x + 12) / 25, east_shore);              // on the water, in the canoe
  EXPECT_LE(std::abs(back_aboard.at(0).x - back_aboard.at(8).x), 40);  // beside his rower
  EXPECT_LE(std::abs(back_aboard.at(0).y - back_aboard.at(8).y), 40);
  ASSERT_TRUE(back_aboard.count(53));
  EXPECT_LT(back_aboard.at(53).x, 43 * 25);
  // Each of those orders was carried out, and the hint line said nothing
  // against them.
  for (const char* name : {"sent", "chosen", "home"}) {
    SCOPED_TRACE(name);
    Png p;
    ASSERT_TRUE(read_png(scratch / (std::string(name) + ".png"), &p));
    EXPECT_EQ(hint_letters(p), 0);
  }
  // The victory as the player sees it.
  Png result;
  ASSERT_TRUE(read_png(scratch / "result.png", &result));
  EXPECT_GT(count_pixels(result, 200, 200, 600, 100, victory_red), 50000);
}

}  // namespace
