// French levels won from the command line by doing what their briefings
// say: level 19 (the camp of the north fought, back to the flag), level 20
// (over the village's track into the church, our man joined there, the
// church held till the clock runs out), level 22 (the scout fetched and
// the fuse lit out of the sentry's sight, the fort blown up, the sentry
// shot, back to the flag), level 25 (one of the British killed, then home
// with the messenger who goes with the leader), level 30 (the others up
// through the woods east of the flag, two beaten, home standing still,
// the leader kept back), level 31 (the courier
// joined, the clock held out with the leader alive), level 33 (the camp
// fought, the hidden militiamen unharmed, back to the flag) and level 36
// (the middle of the fort held while the garrison holds the gates).
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "level_wins.h"

namespace {

using namespace level_wins;

const std::vector<std::string> french_box = {"FRENCH SIDE", "Choisir Personnage"};
constexpr int french = 1;
constexpr char joined[] = "Utiliser";  // "... se joint à votre groupe."

// Level 19, the French side's first mission (its shop's welcome answered on
// the way): north round the wall's east end, toward the British camp, which
// the party fights; one of them falls; then home to the flag (the view on
// the leader moves at most five columns on this map, so the click lands by
// the flag wherever the fight left him).
TEST_F(LevelWins, Level19TheCampOfTheNorthFoughtThenHome) {
  const map_legs legs{40, 30};
  const std::string play = legs.go({8, 21}, {22, 13}, 500) + legs.go({20, 13}, {10, 21}, 0);
  const std::vector<std::uint8_t> units = win_in_both(19, play, 60000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = french_box;
  boxes.push_back("Magasin");
  EXPECT_EQ(box_captions(), boxes);
  expect_party_standing(units, 4);
  int fallen = 0;
  for (int s = gen::level19_camp_slot; s < gen::level19_camp_slot + gen::level19_camp_size; ++s)
    fallen += unit_of(units, s).status == 2 ? 1 : 0;
  EXPECT_GE(fallen, 1);
}

// Level 20: north, east of the dirt track that borders the village's
// lands, far from the picket at its southern edge; west over the track
// (the clock starts) and into the church from the east, where our man
// joins (his box answered); the party holds the church, firing at will,
// until the clock runs out. Nobody of the village is within its shot:
// none of the British stirs but the patrol on its round.
TEST_F(LevelWins, Level20TheChurchReachedFromTheNorthEastAndHeldTillTheClockRunsOut) {
  const map_legs legs{60, 44};
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const std::string play = dump("start") + legs.go({48, 37}, {46, 23}, 250) + legs.go({46, 23}, {46, 10}, 200) +
                           legs.go({46, 10}, {35, 10}, 150) + "answer ok\n" + legs.go({35, 10}, {25, 14}, 200) +
                           steps(3000) + dump("held");
  const std::vector<std::uint8_t> units = win(20, play, 300000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = french_box;
  boxes.push_back(joined);
  EXPECT_EQ(box_captions(), boxes);
  expect_party_standing(units, 4);
  EXPECT_EQ(unit_of(units, 5).status, 0);
  EXPECT_NE(unit_of(units, 5).task, 53);
  const auto start = dumped_cells(scratch / "start.txt"), held = dumped_cells(scratch / "held.txt");
  for (const int m : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(held.count(m));
    EXPECT_TRUE(held.at(m).x >= 22 && held.at(m).x <= 27 && held.at(m).y >= 12 && held.at(m).y <= 16);
  }
  for (const auto& [slot, at] : start) {
    if (slot < 50 || slot >= 100 || unit_of(units, slot).task == 2) continue;  // the enemies at their posts
    SCOPED_TRACE(slot);
    ASSERT_TRUE(held.count(slot));
    EXPECT_EQ(held.at(slot).x, at.x);
    EXPECT_EQ(held.at(slot).y, at.y);
  }
}

// Level 22: from the west to the scout, who waits south-west of the fuse's
// far end (he joins, his box answered); the scout alone onto that end,
// where he lights the fuse by its button (its warning answered); the party
// away west while the fort blows up; the sentry the blast spared, outside
// the gate, shot; home to the flag. Nobody comes out of the fort before the
// blast.
TEST_F(LevelWins, Level22TheFuseLitUnseenTheFortBlownUpThenHome) {
  const map_legs legs{64, 56};
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const std::string play = dump("start") + "answer ok\n" + legs.go({6, 41}, {20, 45}, 300) +
                           legs.go({20, 45}, {gen::level22_fuse_x0, gen::level22_fuse_y}, 150,
                                   members({gen::level22_scout_slot})) +
                           dump("on_the_fuse") + "click 849 662\n" + steps(5) + "answer ok\n" +
                           legs.go({20, 45}, {14, 44}, 250) + dump("blast") + legs.go({14, 44}, {28, 41}, 300) +
                           dump("sentry") + legs.go({28, 41}, {14, 42}, 250) + legs.go({14, 42}, {9, 42}, 0);
  const std::vector<std::uint8_t> units = win(22, play, 120000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = french_box;
  boxes.push_back(joined);
  boxes.push_back("Attention");  // the fuse is lit
  EXPECT_EQ(box_captions(), boxes);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  const auto start = dumped_cells(scratch / "start.txt"), on_the_fuse = dumped_cells(scratch / "on_the_fuse.txt"),
             blast = dumped_cells(scratch / "blast.txt"), sentry = dumped_cells(scratch / "sentry.txt");
  ASSERT_TRUE(on_the_fuse.count(gen::level22_scout_slot));
  EXPECT_EQ(on_the_fuse.at(gen::level22_scout_slot).x, gen::level22_fuse_x0);
  EXPECT_EQ(on_the_fuse.at(gen::level22_scout_slot).y, gen::level22_fuse_y);
  const auto at_post = [&](const std::map<int, cell>& when, int s) {
    return when.count(s) && when.at(s).x == start.at(s).x && when.at(s).y == start.at(s).y;
  };
  for (const auto& present : start) {
    const int s = present.first;
    if (s < 50 || s >= 100) continue;  // the enemies
    SCOPED_TRACE(s);
    EXPECT_TRUE(at_post(on_the_fuse, s));
    // The garrison fell in the blast; the sentry outside the gate stood.
    EXPECT_EQ(at_post(blast, s), s == gen::level22_sentry_slot);
  }
  EXPECT_FALSE(at_post(sentry, gen::level22_sentry_slot));
}

// Level 31: the party sent north to the courier Renaud, the click two rows
// south of him, at the moment that sets the leader fighting a soldier of
// the post of three on his way, short of his route's end: the fight halts
// him there; once it is over he walks on with the order to the clicked
// cell (30, 8) (or beside it, if a man of his party is there first), never
// back toward the post, while the post's soldiers come at him one after
// another. Sent on again,
// the party gathers by Renaud; the courier is reached (his box
// answered) and the party holds out at its start until the clock runs out,
// the leader alive.
TEST_F(LevelWins, Level31TheCourierJoinedThenTheClockHeldOut) {
  const map_legs legs{40, 30};
  const auto on_the_way = [&](int i) { return scratch / ("on_the_way" + std::to_string(i) + ".txt"); };
  const cell fought{25, 8};
  std::string play = steps(17) + legs.go({10, 22}, {30, 8}, 0);
  constexpr int looks = 60;  // every 10 steps, till the post's three have come at him and fallen
  for (int i = 0; i < looks; ++i) play += steps(10) + "dump " + on_the_way(i) + "\n";
  play += legs.go(fought, {28, 9}, 200) + "dump " + (scratch / "sent_on.txt") + "\n";  // beside his men
  play += legs.go({30, 8}, {30, 7}, 60) + "answer ok\n" + legs.go({30, 8}, {10, 24}, 0);
  const std::vector<std::uint8_t> units = win(31, play, 300000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = french_box;
  boxes.push_back(joined);
  EXPECT_EQ(box_captions(), boxes);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  EXPECT_NE(unit_of(units, 4).task, 53);  // the courier joined
  // From the look that finds him where the fight caught him on, he is there
  // or on his way east along its row, and at last at the clicked cell.
  bool halted = false;
  int farthest = 0;
  cell last{};
  for (int i = 0; i < looks; ++i) {
    SCOPED_TRACE(i);
    const auto at = dumped_cells(on_the_way(i));
    ASSERT_TRUE(at.count(0));
    last = at.at(0);
    halted = halted || (last.x == fought.x && last.y == fought.y);
    if (!halted) continue;
    farthest = std::max(farthest, last.x);
    EXPECT_GE(last.x, farthest - 1) << "back toward the post";
    EXPECT_LE(std::abs(last.y - fought.y), 1);
  }
  EXPECT_TRUE(halted);
  // At last at the clicked cell (30, 8), or, when a man of his party came
  // there first (a walker whose way was planned later goes to the clicked
  // cell itself), on the cell before it: the one who arrives second stops.
  const auto at_last = dumped_cells(on_the_way(looks - 1));
  bool member_on_it = false;
  for (int m = 1; m < 4; ++m)
    member_on_it = member_on_it || (at_last.count(m) && at_last.at(m).x == 30 && at_last.at(m).y == 8);
  EXPECT_EQ(last.x, member_on_it ? 29 : 30);
  EXPECT_EQ(last.y, 8);
  const auto sent_on = dumped_cells(scratch / "sent_on.txt");
  ASSERT_TRUE(sent_on.count(0));
  EXPECT_GE(sent_on.at(0).x, 27);
  EXPECT_LE(std::abs(sent_on.at(0).y - 9), 1);
}

// Level 25: the party out of the flag's reach toward the clearing, where
// the patrol coming down to it is fought and one of it falls (he comes
// back at the map's edge, and who fought him is free for the others there
// and then: the party stands whole in the messenger's way); the leader
// then goes up alone to (18, 12), and the messenger who goes with him
// stops at his side, south-west of him (17, 13). From there the whole
// party is sent home to the flag, south-west: the leader walks through the
// messenger, who follows him, and the party is home with him alive.
TEST_F(LevelWins, Level25OneFallsThenTheLeaderHomeSouthWestPastTheMessengerAtHisSide) {
  const map_legs legs{200, 30};
  const cell north{18, 12};
  const std::string play = legs.go({10, 20}, {16, 17}, 130) + legs.go({16, 17}, north, 110, leader_alone) + "dump " +
                           (scratch / "north.txt") + "\n" + legs.go(north, {10, 20}, 0);
  const std::vector<std::uint8_t> units = win_in_both(25, play, 120000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), french_box);
  constexpr int messenger = gen::level25_messenger_slot;
  const auto at_north = dumped_cells(scratch / "north.txt");
  ASSERT_TRUE(at_north.count(0) && at_north.count(messenger));
  EXPECT_EQ(at_north.at(0).x, north.x);
  EXPECT_EQ(at_north.at(0).y, north.y);
  EXPECT_EQ(at_north.at(messenger).x, north.x - 1);
  EXPECT_EQ(at_north.at(messenger).y, north.y + 1);
  const unit_record leader = unit_of(units, 0);
  EXPECT_EQ(leader.status, 0);
  EXPECT_LE(std::abs(leader.x / 25 - 10), 5);  // by the flag
  EXPECT_LE(std::abs(leader.y / 25 - 20), 5);
  EXPECT_EQ(unit_of(units, messenger).status, 0);
}

// Level 36: the party holds the middle of the fort, by the commander's
// house where it starts, while the garrison holds the gates and the
// assault comes at them from every edge; the leader lives to see the
// hourglass run out. The gates were stormed, and the garrison fought. The
// party's own fort is explored from the start: no cell of it is black.
TEST_F(LevelWins, Level36TheMiddleOfTheFortHeldTillTheClockRunsOut) {
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const std::string play = dump("start") + steps(20) + "dump sight " + (scratch / "sight.bin") + "\n" + steps(4980) +
                           dump("assault");
  const std::vector<std::uint8_t> units = win_in_both(36, play, 300000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), french_box);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  const auto start = dumped_cells(scratch / "start.txt"), assault = dumped_cells(scratch / "assault.txt");
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(assault.count(m));
    EXPECT_LE(std::abs(assault.at(m).x - gen::level36_marker_x), 3);
    EXPECT_LE(std::abs(assault.at(m).y - gen::level36_marker_y), 3);
  }
  int garrison_down = 0, assault_down = 0;
  for (const auto& [slot, at] : start) {
    if (slot >= 8 && slot < 50) garrison_down += assault.count(slot) ? 0 : 1;
    if (slot >= 50 && slot < 100) assault_down += unit_of(units, slot).status == 0 ? 0 : 1;
  }
  EXPECT_GT(assault_down, 0);
  EXPECT_GT(garrison_down + assault_down, 2) << "no fight at the gates";
  // The explored state of each cell at the start: 0 (or 71, the same
  // waiting for its redraw) is unexplored, drawn black.
  const std::vector<std::uint8_t> sight = scratch.read("sight.bin");
  ASSERT_EQ(sight.size(), std::size_t(gen::level36_width * gen::level36_height));
  int black = 0;
  for (int y = gen::level36_fort_y0; y <= gen::level36_fort_y1; ++y)
    for (int x = gen::level36_fort_x0; x <= gen::level36_fort_x1; ++x) {
      const std::uint8_t v = sight[std::size_t(y * gen::level36_width + x)];
      black += v == 0 || v == 71 ? 1 : 0;
    }
  EXPECT_EQ(black, 0);
}

// Level 28's road to Fontaine: the three others sent to him by a click on
// his cell (40, 44) in the map panel (top right), which draws the map two
// pixels a cell from (880, 38) while the view stands at the map's
// north-west corner; his box answered once they reach him.
std::string level28_to_fontaine() {
  return members({1, 2, 3}) + steps(2) + "click 961 127\n" + steps(400) + "answer ok\n";
}

// Level 28 won, Fontaine joined and the leader alive.
void expect_level28_won_with_fontaine(const std::vector<std::string>& captions,
                                      const std::vector<std::uint8_t>& units) {
  std::vector<std::string> boxes = french_box;
  boxes.push_back(joined);
  EXPECT_EQ(captions, boxes);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  EXPECT_NE(unit_of(units, 4).task, 53);
}

// Level 28, as the orders say: the leader kept back by the flag, the three
// others sent to Fontaine by a click on his cell in the map panel (his box
// answered), while the prisoner's guard walks off alone for his post far
// in the north-east; they hold the camp until the clock runs out. The
// camp's men who fall come back from the north edge, in the column where
// they fell, and walk back south to their places in the camp, never off
// across the map. The guard is never among the party, nor in its sight.
TEST_F(LevelWins, Level28TheOthersJoinFontaineAndHoldTheCampAgainstTheReinforcementsOfTheNorth) {
  const auto look = [&](int i) { return scratch / ("look" + std::to_string(i) + ".txt"); };
  std::string play = "dump " + look(0) + "\n" + level28_to_fontaine();
  constexpr int looks = 30;  // every 50 steps while the camp is held
  for (int i = 1; i < looks; ++i) play += "dump " + look(i) + "\n" + steps(50);
  const std::vector<std::uint8_t> units = win(28, play, 300000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  expect_level28_won_with_fontaine(box_captions(), units);
  constexpr int guard = 50;
  const cell flag{16, 10};
  int camp_down = 0, came_back = 0, at_their_places = 0;
  std::map<int, cell> walking_back;  // the reinforcements on their way, where last seen
  for (int i = 0; i < looks; ++i) {
    SCOPED_TRACE(i);
    const auto at = dumped_cells(look(i));
    ASSERT_TRUE(at.count(guard) && at.count(0));
    for (int m = 0; m < 4; ++m) {
      if (!at.count(m)) continue;
      const int apart = std::max(std::abs(at.at(m).x - at.at(guard).x), std::abs(at.at(m).y - at.at(guard).y));
      EXPECT_GT(apart, 10) << "the guard beside member " << m;
    }
    EXPECT_LE(std::max(std::abs(at.at(0).x - flag.x), std::abs(at.at(0).y - flag.y)), 3) << "the leader left the flag";
    for (int s = 51; s <= 54; ++s) camp_down += at.count(s) ? 0 : 1;
    // The odd slots come back. The camp's posts lie in rows 40 to 48: one
    // of them seen north of row 20 has come back, and walks south in the
    // camp's columns from there on, until he falls again.
    for (const int s : {51, 53}) {
      SCOPED_TRACE(s);
      if (!at.count(s)) {
        walking_back.erase(s);
        continue;
      }
      const cell c = at.at(s);
      // (He may fall and come back between two looks.)
      if (c.y <= 20 && (!walking_back.count(s) || walking_back.at(s).y > c.y + 10)) {
        ++came_back;
        walking_back[s] = c;
      }
      if (!walking_back.count(s)) continue;
      EXPECT_TRUE(c.x >= 28 && c.x <= 52) << "off across the map at (" << c.x << ", " << c.y << ")";
      EXPECT_GE(c.y, walking_back.at(s).y - 1) << "walking away north";
      walking_back[s] = c;
      at_their_places += c.y >= 38 ? 1 : 0;
    }
  }
  EXPECT_GT(camp_down, 0) << "the camp's men were not fought";
  EXPECT_GT(came_back, 0) << "no reinforcement came";
  EXPECT_GT(at_their_places, 0) << "no reinforcement reached the camp";
  // A soldier of the camp who falls comes back at the map's edge: nobody
  // stands on in an attack on him there, far out of sight.
  for (int m = 0; m < 4; ++m) {
    const unit_record u = unit_of(units, m);
    if (u.status != 0 || (u.action != 3 && u.action != 4) || u.target_unit >= unit_slots) continue;
    const unit_record t = unit_of(units, u.target_unit);
    EXPECT_LE(std::max(std::abs(t.x - u.x), std::abs(t.y - u.y)) / 25, 20) << "member " << m;
  }
}

// Level 28's flag does not end it: Fontaine joined as for the win above,
// the whole party, he with it, goes straight back to the flag and stands
// there long after it has come home; the level goes on (a member sent a
// few cells off walks there), and the hourglass, which started when
// Fontaine joined, ends it won.
TEST_F(LevelWins, Level28TheWholePartyHomeAfterFontaineJoinedWinsOnlyByTheHourglass) {
  const map_legs legs{gen::level28_width, gen::level28_height};
  const cell flag{16, 10}, off{12, 13};
  const std::string home = scratch / "home.txt", walked = scratch / "walked.txt";
  const std::string play = level28_to_fontaine() + legs.go({14, 11}, flag, 600) + "dump " + home + "\n" + steps(400) +
                           legs.go({15, 11}, off, 100, members({1})) + "dump " + walked + "\n";
  const std::vector<std::uint8_t> units = win(28, play, 300000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  expect_level28_won_with_fontaine(box_captions(), units);
  const auto near = [](cell a, cell b, int d) { return std::abs(a.x - b.x) <= d && std::abs(a.y - b.y) <= d; };
  const auto at_home = dumped_cells(home);
  ASSERT_TRUE(at_home.count(4)) << "Fontaine fell";
  for (int m = 0; m <= 4; ++m)
    if (at_home.count(m)) EXPECT_TRUE(near(at_home.at(m), flag, 5)) << "member " << m;
  // Nobody stood off there before; somebody of the party does now.
  const auto on_off = [&](const std::map<int, cell>& at) {
    for (int m = 0; m <= 4; ++m)
      if (at.count(m) && near(at.at(m), off, 1)) return true;
    return false;
  };
  EXPECT_FALSE(on_off(at_home));
  EXPECT_TRUE(on_off(dumped_cells(walked))) << "the level was over";
}

}  // namespace

namespace {

using namespace level_wins;

// Level 26, at night: three members sent straight north from the flag, up
// behind the four weary men sitting south of their fire, the leader kept
// back; they come to a few steps behind them unseen (none of the four
// stirs), and their fire brings one down; some seconds later, the fall
// seen, everyone home to the flag.
TEST_F(LevelWins, Level26TheCampSurprisedFromBehindThenHome) {
  const map_legs legs{40, 30};
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const cell flag{gen::level26_fire_x, 22}, leader{flag.x - 2, flag.y + 1};
  const std::string play = dump("start") + legs.go(leader, {flag.x, 11}, 100, members({1, 2, 3})) + dump("behind") +
                           steps(100) + legs.go(leader, {flag.x, flag.y + 1}, 0);
  const std::vector<std::uint8_t> units = win(26, play, 120000, 1);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"FRENCH SIDE", "Choisir Personnage"}));
  EXPECT_EQ(unit_of(units, 0).status, 0);
  const auto start = dumped_cells(scratch / "start.txt"), behind = dumped_cells(scratch / "behind.txt");
  int west = 40, east = 0;
  for (int s = 50; s < 54; ++s) {
    ASSERT_TRUE(start.count(s));
    west = std::min(west, start.at(s).x), east = std::max(east, start.at(s).x);
  }
  for (const int m : {1, 2, 3}) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(behind.count(m));
    EXPECT_GE(behind.at(m).y, gen::level26_fire_y + 5);
    EXPECT_LE(behind.at(m).y, gen::level26_fire_y + 8);
    EXPECT_TRUE(behind.at(m).x >= west && behind.at(m).x <= east) << "not behind them";
  }
  int fallen = 0;
  for (int s = 50; s < 54; ++s) {
    SCOPED_TRACE(s);
    ASSERT_TRUE(behind.count(s));
    EXPECT_EQ(behind.at(s).x, start.at(s).x) << "stirred before the party fired";
    EXPECT_EQ(behind.at(s).y, start.at(s).y) << "stirred before the party fired";
    EXPECT_LT(start.at(s).y, gen::level26_fire_y + 3);
    fallen += unit_of(units, s).status == 2 ? 1 : 0;
  }
  EXPECT_GE(fallen, 1);
}

// Level 30, as its orders tell it: the leader kept by the flag; the others
// east, into the woods east of it, and up through them to their north edge,
// from where they shoot the sentry on the plain; the post comes down off
// the crest at them, and they walk home to the flag, where the party stands
// still and beats the man who follows them. The destinations are clicked
// on the map panel (top right), which draws this 60 x 40 map whole, two
// pixels a cell from (890, 52).
TEST_F(LevelWins, Level30TheOthersUpThroughTheEasternWoodsTwoBeatenThenHomeStandingStill) {
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const auto panel = [](int x, int y) {
    return "click " + std::to_string(890 + 2 * x + 1) + " " + std::to_string(52 + 2 * y + 1) + "\n";
  };
  // The whole party, the leader's portrait (the first) then taken out.
  const std::string others = whole_party + steps(2) + "keydown SHIFT\nclick 912 215\nkeyup SHIFT\n" + steps(2);
  const std::string play = dump("start") + others + panel(16, 19) + steps(150) + panel(28, 19) + steps(300) +
                           dump("woods") + panel(30, 15) + steps(240) + dump("edge") + others + panel(12, 19);
  const std::vector<std::uint8_t> units = win_in_both(30, play, 120000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), french_box);
  expect_party_standing(units, 4);
  const auto start = dumped_cells(scratch / "start.txt"), woods = dumped_cells(scratch / "woods.txt"),
             edge = dumped_cells(scratch / "edge.txt");
  ASSERT_TRUE(start.count(0) && edge.count(0));
  EXPECT_EQ(edge.at(0).x, start.at(0).x);  // the leader kept back
  EXPECT_EQ(edge.at(0).y, start.at(0).y);
  for (const int m : {1, 2, 3}) {
    SCOPED_TRACE(m);
    ASSERT_TRUE(woods.count(m) && edge.count(m));
    EXPECT_GE(woods.at(m).x, start.at(0).x + 15);  // east of the flag, in its rows
    EXPECT_LE(std::abs(woods.at(m).y - start.at(0).y), 3);
    EXPECT_LT(edge.at(m).y, woods.at(m).y);  // then up to the woods' edge
  }
  EXPECT_EQ(unit_of(units, 54).status, 2);  // the sentry of the plain
  const unit_record leader = unit_of(units, 0);
  EXPECT_EQ(leader.x / 25, start.at(0).x);
  EXPECT_EQ(leader.y / 25, start.at(0).y);
}


// Level 33: north-east from the flag, past the thicket where the two
// wounded militiamen hide, up to the British camp round its fire, which
// the party fights from the south-west; then home to the flag. The
// militiamen stay hidden where they are, nobody comes at them, and they
// live.
TEST_F(LevelWins, Level33TheCampFoughtThenHomeTheMilitiamenUnharmed) {
  const map_legs legs{40, 30};
  const auto look = [&](int i) { return scratch / ("look" + std::to_string(i) + ".txt"); };
  std::string play = legs.go({9, 21}, {16, 10}, 0);
  constexpr int looks = 20;  // every 20 steps, while the party fights
  for (int i = 0; i < looks; ++i) play += steps(20) + "dump " + look(i) + "\n";
  play += legs.go({16, 10}, {10, 23}, 0);
  const std::vector<std::uint8_t> units = win(33, play, 120000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), french_box);
  expect_party_standing(units, 4);
  int camp_down = 0;
  for (int s = 50; s <= 53; ++s) camp_down += unit_of(units, s).status == 0 ? 0 : 1;
  EXPECT_GT(camp_down, 0) << "the camp was not fought";
  const auto first = dumped_cells(look(0));
  for (const int m : {8, 9}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(unit_of(units, m).status, 0);
    EXPECT_EQ(unit_of(units, m).health, 600);
    ASSERT_TRUE(first.count(m));
    for (int i = 1; i < looks; ++i) {
      const auto at = dumped_cells(look(i));
      ASSERT_TRUE(at.count(m));
      EXPECT_EQ(at.at(m).x, first.at(m).x);
      EXPECT_EQ(at.at(m).y, first.at(m).y);
    }
  }
}

}  // namespace

namespace {

using namespace level_wins;

// Level 23, as its orders tell it: the party beside the guide who waits by
// the flag; he joins with his word (his box answered) and walks ahead along
// the road to its way into the woods, where he waits. The party follows him
// down the road, round its bend; the leader stops on it short of the trees
// and the three
// others go into the first trees east of it: the ambush is told (the
// traitor's box, answered) and the guide makes off for the post's camp at
// the road's end. Three of the post come out at the three in cover and
// fall; the fourth stays in cover, untouched. Then everyone home to the
// flag.
TEST_F(LevelWins, Level23TheGuideFollowedToTheWoodsTheAmbushFoughtFromCoverThenHome) {
  const map_legs legs{80, 72};
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const cell edge{gen::level23_guide_x, gen::level23_guide_y}, held{22, 25};
  const cell bend{gen::level23_guide_x + gen::level23_guide_y - gen::level23_road_bend_y, gen::level23_road_bend_y};
  const std::string play = dump("start") + legs.go({38, 9}, {43, 10}, 60) + "answer ok\n" +
                           legs.go({43, 10}, bend, 250) + legs.go(bend, held, 250) + dump("edge") +
                           legs.go(held, {21, gen::level23_woods_y + 1}, 60, members({1, 2, 3})) + "answer ok\n" +
                           steps(600) + dump("fought") + legs.go(held, bend, 300) + legs.go(bend, {40, 9}, 0);
  const std::vector<std::uint8_t> units = win_in_both(23, play, 180000, 1);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"FRENCH SIDE", "Choisir Personnage", "Utiliser", "Tra\xeetre"}));
  std::ifstream log(scratch / "boxes.txt");
  const std::string boxes((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(boxes.find("Suivez-moi"), std::string::npos) << boxes;  // the guide's word when met
  const auto start = dumped_cells(scratch / "start.txt"), at_edge = dumped_cells(scratch / "edge.txt"),
             fought = dumped_cells(scratch / "fought.txt");
  ASSERT_TRUE(at_edge.count(gen::level23_guide_slot) && at_edge.count(0));
  EXPECT_EQ(at_edge.at(gen::level23_guide_slot).x, edge.x);
  EXPECT_EQ(at_edge.at(gen::level23_guide_slot).y, edge.y);
  EXPECT_LT(at_edge.at(0).y, edge.y);  // he was there before the party
  ASSERT_TRUE(fought.count(gen::level23_guide_slot));
  EXPECT_EQ(fought.at(gen::level23_guide_slot).x, gen::level23_camp_x);
  EXPECT_EQ(fought.at(gen::level23_guide_slot).y, gen::level23_camp_y);
  EXPECT_EQ(unit_of(units, gen::level23_guide_slot).status, 0);
  EXPECT_EQ(unit_of(units, 0).status, 0);
  int fallen = 0;
  for (int s = 50; s < 54; ++s) fallen += unit_of(units, s).status == 2 ? 1 : 0;
  EXPECT_GE(fallen, 2);
  // The one who stayed in cover is where he lay, unhurt.
  constexpr int hidden = gen::level23_hidden_slot;
  ASSERT_TRUE(start.count(hidden) && fought.count(hidden));
  EXPECT_EQ(fought.at(hidden).x, start.at(hidden).x);
  EXPECT_EQ(fought.at(hidden).y, start.at(hidden).y);
  EXPECT_EQ(unit_of(units, hidden).status, 0);
  EXPECT_EQ(unit_of(units, hidden).health, 400);
}

}  // namespace
