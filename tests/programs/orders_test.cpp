// The program played as a player would: a party member clicked and its
// range shown, a box dragged over two members, the two sent six cells east
// and turned toward a right-clicked cell. The unit dump tells where they
// went and how they face; the shots are written along the way.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "dump_places.h"
#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "tools/levels/people.h"
#include "tools/levels/map_builder.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

struct dumped_unit {
  std::uint8_t status, selected, facing, moving;
  std::int32_t x, y, cell;
};

dumped_unit unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  const std::uint8_t* r = dump.data() + std::size_t(slot) * 796;
  dumped_unit u{};
  u.status = r[offsetof(unit_record, status)];
  u.selected = r[offsetof(unit_record, selected)];
  u.facing = r[offsetof(unit_record, facing)];
  u.moving = r[offsetof(unit_record, moving)];
  std::memcpy(&u.x, r + offsetof(unit_record, x), 4);
  std::memcpy(&u.y, r + offsetof(unit_record, y), 4);
  std::memcpy(&u.cell, r + offsetof(unit_record, cell), 4);
  return u;
}

// A French level of 40 x 30 of grass, numbered `level`: the party of four
// below its flag at (10, 22).
void lay_french_ground(int level) {
  alloc_map_planes(0);
  gen::clear_generated_world();
  gen::build_map(40, 30);
  std::memset(visibility_plane, 0, std::size_t(plane_cell_capacity));
  level_number = level;
  set_local_side(1);
  terrain_variant = 0;
  underground = 0;
  set_random_state(std::uint32_t(level));
  static constexpr int french_party[4] = {7, 11, 12, 13};
  party_count = 4;
  first_npc_slot = 8;
  gen::place_party(40, 10, 22, french_party, party_count);
  level_counter_2 = std::uint8_t(party_count);
}

// A British soldier of the class on (x, y), an enemy ready to fight.
unit_record& british_soldier(int slot, int char_class, int x, int y) {
  unit_record& u = gen::person(slot, x, y, char_class, 0, 1);
  u.target_unit = no_unit;
  u.task = 1;
  u.target_cell = u.cell;
  u.needs_update = 1;
  return u;
}

bool write_ground(const std::string& dir, int level) {
  gen::count_level_enemies(level);
  base_mode = 0;
  const std::string name = "level" + std::to_string(level);
  return gen::write_level_files(dir, name, name);
}

// Level 31's ground on which a leader meets a fight on his way: a band of
// trees across rows 12 to 15, the courier Renaud (roster 26) waiting at
// (30, 6) to join, three British soldiers side by side on row 4 from
// (20, 4) and one more at (34, 20). The party sent toward Renaud a given
// moment after play begins crosses the soldiers' ground while they come
// down on it.
bool write_courier_ground(const std::string& dir) {
  lay_french_ground(31);
  static constexpr std::uint16_t trees[6] = {278, 280, 294, 332, 345, 351};
  for (int y = 12; y <= 15; ++y)
    for (int x = 2; x <= 38; ++x)
      if ((x * 7 + y * 13 + 13) % 5 == 0) gen::set_tile(x, y, trees[(x + y + 13) % 6]);
  party_count = 5;
  init_character(4, 0, 1);
  place_unit(4, 30, 6, 8);
  unit_record& courier = unit_table[4];
  courier.roster_id = 26;
  std::snprintf(courier.name, sizeof courier.name, "Renaud");
  courier.task = 53;
  courier.campaign_status = 1;
  static constexpr int soldiers[4][3] = {{50, 20, 4}, {51, 22, 4}, {52, 24, 4}, {53, 34, 20}};
  for (const auto& [slot, x, y] : soldiers) british_soldier(slot, slot == 51 ? 5 : 0, x, y);
  people_count = 54;
  unit_count = 56;
  return write_ground(dir, 31);
}

// Level 26's number (its rules leave such ground alone) on open grass, for
// a drawn loop: a British soldier alone at (30, 9), weak (one hit point)
// and held on his cell (he neither walks nor fires) till a fight rouses him.
bool write_loop_ground(const std::string& dir) {
  lay_french_ground(26);
  unit_record& soldier = british_soldier(50, 0, 30, 9);
  soldier.health = 1;
  soldier.companion_state = 30000;  // held
  people_count = 51;
  unit_count = 51;
  return write_ground(dir, 26);
}

class PlayerRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  // Level 1 under the script; the units as the run left them.
  std::vector<std::uint8_t> play(const std::string& script, int level = 1, int side = 0) {
    // The level box, the leader, briefing and party screens, then play (on
    // level 1 half a second of it; a script for another level counts its
    // world steps from the start of play).
    std::ofstream(scratch / "script.txt")
        << "answer ok\n"
        << front_end_road_script(level) << (level == 1 ? "wait 500\n" : "") << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"), "KSN_AUDIO=none",
                                       "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
    EXPECT_EQ(run_program(test_bin() + "/ksn16", {std::to_string(level), std::to_string(side)}, env, game.path()), 0);
    return scratch.read("units.bin");
  }
  // The desktop point in the middle of map cell (col, row): the view shows
  // the map from column 1 and row 1 at the desktop's (4, 4).
  static std::string at(int col, int row) {
    return std::to_string((col - 1) * 25 + 16) + " " + std::to_string((row - 1) * 25 + 16);
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  TempFolder game, scratch;
};

TEST_F(PlayerRun, SelectDragMoveAndLook) {
  // The party stands on row 21 from column 8.
  const auto start = play("");
  ASSERT_EQ(start.size(), std::size_t(unit_dump_bytes));
  for (int s = 0; s < 4; ++s) ASSERT_EQ(unit_of(start, s).cell, 21 * 40 + 8 + s) << s;

  std::ostringstream script;
  script << "click " << at(8, 21) << "\nclick 848 70\nwait 500\n" << shot("range.png");
  const auto clicked = play(script.str());
  EXPECT_EQ(unit_of(clicked, 0).selected, 1);
  EXPECT_EQ(unit_of(clicked, 1).selected, 0);

  // A box from the left of member 2 to the right of member 3.
  script << "press 230 500\nmove 255 510\nmove 280 530\nrelease 280 530\nwait 300\n" << shot("box.png");
  const auto boxed = play(script.str());
  for (int s = 0; s < 4; ++s) EXPECT_EQ(unit_of(boxed, s).selected, s >= 2 ? 1 : 0) << s;

  // Six cells east of member 2: the two arrive in their default formation
  // (member 2 at offset (1, 1), member 3 at (2, 0): a column right of and a
  // row above member 2).
  script << "click " << at(14, 21) << "\nwait 6000\n" << shot("moved.png");
  const auto moved = play(script.str());
  EXPECT_EQ(unit_of(moved, 2).cell, 21 * 40 + 14);
  EXPECT_EQ(unit_of(moved, 3).cell, 20 * 40 + 15);
  EXPECT_EQ(unit_of(moved, 0).cell, 21 * 40 + 8);

  // A right click up and to the left: they turn, mostly up, and stay.
  script << "click " << at(12, 15) << " right\nwait 300\n" << shot("looked.png");
  const auto looked = play(script.str());
  for (int s : {2, 3}) {
    EXPECT_EQ(unit_of(looked, s).cell, unit_of(moved, s).cell) << s;
    EXPECT_EQ(unit_of(looked, s).facing, 7) << s;
    EXPECT_EQ(unit_of(looked, s).moving, 0) << s;
  }
  // The shots: the selection boxes where the selected stand, and the range
  // circle (7 cells of a musket, 174 pixels) round the first of them.
  struct Shot {
    const char* name;
    std::vector<std::pair<int, int>> boxed;  // cells, the others of the party unboxed
    int circle_col, circle_row;              // 0: not looked at
  } shots[] = {{"range.png", {{8, 21}}, 8, 21},
               {"box.png", {{10, 21}, {11, 21}}, 0, 0},
               {"moved.png", {{14, 21}, {15, 20}}, 14, 21},
               {"looked.png", {{14, 21}, {15, 20}}, 14, 21}};
  const auto box_pixels = [](const Png& p, int col, int row) {
    return count_pixels(p, (col - 1) * 25 + 1, (row - 1) * 25 + 1, 31, 31, rgb_is(0xFFFF10));
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    Png p;
    ASSERT_TRUE(read_png(scratch / s.name, &p));
    for (auto [c, r] : {std::pair{8, 21}, {9, 21}, {10, 21}, {11, 21}, {14, 21}, {15, 20}}) {
      const bool selected = std::find(s.boxed.begin(), s.boxed.end(), std::pair{c, r}) != s.boxed.end();
      EXPECT_EQ(box_pixels(p, c, r) > 20, selected) << c << ", " << r;
    }
    if (s.circle_col == 0) continue;
    const int cx = (s.circle_col - 1) * 25 + 16, cy = (s.circle_row - 1) * 25 + 16;
    for (auto [dx, dy] : {std::pair{174, 0}, {-174, 0}, {0, -174}, {0, 174}})
      EXPECT_GT(count_pixels(p, cx + dx - 3, cy + dy - 3, 7, 7, rgb_is(0xDE2100)), 0) << dx << ", " << dy;
  }
}

// The party sent toward the courier 26 world steps into play: the leader
// meets a soldier of the band on his way, on no point of his route, and
// fights him there. The fight over, he walks on with the order, to his
// place, the clicked cell (30, 8), and stays there: never, as he once did,
// on to his goal and then back, alone, to where he fought. (His members,
// whose plans waited their turn, once all made for that cell, and he
// stopped two cells short of it.)
TEST_F(PlayerRun, ALeaderHaltedBetweenTwoPointsOfHisRouteDoesNotWalkBack) {
  ASSERT_TRUE(write_courier_ground(game.path()));
  std::ostringstream script;
  script << "net await play 600\nnet await steps 27 600\nkey 1\nnet await steps 3 600\nkey 0\n"
         << "net await steps 3 600\nclick 741 191\n";
  constexpr int looks = 30;  // every 10 steps
  for (int i = 0; i < looks; ++i)
    script << "net await steps 10 600\ndump " << (scratch / ("at" + std::to_string(i) + ".txt")) << "\n";
  const auto units = play(script.str(), 31, 1);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(unit_of(units, 0).status, 0);
  int farthest = 0, fell = 0, halted = 0;
  unit_place last{};
  for (int i = 0; i < looks; ++i) {
    SCOPED_TRACE(i);
    const auto at = read_places(scratch / ("at" + std::to_string(i) + ".txt"));
    ASSERT_TRUE(at.count(0));
    const int col = at.at(0).x / 25;
    if (i > 0 && at.at(0).x == last.x && at.at(0).y == last.y && col < 27 && at.count(50)) ++halted;
    last = at.at(0);
    farthest = std::max(farthest, col);
    EXPECT_GE(col, farthest - 1) << "walked back west";
    if (i == looks - 1)
      for (int s : {50, 51, 52}) fell += at.count(s) ? 0 : 1;
  }
  EXPECT_GT(fell, 0) << "no fight on the way";
  EXPECT_GT(halted, 0) << "never halted by the fight";
  EXPECT_EQ(last.x / 25, 30) << "not on to his place";
  EXPECT_EQ(last.y / 25, 8);
}

// Member 1 sent alone to (24, 12), then given a loop drawn with key W and
// right clicks: east to (30, 12), north to (30, 6), west to (24, 6), closed
// on his own cell. On its way north he runs into the soldier standing at
// (30, 9) and fells him hand to hand. The fight over, he walks the loop on,
// lap after lap.
TEST_F(PlayerRun, ALoopWhoseWalkerFellsHisFoeHimselfRunsOn) {
  ASSERT_TRUE(write_loop_ground(game.path()));
  std::ostringstream script;
  script << "net await play 600\nnet await steps 1 600\nkey 1\nnet await steps 3 600\n";
  script << "click " << at(9, 23) << "\nnet await steps 3 600\nclick " << at(24, 12) << "\nnet await steps 200 600\n";
  script << "key W\n";
  for (auto [c, r] : {std::pair{30, 12}, std::pair{30, 6}, std::pair{24, 6}, std::pair{24, 12}})
    script << "move " << at(c, r) << "\nclick " << at(c, r) << " right\n";
  constexpr int looks = 60;  // every 20 steps
  const auto look = [&](int i) { return scratch / ("loop" + std::to_string(i) + ".txt"); };
  for (int i = 0; i < looks; ++i) script << "net await steps 20 600\ndump " << look(i) << "\n";
  const auto units = play(script.str(), 26, 1);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  int fell = -1, north_east = 0, south_west = 0;
  for (int i = 0; i < looks; ++i) {
    SCOPED_TRACE(i);
    const auto at = read_places(look(i));
    ASSERT_TRUE(at.count(1));
    if (fell < 0 && !at.count(50)) fell = i;
    if (fell < 0) continue;
    const int col = (at.at(1).x + 12) / 25, row = (at.at(1).y + 12) / 25;
    north_east += col >= 29 && row <= 7 ? 1 : 0;
    south_west += col <= 25 && row >= 11 ? 1 : 0;
  }
  ASSERT_GE(fell, 0) << "no fight on the loop";
  ASSERT_LT(fell, looks - 30) << "the fight came late";
  // After the fight he comes round both far corners again and again.
  EXPECT_GE(north_east, 2);
  EXPECT_GE(south_west, 2);
  const auto last = read_places(look(looks - 1)), before = read_places(look(looks - 4));
  EXPECT_NE(last.at(1).x * 10000 + last.at(1).y, before.at(1).x * 10000 + before.at(1).y) << "the loop stopped";
}

// Level 17 from the flag, as the player played it: member 1 (his
// portrait) sent out before the gate to (20, 15); 90 steps later members 1
// to 3 (portraits, Shift) over the bridge to (20, 5), member 2 to (22, 6);
// 40, 60 or 100 steps later, the French upon them there, the three given
// "Avec Moi" or "Pas d'Ordres" from the orders menu. Nobody goes on to the
// bridge's far side afterwards, whoever fights and falls: with "Avec Moi"
// member 2 comes back to the leader by the flag (one who stands in a fight
// fights on), with "Pas d'Ordres" he stands where the order left him. (Member 2, halted by the fight at the
// bridge and run into a friend fighting there, once walked on north to his
// old place, and only then came back.)
TEST_F(PlayerRun, Level17sStandingOrderOnAWalkAFightHaltsSendsNobodyToTheOldGoal) {
  const std::string portraits = "click 912 287\nkeydown SHIFT\nclick 912 359\nclick 912 431\nkeyup SHIFT\n";
  const std::string leader = "key 1\nnet await steps 3 600\n";
  struct {
    const char* name;
    int row_y;  // of the orders menu
    bool with_me;
  } orders[] = {{"Avec Moi", 332, true}, {"Pas d'Ordres", 142, false}};
  constexpr int looks = 10;  // every 50 steps
  const auto look = [&](int i) { return scratch / ("look" + std::to_string(i) + ".txt"); };
  for (const auto& order : orders)
    for (const int before : {40, 60, 100}) {
      SCOPED_TRACE(std::string(order.name) + " " + std::to_string(before) + " steps after the second leg");
      std::ostringstream script;
      script << "net await play 600\nnet await steps 1 600\n"
             << leader << "click 912 287\nnet await steps 2 600\nclick 466 366\nnet await steps 90 600\n"
             << leader << portraits << "net await steps 2 600\nclick 466 116\nnet await steps " << before << " 600\n"
             << leader << portraits << "net await steps 2 600\nclick 848 129\nwait 500\nclick 780 " << order.row_y
             << "\n";
      for (int i = 0; i < looks; ++i) script << "net await steps 50 600\ndump " << look(i) << "\n";
      const auto units = play(script.str(), 17, 0);
      ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
      const auto first = read_places(look(0)), last = read_places(look(looks - 1));
      for (int i = 0; i < looks; ++i)
        for (const auto& [slot, at] : read_places(look(i)))
          if (slot >= 1 && slot <= 3) EXPECT_GT((at.y + 12) / 25, 8) << "member " << slot << ", look " << i;
      ASSERT_TRUE(last.count(0));
      ASSERT_TRUE(first.count(2) && last.count(2));
      if (order.with_me) {
        EXPECT_LE(std::abs(last.at(2).x - last.at(0).x) / 25, 3);
        EXPECT_LE(std::abs(last.at(2).y - last.at(0).y) / 25, 3);
      } else {
        EXPECT_LE(std::abs(last.at(2).x - first.at(2).x), 25);
        EXPECT_LE(std::abs(last.at(2).y - first.at(2).y), 25);
      }
    }
}

// Level 4 as a player met it: the party follows the guide north, then goes
// for the house past the wall's west end (key 0 and a click), where the
// braves of the woods fall on it. In the thick of that fight the player
// orders everybody home (key 0, a click by the flag at (10, 21)): each of
// the party that lives walks home through it, whoever he was fighting and
// whoever felled his foe, and the level is won.
TEST_F(PlayerRun, Level4sOrderHomeGivenInTheBravesAttackIsCarriedOut) {
  std::ostringstream script;
  script << "net await play 600\nnet await steps 1 600\n"
         << "key 0\nclick 316 500\nnet await steps 60 600\nanswer ok\nnet await steps 240 600\n"
         << "key 0\nclick 170 110\nnet await steps 280 600\n"
         << "key 0\nclick 241 505\nnet await screen 11 60\n"
         << shot("result.png");
  const auto units = play(script.str(), 4, 0);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(unit_of(units, 0).status, 0);
  int home = 0;
  for (int s = 0; s < 4; ++s) {
    const dumped_unit u = unit_of(units, s);
    if (u.status != 0) continue;
    EXPECT_LE(std::abs(u.x / 25 - 10), 5) << s;
    EXPECT_LE(std::abs(u.y / 25 - 21), 5) << s;
    ++home;
  }
  EXPECT_GE(home, 2);
  Png result;
  ASSERT_TRUE(read_png(scratch / "result.png", &result));
  const auto red = [](const std::uint8_t* c) { return c[0] > 140 && c[1] < 40 && c[2] < 40; };
  EXPECT_GT(count_pixels(result, 200, 200, 600, 100, red), 50000) << "not won";
}

}  // namespace
