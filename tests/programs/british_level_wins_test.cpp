// British levels won from the command line by doing what their briefings
// say: level 6 (east to the French picket at the south bridge, one of its
// men shot, back to the flag), level 7 (over the south bridge at night to
// the cannon, its gunner shot, back the same way), level 9 (the hut's guards
// driven off, the charge lit, back to the flag), level 10 (not at its flag
// after a fight: once Rudd has joined), level 11 (Stroud joined, the landing
// held facing south until dawn), level 13 (left alone it
// waits; the soldiers engaged and beaten) and level 18 (the key, the small
// gate, the main gate opened from inside, the commander beaten in his house,
// back to the flag).
#include <filesystem>
#include <iterator>

#include "level_wins.h"
#include "tools/levels/campaign_map.h"

namespace {

using namespace level_wins;

const std::vector<std::string> level_box = {"BRITISH SIDE", "Choisir Personnage"};

// Level 6: the party marches east along the track to the picket at the
// south bridge, shoots it down, and walks back to its flag; on the way east
// every member keeps with it.
TEST_F(LevelWins, Level6TheBridgesPicketShotThenHome) {
  // East from the start cells (18, 131) to (98, 117), 12 cells short of the
  // picket, where the party fires; back west along row 117, then down to
  // the flag (20, 130), where the victory comes.
  static constexpr leg road[] = {{12, -12, 300}, {15, -1, 300}, {15, -1, 300}, {15, 0, 300},  {15, 0, 300},
                                 {8, 0, 300},    {-15, 0, 250}, {-15, 0, 250}, {-15, 0, 250}, {-15, 0, 250},
                                 {-15, 0, 250},  {-8, 4, 250},  {3, 10, 0}};
  // The first six legs lead east, up to the picket: after each the party
  // stands together round its leader, who stands east of where the leg
  // began (a member asked to step aside on the way walks on with it).
  constexpr int east_legs = 6;
  std::string play;
  for (std::size_t i = 0; i < std::size(road); ++i) {
    play += party_leg(road[i]);
    if (i < east_legs) play += "dump " + (scratch / ("east" + std::to_string(i) + ".txt")) + "\n";
  }
  const std::vector<std::uint8_t> units = win(6, play, 300000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  int leader_was = 18;  // the start cell's column
  for (int i = 0; i < east_legs; ++i) {
    SCOPED_TRACE("east leg " + std::to_string(i));
    const auto at = dumped_cells(scratch / ("east" + std::to_string(i) + ".txt"));
    ASSERT_TRUE(at.count(0));
    const cell leader = at.at(0);
    EXPECT_GE(leader.x, leader_was + 8);
    leader_was = leader.x;
    for (int m = 1; m < 8; ++m) {
      // The last leg meets the picket, whose fire may fell a member.
      if (i + 1 == east_legs && !at.count(m)) continue;
      ASSERT_TRUE(at.count(m)) << "member " << m;
      EXPECT_LE(std::abs(at.at(m).x - leader.x), 8) << "member " << m;
      EXPECT_LE(std::abs(at.at(m).y - leader.y), 8) << "member " << m;
    }
  }
  // The leader and all but one at most come home.
  EXPECT_EQ(unit_of(units, 0).status, 0);
  int standing = 0;
  for (int m = 0; m < 8; ++m) standing += unit_of(units, m).status == 0 ? 1 : 0;
  EXPECT_GE(standing, 7);
  // One of the picket shot; every other Frenchman of the level still
  // stands east of the river.
  int shot = 0;
  for (const auto& post : gen::level6_picket) shot += unit_of(units, post.slot).status == 2 ? 1 : 0;
  EXPECT_GE(shot, 1);
  int others = 0;
  for (int s = 50; s < gen::level6_picket[0].slot; ++s) {
    const unit_record u = unit_of(units, s);
    if (u.status == 1) continue;  // no unit of the level in this slot
    ++others;
    EXPECT_EQ(u.status, 0) << s;
    EXPECT_GT(u.x / 25, gen::campaign_river_x(u.y / 25) + 2) << s;
  }
  EXPECT_GT(others, 4);
  // The traitor the orders tell of is in the game as an enemy, in his hut
  // east of the bridge, under a name of his own.
  const unit_record traitor = unit_of(units, gen::level6_hero_slot);
  EXPECT_EQ(traitor.status, 0);
  EXPECT_EQ(traitor.side, 1);
  EXPECT_EQ(traitor.cell, gen::level6_hero_y * gen::campaign_width + gen::level6_hero_x);
  EXPECT_NE(traitor.name[0], 0);
}

// Level 7, the same map at night: the party marches east along the track
// to the south bridge, over it and on north-east to the cannon's crew on
// the east bank, is turned on its gunner, and comes home over the same
// bridge; on the way every member keeps with it.
TEST_F(LevelWins, Level7TheCannonsGunnerShotThenHomeOverTheSouthBridge) {
  // East from the start cells (18, 131) to (94, 117), where the party
  // stands a moment; onto the bridge (rows 120 and 121) and over it;
  // north-east along the track to (155, 105), where the cannon's crew comes
  // out and is shot; then back to the bridge's east end, over it and west
  // along row 118 to the map's west edge, where the view stops at column 1;
  // down to the flag (20, 130).
  static constexpr leg out[] = {{12, -12, 200}, {15, -1, 200}, {15, -1, 200}, {15, 0, 200},
                                {15, 0, 200},   {8, 0, 300},   {0, 0, 100},   {15, 3, 250},
                                {10, 0, 300},   {15, -5, 350}, {15, -5, 250}, {8, -3, 200}};
  static constexpr leg home[] = {{-8, 3, 250},   {-15, 5, 300}, {-7, 7, 300},  {-14, 0, 500},
                                 {-10, -2, 400}, {-15, 0, 400}, {-15, 0, 400}, {-15, 0, 400},
                                 {-15, 0, 400},  {-15, 0, 400}, {-15, 0, 400}, {-15, 0, 400}};
  std::string play;
  int leg_number = 0;
  const auto dumped = [&] { return "dump " + (scratch / ("leg" + std::to_string(leg_number++) + ".txt")) + "\n"; };
  for (const leg& l : out) play += party_leg(l) + dumped();
  // The gunner's cell, eleven cells east and five north of the leader: a
  // right click (he may have fallen already).
  play += "key 1\n" + steps(3) + "key 0\n" + steps(3) + "click " +
          cell_point(view_cols / 2 + 11, view_rows / 2 - 5, 0, 0) + " right\n" + steps(400) + dumped();
  // The camp's French come down on the party from the north-east: turned
  // that way (a right click on the ground), it beats them before it goes
  // home. (A man does not see behind him: one who had turned away stood
  // shot in the back by a soldier who followed.)
  play += "key 1\n" + steps(3) + "key 0\n" + steps(3) + "click " +
          cell_point(view_cols / 2 + 4, view_rows / 2 - 4, 0, 0) + " right\n" + steps(600) + dumped();
  // A beaver swims under the south bridge and may hold up whoever meets it
  // there while the others walk on: over the bridge the party is gathered
  // on the west bank again, as a player would.
  constexpr std::size_t over_the_bridge = 3;
  for (std::size_t i = 0; i < std::size(home); ++i)
    play += party_leg(home[i]) + (i == over_the_bridge ? party_leg({-8, 0, 400}) : "") + dumped();
  // The leader west of column 17: the view's first column is the map's 1.
  play += "key 1\n" + steps(3) + "key 0\n" + steps(3) + "click " +
          cell_point(gen::campaign_marker_x, view_rows / 2 + 12, 1, 0) + "\n";
  const std::vector<std::uint8_t> units = win_in_both(7, play, 420000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  expect_party_standing(units, 8);
  EXPECT_EQ(unit_of(units, gen::level7_gunner_slot).status, 2);
  // After each leg the party stands together round its leader.
  for (int i = 0; i < leg_number; ++i) {
    SCOPED_TRACE("leg " + std::to_string(i));
    const auto at = dumped_cells(scratch / ("leg" + std::to_string(i) + ".txt"));
    ASSERT_TRUE(at.count(0));
    for (int m = 1; m < 8; ++m) {
      ASSERT_TRUE(at.count(m)) << "member " << m;
      EXPECT_LE(std::abs(at.at(m).x - at.at(0).x), 8) << "member " << m;
      EXPECT_LE(std::abs(at.at(m).y - at.at(0).y), 8) << "member " << m;
    }
  }
}

// Level 7's river: the party over the south bridge as for the win above;
// the leader alone sent up the east bank to (124, 112), eight rows north
// of the bridge, then to the west bank's woods at (106, 125). He crosses
// by the south bridge, 25 cells of walking. He used to follow the bank
// north to the other bridge, 80 rows up, fight the French post there
// alone and stay.
TEST_F(LevelWins, Level7TheLeaderSentOverTheRiverCrossesByTheNearBridge) {
  static constexpr leg out[] = {{12, -12, 200}, {15, -1, 200}, {15, -1, 200}, {15, 0, 200}, {15, 0, 200},
                                {8, 0, 300},    {0, 0, 100},   {15, 3, 250},  {10, 0, 300}};
  std::string play;
  for (const leg& l : out) play += party_leg(l);
  const auto dump = [&](const std::string& name) { return "dump " + (scratch / (name + ".txt")) + "\n"; };
  // The leader on the bridge: the bank's cell is 5 columns east and 8 rows
  // north of him; then the view on him, two columns to the west, and the
  // woods' cell in its first column.
  play += "key 1\n" + steps(3) + "click " + cell_point(view_cols / 2 + 5, view_rows / 2 - 8, 0, 0) + "\n" +
          steps(300) + dump("bank");
  play += "key 1\n" + steps(3) + "key LEFT\n" + steps(1) + "key LEFT\n" + steps(1) + "click " +
          cell_point(0, view_rows / 2 + 13, 0, 0) + "\n";
  constexpr int looks = 25;
  for (int i = 0; i < looks; ++i) play += steps(20) + dump("walk" + std::to_string(i));
  play_level(7, play, 240000);
  const auto bank = dumped_cells(scratch / "bank.txt");
  ASSERT_TRUE(bank.count(0));
  ASSERT_EQ(bank.at(0).x, 124);
  ASSERT_EQ(bank.at(0).y, 112);
  bool on_the_bridge = false;
  cell last{};
  for (int i = 0; i < looks; ++i) {
    const auto at = dumped_cells(scratch / ("walk" + std::to_string(i) + ".txt"));
    ASSERT_TRUE(at.count(0)) << i;
    last = at.at(0);
    EXPECT_GE(last.y, 110) << "the leader went north, at " << last.x << "," << last.y;
    on_the_bridge = on_the_bridge ||
                    (last.y >= 120 && last.y <= 121 && std::abs(last.x - (gen::campaign_river_x(last.y) + 1)) <= 2);
  }
  EXPECT_TRUE(on_the_bridge);
  EXPECT_LE(std::abs(last.x - 106), 1) << last.x << "," << last.y;
  EXPECT_LE(std::abs(last.y - 125), 1) << last.x << "," << last.y;
}

// Level 9: the party walks at the hut and on to its guards' posts south-east
// of it, shooting them; member 1 (who carries matches) walks onto the
// charge and lights the fuse by its button, the warning is answered, and
// the party walks home.
TEST_F(LevelWins, Level9TheGuardsDrivenOffTheChargeLitThenHome) {
  // After key 1 the view starts at (1, 7): the leader (8, 21) is near the
  // map's west edge.
  const int sx = 1, sy = 7;
  const auto party_to = [&](int x, int y) {
    return "key 0\n" + steps(3) + "click " + cell_point(x, y, sx, sy) + "\n" + steps(300);
  };
  const std::string play = "key 1\n" + steps(3) + party_to(18, 21) + party_to(21, 22) + "click 912 287\n" + steps(3) +
                           "click " + cell_point(22, 19, sx, sy) + "\n" + steps(200) + "dump " +
                           (scratch / "on_charge.txt") + "\nclick 849 662\n" + steps(5) + "answer ok\nkey 0\n" +
                           steps(3) + "click " + cell_point(9, 21, sx, sy) + "\n";
  const std::vector<std::uint8_t> units = win_in_both(9, play);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back("Attention");  // the fuse is lit: "Je filerai rapidement d'ici à votre place!"
  EXPECT_EQ(box_captions(), boxes);
  expect_party_standing(units, 4);
  // Member 1 stood on the charge in the hut when he lit the fuse.
  const auto on_charge = dumped_cells(scratch / "on_charge.txt");
  ASSERT_TRUE(on_charge.count(1));
  EXPECT_EQ(on_charge.at(1).x, 22);
  EXPECT_EQ(on_charge.at(1).y, 19);
  // A guard fell.
  int fallen = 0;
  for (const auto& g : gen::level9_guards) fallen += unit_of(units, g.slot).status == 2 ? 1 : 0;
  EXPECT_GE(fallen, 1);
}

// Level 10: the party marches north-east into the war party, which falls
// there, and walks back onto its start cells: the level goes on, Rudd still
// waiting by his cabin. Then on to him: he joins, and a moment later the
// level is won.
TEST_F(LevelWins, Level10IsWonOnceRuddHasJoinedNotAtItsFlag) {
  const map_legs legs{gen::level10_width, gen::level10_height};
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const cell flag{gen::level10_marker_x, gen::level10_marker_y};
  const cell rudd{gen::level10_rudd_x, gen::level10_rudd_y};
  // Five rows north-east of the start cells (4, 26) to (7, 26), in sight of
  // the camp in the clearing; back to the flag, where the world runs on.
  std::string play = legs.go({4, 26}, {9, 21}, 400) + dump("fight") + legs.go({9, 21}, {flag.x - 1, flag.y + 1}, 300) +
                     dump("flag");
  // North-east through the clearing and up to the cabin, and beside Rudd,
  // whose word ("Utiliser") is answered.
  play += legs.go({5, 26}, {12, 17}, 300) + legs.go({12, 17}, {17, 11}, 300) +
          legs.go({17, 11}, {rudd.x, rudd.y + 1}, 0) + "answer ok\n";
  const std::vector<std::uint8_t> units = win(10, play, 180000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back("Utiliser");  // "Rudd se joint à votre groupe."
  EXPECT_EQ(box_captions(), boxes);
  // Some of the war party fell in the fight; back at the flag the party
  // stood in its zone, Rudd still where he waits.
  const auto fight = dumped_cells(scratch / "fight.txt");
  int fallen = 0;
  for (int s = gen::level10_first_warrior; s < gen::level10_first_warrior + gen::level10_warriors; ++s)
    fallen += fight.count(s) == 0 ? 1 : 0;
  EXPECT_GE(fallen, 1);
  const auto at_flag = dumped_cells(scratch / "flag.txt");
  ASSERT_TRUE(at_flag.count(0));
  EXPECT_LE(std::abs(at_flag.at(0).x - flag.x), 5);
  EXPECT_LE(std::abs(at_flag.at(0).y - flag.y), 5);
  ASSERT_TRUE(at_flag.count(gen::level10_rudd_slot));
  EXPECT_EQ(at_flag.at(gen::level10_rudd_slot).x, rudd.x);
  EXPECT_EQ(at_flag.at(gen::level10_rudd_slot).y, rudd.y);
  // He joined the party, its leader standing.
  const unit_record guide = unit_of(units, gen::level10_rudd_slot);
  EXPECT_EQ(guide.status, 0);
  EXPECT_EQ(guide.side, 0);
  EXPECT_EQ(guide.task, 99);
  EXPECT_EQ(unit_of(units, 0).status, 0);
}

// Level 11, at night: the party goes east for Stroud, who joins, comes back
// to its flag and is turned south by a right click on the ground there; it
// shoots the warriors who come up through the night, and at dawn, everybody
// at the flag, the level is won. The French camp keeps to its woods.
TEST_F(LevelWins, Level11TheLandingHeldFacingSouthUntilDawn) {
  const map_legs legs{gen::level11_width, gen::level11_height};
  const cell flag{gen::level11_marker_x, gen::level11_marker_y};
  const std::string play = legs.go({flag.x - 2, flag.y + 1}, {gen::level11_stroud_x - 1, gen::level11_stroud_y}, 300) +
                           "answer ok\n" +
                           legs.go({gen::level11_stroud_x - 1, gen::level11_stroud_y}, {flag.x - 1, flag.y + 1}, 300) +
                           legs.go({flag.x + 1, flag.y + 1}, {flag.x - 1, flag.y + 6}, 0, whole_party, " right");
  const std::vector<std::uint8_t> units = win(11, play, 300000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back("Utiliser");  // "Stroud se joint à votre groupe."
  EXPECT_EQ(box_captions(), boxes);
  expect_party_standing(units, 4);
  EXPECT_EQ(unit_of(units, gen::level11_stroud_slot).task, 99);
  // The three warriors fell; the camp's soldiers were left alone.
  for (const int s : {50, 52, 54}) EXPECT_EQ(unit_of(units, s).status, 2) << s;
  for (const auto& post : gen::level11_camp) {
    const unit_record u = unit_of(units, post.slot);
    EXPECT_EQ(u.status, 0) << post.slot;
    EXPECT_EQ(u.x / 25, post.x) << post.slot;
    EXPECT_EQ(u.y / 25, post.y) << post.slot;
  }
}

// Level 13: the soldiers keep the north with their backs to the party, a
// long musket shot from its flag and out of its reach: left alone for a
// minute of play, nobody fires and the level goes on. Then the party,
// selected, marches four rows north, sees them and is turned on the
// wounded sentry (those sent at him walk up to him); it fights the battle
// where it stands, inside the ground round its flag (five cells every
// way), and once none of the soldiers stands the battle is won.
TEST_F(LevelWins, Level13WaitsForThePartyThenIsWonByEngagingTheSoldiers) {
  // The view starts at (1, 1) on this map of 30 rows; the party stands on
  // (8, 21) to (11, 21) below the flag (10, 20). A stalled level stops the
  // world, and the minute's wait then fails the run.
  const int sentry_x = gen::battle_sentry_x, sentry_y = gen::battle_sentry_y;
  const std::string play = "net await steps 1200 120\ndump " + (scratch / "idle.txt") + "\nkey 0\n" + steps(3) +
                           "click " + cell_point(10, 17, 1, 1) + "\n" + steps(100) + "click " +
                           cell_point(sentry_x, sentry_y, 1, 1) + " right\n";
  const std::vector<std::uint8_t> units = win(13, play);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  // After the minute everybody still stands where the level put him.
  const auto idle = dumped_cells(scratch / "idle.txt");
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(idle.count(m)) << m;
    EXPECT_EQ(idle.at(m).x, 8 + m);
    EXPECT_EQ(idle.at(m).y, 21);
  }
  ASSERT_TRUE(idle.count(gen::battle_sentry_slot));
  EXPECT_EQ(idle.at(gen::battle_sentry_slot).x, sentry_x);
  EXPECT_EQ(idle.at(gen::battle_sentry_slot).y, sentry_y);
  for (int s = gen::battle_sentry_slot; s <= 55; ++s) EXPECT_TRUE(idle.count(s)) << s;
  // Then the battle was fought and won.
  expect_party_standing(units, 4);
  EXPECT_EQ(unit_of(units, gen::battle_sentry_slot).status, 2);
  for (int s = gen::battle_sentry_slot; s <= 55; ++s) EXPECT_NE(unit_of(units, s).status, 0) << s;
}

// Level 18: the golden key fetched from the empty guard hut's floor by a
// member, the party along the west wall to five cells south of the small
// gate, which the key holder opens alone. Its box is read as a player reads
// it, the world running under it: the fort has not seen the party, and
// every man of the garrison keeps his post. Then all go in and down the
// west wall, meeting the garrison a post or two at a time, open the main
// gate from inside (its box read as long), beat the commander at his house
// (a right click on him) and go home through the main gate.
TEST_F(LevelWins, Level18TheFortTakenThroughItsGates) {
  const map_legs legs{gen::level18_width, gen::level18_height};
  const auto go = [&](cell at, cell target, int n, const std::string& select = whole_party, const char* button = "") {
    return legs.go(at, target, n, select, button);
  };
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const cell flag{gen::level18_marker_x, gen::level18_marker_y}, key{gen::level18_key_x, gen::level18_key_y};
  constexpr int reading = 300;  // world steps a box stays up: fifteen seconds
  // South-west to the empty guard hut under the fort's corner; member 1
  // (not the leader, as the orders say) takes the key from its floor (a
  // right click on it); the party goes north along the west wall, through
  // the wood, to five cells south of the small gate.
  const std::string key_holder = members({1});
  std::string play = go({18, 45}, {4, 36}, 400) + dump("hut") + go({4, 36}, key, 150, key_holder, " right") +
                     go({4, 36}, {3, 26}, 250) + go({3, 26}, {3, 23}, 200) + dump("west_wall");
  // The key holder alone opens the small gate; its box is read, then all go
  // in, sent from where they stand to two cells inside the west wall, the
  // leader onto the clicked cell, and down the west wall to stand behind the
  // main gate, which opens.
  play += go({3, 23}, {5, 18}, 80, key_holder) + steps(reading) + dump("small_gate") + "answer ok\n" + steps(5);
  play += go({3, 23}, {8, 23}, 600) + dump("inside") + go({8, 23}, {12, 29}, 300) + dump("main_gate") +
          steps(reading) + "answer ok\n";
  // Across the yard to the commander's house, the party sent at him; then
  // home through the open gate.
  play += go({12, 29}, {24, 20}, 400) + dump("house") + go({24, 20}, {26, 13}, 300, whole_party, " right") +
          go({24, 20}, {12, 32}, 400) + go({12, 32}, flag, 0);
  const std::vector<std::uint8_t> units = win(18, play, 600000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back(
      "Porte Verouill\xe9"
      "e");                          // the small gate opened by the key
  boxes.push_back("Portail");        // the main gate opened from inside
  EXPECT_EQ(box_captions(), boxes);  // and no word that the main gate is shut on the way out
  // Up to the small gate and while its box was read, nobody of the fort
  // left his post and the key holder stood unharmed before the gate.
  for (const char* stage : {"hut", "west_wall", "small_gate"}) {
    SCOPED_TRACE(stage);
    const auto at = dumped_cells(scratch / (std::string(stage) + ".txt"));
    for (const gen::guard_post& p : gen::level18_garrison) {
      ASSERT_TRUE(at.count(p.slot)) << p.slot;
      EXPECT_EQ(at.at(p.slot).x, p.x) << p.slot;
      EXPECT_EQ(at.at(p.slot).y, p.y) << p.slot;
    }
    for (int m = 0; m < 4; ++m) EXPECT_TRUE(at.count(m)) << "member " << m;
  }
  const auto at_gate = dumped_cells(scratch / "small_gate.txt");
  EXPECT_EQ(at_gate.at(1).x, 5);
  EXPECT_EQ(at_gate.at(1).y, 18);
  EXPECT_EQ(at_gate.at(0).x, 3);  // the leader where the order into the fort is given from
  EXPECT_EQ(at_gate.at(0).y, 23);
  // The whole party through the small gate, inside the walls.
  const auto inside = dumped_cells(scratch / "inside.txt");
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(inside.count(m)) << "member " << m;
    EXPECT_GE(inside.at(m).x, 8) << "member " << m << " at " << inside.at(m).x << "," << inside.at(m).y;
    EXPECT_LE(inside.at(m).x, 33) << "member " << m;
    EXPECT_GE(inside.at(m).y, 11) << "member " << m;
    EXPECT_LE(inside.at(m).y, 29) << "member " << m;
  }
  // The commander keeps to his house while the garrison fights elsewhere,
  // and falls at it; the leader comes home.
  const auto in_house = [](cell c) { return c.x >= 24 && c.x <= 29 && c.y >= 12 && c.y <= 15; };
  for (const char* stage : {"hut", "west_wall", "small_gate", "inside", "main_gate"}) {
    SCOPED_TRACE(stage);
    const auto at = dumped_cells(scratch / (std::string(stage) + ".txt"));
    ASSERT_TRUE(at.count(gen::level18_commander_slot));
    EXPECT_TRUE(in_house(at.at(gen::level18_commander_slot)));
    EXPECT_TRUE(at.count(0));
  }
  EXPECT_EQ(unit_of(units, gen::level18_commander_slot).status, 2);
  EXPECT_EQ(unit_of(units, 0).status, 0);
}

// Level 18's road to the small gate as above (the key fetched by member 1,
// who opens the gate alone and whose box is read), then the whole party
// sent to a cell just inside, two cells in at (8, 19), then to (9, 18): all
// get in, each on a cell of his own, none left in the gate or outside the
// wall. Their places west of the clicked cell lay in the wall; cut there,
// two fell on one cell, and the second to come stopped for good in the gate
// or outside.
TEST_F(LevelWins, Level18TheWholePartySentJustInsideTheSmallGateGetsIn) {
  const map_legs legs{gen::level18_width, gen::level18_height};
  const auto go = [&](cell at, cell target, int n, const std::string& select = whole_party, const char* button = "") {
    return legs.go(at, target, n, select, button);
  };
  const cell key{gen::level18_key_x, gen::level18_key_y};
  const std::string key_holder = members({1});
  std::string play = go({18, 45}, {4, 36}, 400) + go({4, 36}, key, 150, key_holder, " right") +
                     go({4, 36}, {3, 26}, 250) + go({3, 26}, {3, 23}, 200) + go({3, 23}, {5, 18}, 80, key_holder) +
                     steps(300) + "answer ok\n" + steps(5);
  cell leader{3, 23};
  for (const cell inside : {cell{8, 19}, cell{9, 18}}) {
    play += go(leader, inside, 600) + "dump " + (scratch / ("in" + std::to_string(inside.x) + ".txt")) + "\n";
    leader = inside;
  }
  play_level(18, play, 600000);
  for (const int col : {8, 9}) {
    SCOPED_TRACE(col);
    const auto at = dumped_cells(scratch / ("in" + std::to_string(col) + ".txt"));
    for (int m = 0; m < 4; ++m) {
      if (!at.count(m)) continue;  // fallen to the yard's two
      EXPECT_GE(at.at(m).x, 8) << "member " << m << " at " << at.at(m).x << "," << at.at(m).y;
      EXPECT_LE(std::abs(at.at(m).y - 18), 3) << "member " << m << " at " << at.at(m).x << "," << at.at(m).y;
      for (int o = 0; o < m; ++o)
        if (at.count(o)) EXPECT_FALSE(at.at(o).x == at.at(m).x && at.at(o).y == at.at(m).y) << o << " and " << m;
    }
    EXPECT_TRUE(at.count(0));
  }
}

// Level 17's party sent from its flag into each corner of the palisade,
// as a player clicks: it stands round the clicked cell, each man on a cell
// of his own, the leader on it. Cut at the walls, their places fell on few
// cells, and the party stood strung out along a wall a few cells short.
TEST_F(LevelWins, Level17APartySentIntoACornerOfThePalisadeStandsRoundTheClickedCell) {
  const map_legs legs{40, 30};
  const cell corners[] = {{29, 19}, {29, 26}, {11, 18}, {11, 27}};
  std::string play = legs.go({18, 26}, {21, 22}, 150);  // the leader starts on (18, 26)
  cell at{21, 22};                                      // where the leader then stands
  for (const cell c : corners) {
    play += legs.go(at, c, 300) + "dump " + (scratch / ("corner" + std::to_string(c.x) + "_" + std::to_string(c.y))) +
            "\n";
    at = c;
  }
  play_level(17, play, 300000);
  for (const cell c : corners) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const auto stood = dumped_cells(scratch / ("corner" + std::to_string(c.x) + "_" + std::to_string(c.y)));
    for (int m = 0; m < 4; ++m) {
      ASSERT_TRUE(stood.count(m)) << m;
      EXPECT_LE(std::abs(stood.at(m).x - c.x), 2) << "member " << m << " at " << stood.at(m).x << "," << stood.at(m).y;
      EXPECT_LE(std::abs(stood.at(m).y - c.y), 2) << "member " << m << " at " << stood.at(m).x << "," << stood.at(m).y;
      for (int o = 0; o < m; ++o) EXPECT_FALSE(stood.at(o).x == stood.at(m).x && stood.at(o).y == stood.at(m).y);
    }
    EXPECT_EQ(stood.at(0).x, c.x);
    EXPECT_EQ(stood.at(0).y, c.y);
  }
}

// Level 17: the outpost's flag. Of the redcoats only its keeper stands on
// the flag's ground, so the level ends once the French charge is beaten
// (one of them fallen, none standing on the outpost's side of the creek)
// and every living member of the party is back by the flag, not before.
struct level17_ground {
  static constexpr int first_row_this_side = gen::level17_creek_row + 2;
  static bool in_zone(cell c) {
    return std::abs(c.x - gen::level17_marker_x) <= 5 && std::abs(c.y - gen::level17_marker_y) <= 5;
  }
  static int french_fallen(const std::map<int, cell>& at) {
    int n = 0;
    for (int s = gen::level17_first_french; s < gen::level17_first_french + gen::level17_french; ++s)
      n += at.count(s) == 0 ? 1 : 0;
    return n;
  }
  static int french_this_side(const std::map<int, cell>& at) {
    int n = 0;
    for (int s = gen::level17_first_french; s < gen::level17_first_french + gen::level17_french; ++s)
      n += at.count(s) != 0 && at.at(s).y >= first_row_this_side ? 1 : 0;
    return n;
  }
  static bool party_home(const std::map<int, cell>& at) {
    for (int m = 0; m < 4; ++m)
      if (at.count(m) != 0 && !in_zone(at.at(m))) return false;
    return at.count(0) != 0;
  }
};

// The whole party sent north at the French (out before the gate, where they
// set off, and onto the bridge), where it fights them down; it stays on the
// bridge a long while after, and the level goes on. Back by the flag, it is
// won.
TEST_F(LevelWins, Level17IsNotWonWhileThePartyIsAway) {
  const map_legs legs{40, 30};
  const std::string away = scratch / "away.txt";
  const std::string play = "key 0\n" + steps(2) + "click 440 320\nnet await steps 1200 300\ndump " + away + "\n" +
                           legs.go({20, 13}, {20, 22}, 0);
  const std::vector<std::uint8_t> units = win(17, play, 300000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  // On the bridge with the French beaten: the leader and the living
  // members north of the gate, the flag's keeper on his cell.
  const auto at = dumped_cells(away);
  EXPECT_GE(level17_ground::french_fallen(at), 1);
  ASSERT_TRUE(at.count(0));
  for (int m = 0; m < 4; ++m)
    if (at.count(m)) EXPECT_LT(at.at(m).y, gen::level17_gate_row) << "member " << m;
  ASSERT_TRUE(at.count(gen::level17_keeper_slot));
  EXPECT_TRUE(level17_ground::in_zone(at.at(gen::level17_keeper_slot)));
  // Won back by the flag.
  for (int m = 0; m < 4; ++m) {
    const unit_record u = unit_of(units, m);
    if (u.status == 0) EXPECT_TRUE(level17_ground::in_zone({u.x / 25, u.y / 25})) << "member " << m;
  }
  EXPECT_EQ(unit_of(units, 0).status, 0);
}

// As the orders tell it: the party waits in the gate; one member (not the
// leader) steps out before it, the French set off, and he comes back at
// once, sent to the free cell behind the leader (a click on a member who
// stands in the gate would choose that member instead); they come over
// the bridge at the gate, where the party and the redcoats beat them; then
// all go back to the flag at the back of the palisade, and the level is
// won with every member home.
TEST_F(LevelWins, Level17TheFrenchDrawnToTheGateAndBeatenThere) {
  const map_legs legs{40, 30};
  const std::string lure = members({1});
  const std::string out = scratch / "out.txt", back = scratch / "back.txt";
  const cell gate{20, 19}, flag{gen::level17_marker_x, gen::level17_marker_y};
  const std::string play = legs.go({18, 26}, gate, 100) + legs.go(gate, {20, 15}, 40, lure) + "dump " + out + "\n" +
                           legs.go(gate, {20, 20}, 150, lure) + "dump " + back + "\n" + steps(750) +
                           legs.go(gate, flag, 0);
  const std::vector<std::uint8_t> units = win(17, play, 300000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  // He stood out before the gate.
  const auto at = dumped_cells(out);
  ASSERT_TRUE(at.count(1));
  EXPECT_LE(at.at(1).y, gen::level17_gate_row);
  // And came back inside the palisade when sent.
  const auto came_back = dumped_cells(back);
  ASSERT_TRUE(came_back.count(1));
  EXPECT_GT(came_back.at(1).y, gen::level17_gate_row) << came_back.at(1).x << "," << came_back.at(1).y;
  // The whole party home, the keeper by his flag; the French who fell lie
  // south of the creek, come over the bridge.
  expect_party_standing(units, 4);
  for (int m = 0; m < 4; ++m) {
    const unit_record u = unit_of(units, m);
    EXPECT_TRUE(level17_ground::in_zone({u.x / 25, u.y / 25})) << "member " << m;
  }
  EXPECT_EQ(unit_of(units, gen::level17_keeper_slot).status, 0);
  int over = 0;
  for (int s = gen::level17_first_french; s < gen::level17_first_french + gen::level17_french; ++s) {
    const unit_record u = unit_of(units, s);
    over += u.status == 2 && u.y / 25 > gen::level17_creek_row + 1 ? 1 : 0;
  }
  EXPECT_GE(over, 1);
}

// The party keeps to the palisade's west side, off the flag's ground,
// while one member draws the French: they come in by the gate and beat the
// redcoats there, the flag's keeper among them, before they meet the
// party. Then all go back to the flag: the level is won, its keeper fallen
// and no redcoat left on the flag's ground.
TEST_F(LevelWins, Level17IsWonWithItsFlagsKeeperFallen) {
  const map_legs legs{40, 30};
  const std::string lure = members({1});
  const cell aside{12, 26}, flag{gen::level17_marker_x, gen::level17_marker_y};
  const std::string play = legs.go({18, 26}, aside, 200) + legs.go(aside, {20, 15}, 150, lure) +
                           legs.go(aside, {12, 25}, 900, lure) + legs.go(aside, flag, 0);
  const std::vector<std::uint8_t> units = win(17, play, 300000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  EXPECT_EQ(unit_of(units, gen::level17_keeper_slot).status, 2);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  for (int m = 0; m < 4; ++m) {
    const unit_record u = unit_of(units, m);
    if (u.status == 0) EXPECT_TRUE(level17_ground::in_zone({u.x / 25, u.y / 25})) << "member " << m;
  }
  int fallen = 0;
  for (int s = gen::level17_first_french; s < gen::level17_first_french + gen::level17_french; ++s)
    fallen += unit_of(units, s).status == 2 ? 1 : 0;
  EXPECT_GE(fallen, 1);
}

// Level 17 is won once the French charge is beaten, not once the first of
// it falls: whatever the party does, the victory comes with no Frenchman
// standing on the outpost's side of the creek and one fallen there. Each
// road passes through the party home by the flag with a Frenchman fallen
// and others still on this side: the party by the flag the whole time but
// for the man sent out before the gate; the same, then the whole party
// ordered to the flag while the French stand in the palisade (an order
// that ends the members' fight); in the gate as the orders say, the party
// sent back to the flag as the French come over the bridge, or in the
// midst of the fight at the gate.
TEST_F(LevelWins, Level17IsWonOnlyOnceNoFrenchmanOfTheChargeStandsThisSideOfTheCreek) {
  const map_legs legs{40, 30};
  const std::string lure = members({1});
  const cell flag{gen::level17_marker_x, gen::level17_marker_y}, gate{20, 19};
  const std::string from_the_flag = legs.go(flag, {20, 15}, 150, lure) + legs.go(flag, {22, 25}, 0, lure);
  const auto from_the_gate = [&](int fight) {
    return legs.go({18, 26}, gate, 100) + legs.go(gate, {20, 15}, 40, lure) + legs.go(gate, {20, 20}, fight, lure) +
           legs.go(gate, flag, 0);
  };
  const struct {
    const char* name;
    std::string play;
  } roads[] = {
      {"by the flag", from_the_flag},
      {"by the flag, ordered to it in the fight", from_the_flag + steps(850) + legs.go(flag, {20, 25}, 0)},
      {"from the gate as the French come", from_the_gate(60)},
      {"from the gate in the fight", from_the_gate(150)},
  };
  const auto look = [&](int i) { return scratch / ("look" + std::to_string(i) + ".txt"); };
  constexpr int looks = 20;  // every 25 steps
  for (const auto& road : roads) {
    SCOPED_TRACE(road.name);
    std::filesystem::remove(scratch / "boxes.txt");  // each run's own
    std::string play = road.play;
    for (int i = 0; i < looks; ++i) play += steps(25) + "dump " + look(i) + "\n";
    const std::vector<std::uint8_t> units = win(17, play, 300000);
    ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
    EXPECT_EQ(box_captions(), level_box);
    EXPECT_EQ(unit_of(units, 0).status, 0);
    bool home_in_the_charge = false;
    for (int i = 0; i < looks; ++i) {
      const auto at = dumped_cells(look(i));
      home_in_the_charge = home_in_the_charge ||
                           (level17_ground::party_home(at) && level17_ground::french_fallen(at) > 0 &&
                            level17_ground::french_this_side(at) > 0);
    }
    EXPECT_TRUE(home_in_the_charge);
    int standing = 0, fallen = 0;
    for (int s = gen::level17_first_french; s < gen::level17_first_french + gen::level17_french; ++s) {
      const unit_record u = unit_of(units, s);
      if (u.y / 25 < level17_ground::first_row_this_side) continue;
      standing += u.status == 0 ? 1 : 0;
      fallen += u.status == 2 ? 1 : 0;
    }
    EXPECT_EQ(standing, 0);
    EXPECT_GT(fallen, 0);
  }
}

// Level 14: the party keeps along the south edge, out of the trading
// post's sight, to the trapper south of the frozen pond; he joins it (his
// word answered), and a moment later the level is won, nobody of the post
// having stirred.
TEST_F(LevelWins, Level14TheTrapperJoinedAlongTheSouthEdge) {
  const map_legs legs{40, 30};
  const cell trapper{gen::level14_trapper_x, gen::level14_trapper_y};
  const std::string play = legs.go({6, 25}, {18, 27}, 200) + legs.go({18, 27}, {trapper.x - 1, trapper.y + 1}, 0) +
                           "answer ok\n";
  const std::vector<std::uint8_t> units = win(14, play, 120000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back("Utiliser");  // "Jacob Moss se joint à votre groupe."
  EXPECT_EQ(box_captions(), boxes);
  expect_party_standing(units, 4);
  const unit_record moss = unit_of(units, gen::level14_trapper_slot);
  EXPECT_EQ(moss.side, 0);
  EXPECT_EQ(moss.task, 99);
  for (const int s : {50, 51, 52, 53, 55}) EXPECT_EQ(unit_of(units, s).status, 0) << s;
}

// Level 16: the party goes south-east at the soldier, who falls; members
// walk up to his officer, who wears no soldier's coat and is taken
// prisoner; back at the flag, the prisoner with them, the level is won.
TEST_F(LevelWins, Level16TheSoldierBeatenHisOfficerTaken) {
  const map_legs legs{40, 30};
  const std::string play = legs.go({8, 21}, {22, 24}, 250) + legs.go({22, 24}, {30, 26}, 300) +
                           legs.go({30, 26}, {36, 26}, 200) + "answer ok\n" + legs.go({36, 26}, {10, 21}, 0);
  const std::vector<std::uint8_t> units = win(16, play, 120000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  const std::vector<std::string> boxes = box_captions();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "Prisonnier"), boxes.end());
  expect_party_standing(units, 3);
  // The soldier fell; the prisoner, led by his captor, wears neither his
  // figure nor his name.
  const unit_record soldier = unit_of(units, 52);
  EXPECT_EQ(soldier.status, 2);
  int prisoners = 0;
  for (int s = 50; s < 100; ++s) {
    const unit_record u = unit_of(units, s);
    if (u.status != 0 || u.ai_mode != 1) continue;
    ++prisoners;
    EXPECT_NE(u.sprite_code, soldier.sprite_code) << s;
    EXPECT_STRNE(u.name, soldier.name) << s;
  }
  EXPECT_EQ(prisoners, 1);
}

// The levels of the field north of the wall (40 x 30, the flag on (10, 20),
// the party on (8, 21) to (11, 21)) and level 15's (40 x 47), whose orders
// keep the leader back: the others go first, the leader follows behind.
const std::string others = members({1, 2, 3});

// Level 2, in the snow: the party past the wall's east end, the others on
// north in sight of the watch, who come for them and fall; the war party
// left at its fires; all back to the flag.
TEST_F(LevelWins, Level2TheWatchEngagedTheCampLeftInPeaceThenHome) {
  const map_legs legs{40, 30};
  const std::string play = legs.go({9, 21}, {21, 19}, 250) + legs.go({21, 19}, {21, 14}, 300, others) +
                           legs.go({21, 19}, {21, 19}, 200) + legs.go({21, 19}, {10, 21}, 0);
  const std::vector<std::uint8_t> units = win_in_both(2, play, 120000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  expect_party_standing(units, 4);
  int fallen = 0;
  for (const int s : {50, 51, 52}) fallen += unit_of(units, s).status == 2 ? 1 : 0;
  EXPECT_GE(fallen, 1);
  for (int s = 56; s < 68; ++s) EXPECT_EQ(unit_of(units, s).status, 0) << s;
}

// Level 3, at night: past the wall's east end, the others north-east until
// the sentry and the camp come at them and fall; all back to the flag, the
// second among them.
TEST_F(LevelWins, Level3TheCampFoundAndEngagedAtNightThenHome) {
  const map_legs legs{40, 30};
  const std::string play = legs.go({9, 21}, {22, 19}, 250) + legs.go({22, 19}, {23, 14}, 600, others) +
                           legs.go({22, 19}, {21, 19}, 200) + legs.go({21, 19}, {10, 21}, 0);
  const std::vector<std::uint8_t> units = win_in_both(3, play, 120000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  EXPECT_EQ(unit_of(units, 1).status, 0);  // the second
  int fallen = 0;
  for (int s = 50; s <= 54; ++s) fallen += unit_of(units, s).status == 2 ? 1 : 0;
  EXPECT_GE(fallen, 1);
}

// Level 4: the party meets the guide just east of it, who shows himself a
// traitor and walks to the house; it follows him round the wall's east end
// and into the house, where the warriors of the woods fall on it, and
// hurries back to its flag. The keeper of the powder stays in his hut.
TEST_F(LevelWins, Level4TheGuideFollowedIntoTheHouseThenBackInHaste) {
  const map_legs legs{40, 30};
  const std::string play = legs.go({9, 21}, {13, 22}, 100) + "answer ok\n" + legs.go({13, 22}, {20, 15}, 300) +
                           legs.go({20, 15}, {10, 6}, 300) + legs.go({10, 6}, {7, 5}, 100) + "answer ok\n" +
                           legs.go({7, 5}, {20, 15}, 300) + legs.go({20, 15}, {10, 21}, 0);
  const std::vector<std::uint8_t> units = win_in_both(4, play, 120000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back("Utiliser");  // "... c'est un traître, il passe à l'ennemi !"
  boxes.push_back("Pi\xe8ge");  // "C'est un piège ...": a member at the house's door after the guide
  EXPECT_EQ(box_captions(), boxes);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  const unit_record guide = unit_of(units, gen::level4_key_holder_slot);
  EXPECT_EQ(guide.inside_state, 2);  // delivered in the house
  const unit_record keeper = unit_of(units, gen::level4_enemy_slot);
  EXPECT_EQ(keeper.status, 0);
  EXPECT_EQ(keeper.cell, (gen::level4_hut_y + 3) * 40 + gen::level4_hut_x + 3);
}

// Level 5, through the game's input: the party waits by its flag, the
// leader back, as the orders say; the first wave of French leaves the wood
// in the north-west for the farm, while the later waves still wait in it.
// It is out by step 500; after that its brave comes at the leader by the
// flag, who fights him, and the level may end there.
TEST_F(LevelWins, Level5sFirstWaveComesOutOfTheWoodToTheFarm) {
  const map_legs legs{72, 30};
  const std::string script = "answer ok\n" + front_end_road_script(5) + "net await play 600\n" + steps(1) +
                             legs.go({9, 21}, {14, 20}, 500, others) + "dump " + (scratch / "wave.txt") + "\nquit\n";
  std::ofstream(scratch / "script.txt") << script;
  const pid_t pid = spawn_program(test_bin() + "/ksn16", {"5", "0"}, headless_run_env(scratch), path_of("."));
  ASSERT_EQ(wait_program(pid, 60000), 0);
  const std::map<int, cell> at = dumped_cells(scratch / "wave.txt");
  const auto in_the_wood = [&](int s) { return at.count(s) && at.at(s).x < 17 && at.at(s).y < 13; };
  // The first wave, the two nearest the wood's edge, is out of it (or has
  // already fallen to the party's fire, the brave not to come back)...
  for (const int s : {53, 54}) EXPECT_FALSE(in_the_wood(s)) << s;
  EXPECT_TRUE(at.count(53) || at.count(54));
  // ...while the later waves still wait in it.
  for (const int s : {50, 52, 56, 58}) EXPECT_TRUE(in_the_wood(s)) << s;
  EXPECT_EQ(box_captions(), level_box);
}

// Level 5 as its orders tell it: the leader back south of the farm, his
// men close to the wall's east end, turned north; they shoot over the wall
// at the waves that come down on the farm, and hold till the hourglass runs
// out: won, the leader and the farm's people alive, and one Frenchman of
// each wave, whom nothing brings back, beaten there.
TEST_F(LevelWins, Level5TheFarmHeldFromTheWallsEastEndTillTheHourglassRunsOut) {
  const map_legs legs{72, 30};
  const cell behind{20, 24};
  const std::string play = legs.go({9, 21}, behind, 150, leader_alone) + legs.go(behind, {19, 18}, 150, others) +
                           legs.go(behind, {17, 12}, 0, others, " right");
  const std::vector<std::uint8_t> units = win_in_both(5, play, 300000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  for (const int farm : {8, 9}) EXPECT_EQ(unit_of(units, farm).status, 0) << farm;
  for (const int wave : {54, 52, 50}) EXPECT_EQ(unit_of(units, wave).status, 2) << wave;
}

// Left by its flag, as its orders once told it, the party neither sees nor
// reaches the French who shoot the farm's people: the level is lost with
// its farm, the leader alive, long before the hourglass runs out.
TEST_F(LevelWins, Level5IsLostWithItsFarm) {
  const std::vector<std::uint8_t> units = play_to_result(5, "", false, 120000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  for (const int farm : {8, 9}) EXPECT_EQ(unit_of(units, farm).status, 2) << farm;
}

// Level 15: past the wall's east end, the others north until the camp comes
// at them and falls; then all up to the officer north of the camp, who is
// taken ("Prisonnier"), and back to the flag with him.
TEST_F(LevelWins, Level15TheOfficerTakenPastHisCampThenBroughtHome) {
  const map_legs legs{40, 47};
  const std::string play = legs.go({9, 21}, {22, 19}, 250) + legs.go({22, 19}, {21, 13}, 600, others) +
                           legs.go({22, 19}, {22, 9}, 250) + legs.go({22, 9}, {23, 4}, 200) + "answer ok\n" +
                           legs.go({23, 4}, {21, 18}, 400) + legs.go({21, 18}, {10, 21}, 0);
  const std::vector<std::uint8_t> units = win_in_both(15, play, 120000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back("Prisonnier");  // "Vous avez capturé un des ennemis."
  EXPECT_EQ(box_captions(), boxes);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  const unit_record officer = unit_of(units, 56);
  EXPECT_EQ(officer.status, 0);
  EXPECT_EQ(officer.ai_mode, 1);  // led by his captor
  EXPECT_LE(std::abs(officer.x / 25 - 10), 6);
  int fallen = 0;
  for (int s = 50; s <= 52; ++s) fallen += unit_of(units, s).status == 2 ? 1 : 0;
  EXPECT_GE(fallen, 1);
}

}  // namespace
