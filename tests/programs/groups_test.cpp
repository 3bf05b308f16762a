// The programs played as a player would, through the front end: a group
// defined and selected and laid out in a formation through the formation
// window, then marched on; a route drawn with key W and right clicks and
// walked; and on the lake level the party's canoe rowed across while the
// French canoe shuttles, the same in both programs. The unit dumps tell
// where everybody went; the shots are written along the way.
#include <cstring>
#include <fstream>
#include <sstream>

#include "dump_places.h"
#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

struct dumped_unit {
  std::uint8_t selected, facing, group;
  std::int32_t x, y, cell;
};

dumped_unit unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  const std::uint8_t* r = dump.data() + std::size_t(slot) * unit_record_size;
  dumped_unit u{};
  u.selected = r[offsetof(unit_record, selected)];
  u.facing = r[offsetof(unit_record, facing)];
  u.group = r[offsetof(unit_record, group_number)];
  std::memcpy(&u.x, r + offsetof(unit_record, x), 4);
  std::memcpy(&u.y, r + offsetof(unit_record, y), 4);
  std::memcpy(&u.cell, r + offsetof(unit_record, cell), 4);
  return u;
}

class GroupsRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  // The level under the script (the road into play first); the units as the
  // run left them.
  std::vector<std::uint8_t> play(const std::string& program, const std::string& level, const std::string& road,
                                 const std::string& script) {
    std::ofstream(scratch / "script.txt") << "answer ok\n" << road << "wait 500\n" << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                       "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
    EXPECT_EQ(run_program(test_bin() + "/" + program, {level, "0"}, env, game.path()), 0);
    return scratch.read("units.bin");
  }
  std::vector<std::uint8_t> play_level_one(const std::string& script) {
    return play("ksn16", "1", front_end_road_script(1), script);
  }
  // The desktop point in the middle of map cell (col, row): the view shows
  // the map from column 1 and row 1 at the desktop's (4, 4).
  static std::string at(int col, int row) {
    return std::to_string((col - 1) * 25 + 16) + " " + std::to_string((row - 1) * 25 + 16);
  }
  // Toolbar buttons by their place: 214 (define group 1), 211 (select it),
  // 213 (the formation window).
  static std::string toolbar(int id) {
    const int y = id == 214 ? 230 : id == 211 ? 311 : 154;
    return "click 848 " + std::to_string(y + 22) + "\n";
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  std::int32_t cell(int col, int row, int width = 40) { return row * width + col; }
  TempFolder game, scratch;
};

TEST_F(GroupsRun, AGroupLaidOutInADoubleLineAndMarchedOn) {
  std::ostringstream script;
  // A box over the four members, then button 214: group 1 is defined.
  script << "press 170 500\nmove 230 515\nmove 295 530\nrelease 295 530\nwait 300\n" << toolbar(214) << "wait 300\n";
  // Member 0 alone, then button 211: the group is the selection again.
  script << "click " << at(8, 21) << "\nwait 200\n" << toolbar(211) << "wait 300\n";
  const auto grouped = play_level_one(script.str());
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(unit_of(grouped, s).group, 1) << s;
    EXPECT_EQ(unit_of(grouped, s).selected, 1) << s;
  }

  // The window at the desktop's lower right: formation 5, one turn on
  // (facing 1, south-west), OK.
  script << toolbar(213) << "wait 500\n" << shot("window.png");
  script << "click 979 580\nwait 200\nclick 973 701\nwait 200\nclick 980 747\nwait 4000\n" << shot("placed.png");
  const auto placed = play_level_one(script.str());
  const int places[4][2] = {{8, 21}, {9, 20}, {9, 22}, {10, 21}};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(unit_of(placed, s).cell, cell(places[s][0], places[s][1])) << s;
    EXPECT_EQ(unit_of(placed, s).facing, 2) << s;
  }

  // A left click marches the group on in its formation, to the open ground
  // west of the wood in the south-east.
  script << "click " << at(24, 23) << "\nwait 20000\n" << shot("marched.png");
  const auto marched = play_level_one(script.str());
  const int goals[4][2] = {{24, 23}, {25, 22}, {25, 24}, {26, 23}};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(unit_of(marched, s).cell, cell(goals[s][0], goals[s][1])) << s;
  // The shots: the selection boxes of the four in a line, then in the
  // formation's places, then at the goals; the formation window open.
  const auto boxed = [](const Png& p, int col, int row) {
    return count_pixels(p, (col - 1) * 25 + 1, (row - 1) * 25 + 1, 31, 31, rgb_is(0xFFFF10)) > 20;
  };
  Png window, laid, arrived;
  ASSERT_TRUE(read_png(scratch / "window.png", &window));
  ASSERT_TRUE(read_png(scratch / "placed.png", &laid));
  ASSERT_TRUE(read_png(scratch / "marched.png", &arrived));
  for (int s = 0; s < 4; ++s) {
    EXPECT_TRUE(boxed(window, 8 + s, 21)) << s;
    EXPECT_TRUE(boxed(laid, places[s][0], places[s][1])) << s;
    EXPECT_TRUE(boxed(arrived, goals[s][0], goals[s][1])) << s;
  }
  EXPECT_FALSE(boxed(window, 9, 20));
  EXPECT_FALSE(boxed(laid, 11, 21));
  EXPECT_FALSE(boxed(arrived, 8, 21));
  EXPECT_GE(count_pixels(window, 880, 497, 100, 14, rgb_is(0x7342D6)), 100);  // its caption
}

// Member 2 sent to (9, 24); member 1 draws a loop from his cell (9, 21)
// east, south and west to (9, 24), closed on his own cell: its last point
// is where member 2 stands. He steps beside him there and walks the loop
// on, lap after lap, from its first point.
TEST_F(GroupsRun, ALoopWhoseLastPointAFriendHoldsRunsOn) {
  std::ostringstream script;
  script << "click " << at(10, 21) << "\nclick " << at(9, 24) << "\nnet await steps 80 600\n";
  script << "click " << at(9, 21) << "\nnet await steps 3 600\nkey W\n";
  for (auto [c, r] : {std::pair{13, 21}, std::pair{13, 24}, std::pair{9, 24}, std::pair{9, 21}})
    script << "move " << at(c, r) << "\nclick " << at(c, r) << " right\n";
  constexpr int looks = 60;  // every 20 steps
  for (int i = 0; i < looks; ++i)
    script << "net await steps 20 600\ndump " << (scratch / ("loop" + std::to_string(i) + ".txt")) << "\n";
  const auto units = play_level_one(script.str());
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(unit_of(units, 2).cell, cell(9, 24));
  int east = 0, south_west = 0;
  for (int i = 0; i < looks; ++i) {
    const auto at = read_places(scratch / ("loop" + std::to_string(i) + ".txt"));
    ASSERT_TRUE(at.count(1)) << i;
    const int col = (at.at(1).x + 12) / 25, row = (at.at(1).y + 12) / 25;
    east += col >= 12 && row <= 22 ? 1 : 0;
    south_west += col <= 11 && row >= 23 ? 1 : 0;
  }
  // Each lap takes him east along row 21 and back by the south-west corner,
  // beside his friend: both again and again, to the end of the run.
  EXPECT_GE(east, 8);
  EXPECT_GE(south_west, 4);
  const auto last = read_places(scratch / ("loop" + std::to_string(looks - 1) + ".txt"));
  const auto before = read_places(scratch / ("loop" + std::to_string(looks - 4) + ".txt"));
  EXPECT_NE(last.at(1).x * 10000 + last.at(1).y, before.at(1).x * 10000 + before.at(1).y) << "the loop stopped";
}

TEST_F(GroupsRun, ARouteDrawnWithKeyWAndRightClicksIsWalked) {
  std::ostringstream script;
  script << "click " << at(8, 21) << "\nwait 200\nkey W\n";
  for (auto [c, r] : {std::pair{14, 24}, std::pair{20, 24}, std::pair{20, 26}})
    script << "move " << at(c, r) << "\nclick " << at(c, r) << " right\n";
  script << "move " << at(22, 26) << "\nwait 300\n" << shot("route.png");
  script << "click " << at(22, 26) << "\nwait 15000\n" << shot("walked.png");
  const auto walked = play_level_one(script.str());
  EXPECT_EQ(unit_of(walked, 0).cell, cell(20, 26));
  EXPECT_EQ(unit_of(walked, 1).cell, cell(9, 21));  // only member 0 went
  // The route as drawn: a flag on each point, the ring on the pointer's
  // cell, where the unit stands afterwards.
  Png route, walked_shot;
  ASSERT_TRUE(read_png(scratch / "route.png", &route));
  ASSERT_TRUE(read_png(scratch / "walked.png", &walked_shot));
  const auto cell_pixels = [](const Png& p, int col, int row, std::uint32_t rgb) {
    return count_pixels(p, 4 + (col - 1) * 25, 4 + (row - 1) * 25, 25, 25, rgb_is(rgb));
  };
  for (auto [c, r] : {std::pair{14, 24}, std::pair{20, 24}, std::pair{20, 26}})
    EXPECT_GE(cell_pixels(route, c, r, 0xBD1810), 50) << c << ", " << r;
  EXPECT_GE(cell_pixels(route, 22, 26, 0xFFE739), 100);
  EXPECT_EQ(cell_pixels(route, 22, 24, 0xBD1810), 0);
  EXPECT_GE(count_pixels(walked_shot, 19 * 25 + 1, 25 * 25 + 1, 31, 31, rgb_is(0xFFFF10)), 20);
}

TEST_F(GroupsRun, TheCanoeIsRowedAcrossTheLakeTheSameInBothPrograms) {
  // The lake level has no volunteers: the party's notice begins play.
  std::string road;
  for (const std::string& line : front_end_road_lines(false))
    road += (line.rfind("move", 0) == 0 ? "answer ok\n" : "") + line + "\n";
  std::ostringstream script;
  // Nobody selected: a click on the canoe selects it, a click on the water
  // by the east shore sends it there.
  script << "click " << at(14, 9) << "\nwait 200\nclick " << at(26, 9) << "\nwait 12000\n" << shot("lake.png");
  const auto high = play("ksn16", "12", road, script.str());
  const auto low = play("ksn", "12", road, script.str());
  ASSERT_EQ(high.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(high, low);
  // The rowers sit in the canoe by the east shore (the lake ends at column
  // 28); the French crew has left its seats at the start.
  for (int s : {8, 9}) {
    EXPECT_GE(unit_of(high, s).cell % 60, 26) << s;
    EXPECT_EQ(unit_of(high, s).cell / 60, 10) << s;
  }
  const auto start = play("ksn16", "12", road, "");
  for (int s : {50, 51, 52}) EXPECT_NE(unit_of(high, s).x, unit_of(start, s).x) << s;
  for (int s = 0; s < 4; ++s) EXPECT_EQ(unit_of(high, s).cell, cell(6 + s, 10, 60)) << s;
}

}  // namespace
