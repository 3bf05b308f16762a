// Levels won from the command line by doing what their briefings say, with
// the clicks and keys of a player on the headless desktop: level 6 (east to
// the French picket at the south bridge, one of its men shot, back to the
// flag), level 7 (over the south bridge at night to the cannon, its gunner
// shot, back the same way), level 9 (the hut's guards driven off, the
// charge lit, back to the flag), level 13 (left alone it waits; the
// soldiers engaged and beaten) and level 18 (the key, the small gate, the
// main gate opened from inside, the commander beaten in his house, back to
// the flag); on the French side level 19 (the camp of the north fought,
// back to the flag), level 20 (over the village's track, our man fetched
// from the church unseen, the clock held out) and level 22 (the scout
// fetched and the fuse lit out of the sentry's sight, the fort blown up,
// the sentry shot, back to the flag). Each ends on the victory, whose OK
// leads a single mission back to the title. Play is counted in world
// steps, so each run meets the same world whatever its screens took.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "tools/gen_levels_british.h"
#include "tools/gen_levels_french.h"
#include "tools/generated_folder.h"
#include "world/unit_codec.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

// The game view shows 33 x 28 cells of 25 pixels from the desktop's (4, 4);
// key 1 centres it on the leader (cell 16, 14 of the view away from the
// map's edges).
constexpr int view_cols = 33, view_rows = 28;

std::string steps(int n) { return "net await steps " + std::to_string(n) + " 600\n"; }

// The desktop point of map cell (col, row) with the view scrolled to (sx, sy).
std::string cell_point(int col, int row, int sx, int sy) {
  return std::to_string(4 + (col - sx) * 25 + 12) + " " + std::to_string(4 + (row - sy) * 25 + 12);
}

// The leader centred (key 1), the whole party selected (key 0) and sent to
// the cell (dx, dy) away from him; the world then runs n steps.
struct leg {
  int dx, dy, n;
};
std::string party_leg(leg l) {
  return "key 1\n" + steps(3) + "key 0\n" + steps(3) + "click " +
         cell_point(view_cols / 2 + l.dx, view_rows / 2 + l.dy, 0, 0) + "\n" + (l.n > 0 ? steps(l.n) : "");
}

// The British victory's red (the defeat's picture is darker); the French
// victory's laurel, a green ring (the defeat shows a broken sword).
bool victory_red(const std::uint8_t* c) { return c[0] > 140 && c[1] < 40 && c[2] < 40; }
bool laurel_green(const std::uint8_t* c) { return c[1] > c[0] + 20 && c[1] > c[2] + 20; }
bool victory_shown(const Png& result, int side) {
  if (side == 0) return count_pixels(result, 200, 200, 600, 100, victory_red) > 50000;
  return count_pixels(result, 362, 244, 300, 240, laurel_green) > 10000;
}

// Who a leg sends: the whole party (key 0), the leader alone (key 1 leaves
// him selected), or members picked by their portraits in the group panel,
// the first alone and the others added with SHIFT.
const std::string whole_party = "key 0\n";
const std::string leader_alone;
std::string members(std::initializer_list<int> picked) {
  std::string s;
  for (const int m : picked) {
    if (m != *picked.begin() && s.find("keydown") == std::string::npos) s += "keydown SHIFT\n";
    s += "click 912 " + std::to_string(215 + 72 * m) + "\n";
  }
  return picked.size() > 1 ? s + "keyup SHIFT\n" : s;
}

struct cell {
  int x, y;
};

// Legs on a map of width x height: key 1 centres the view on the leader
// standing on `at`, as far as the map's edges let it; the selection is
// made and a click (with `button`) lands on `target`; then `n` world steps.
struct map_legs {
  int width, height;
  std::string go(cell at, cell target, int n, const std::string& select = whole_party, const char* button = "") const {
    const auto origin = [](int c, int view, int map) { return std::clamp(c - view / 2, 1, map - view - 1); };
    std::string s = "key 1\n" + steps(3);
    if (!select.empty()) s += select + steps(2);
    return s + "click " +
           cell_point(target.x, target.y, origin(at.x, view_cols, width), origin(at.y, view_rows, height)) + button +
           "\n" + (n > 0 ? steps(n) : "");
  }
};

// The lines of a script's `dump`: slot -> cell, for the units present.
std::map<int, cell> dumped_cells(const std::string& path) {
  std::map<int, cell> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    int slot = 0, x = 0, y = 0;
    if (f >> slot >> x >> y) out[slot] = {x / 25, y / 25};
  }
  return out;
}

unit_record unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  unit_record u{};
  decode_unit(dump.data() + std::size_t(slot) * unit_record_size, u);
  return u;
}

// One game folder for the whole program: a single mission leaves the
// party's files as they were.
class LevelWins : public GeneratedFolderTest {
 protected:
  // The level from the command line: its box, the leader, the briefing, the
  // party and the shop, into play; then the player's own lines, then the
  // victory's OK back to the title. The units as the run left them.
  std::vector<std::uint8_t> win(int level, const std::string& play, int limit_ms = 60000, int side = 0) {
    const std::string script = "answer ok\n" + front_end_road_script(level) + "net await play 600\n" + steps(1) +
                               play + "net await screen 11 600\nshot " + (scratch / "result.png") +
                               "\nclick 853 662\nnet await screen 8 600\nquit\n";
    std::ofstream(scratch / "script.txt") << script;
    const pid_t pid = spawn_program(test_bin() + "/ksn16", {std::to_string(level), std::to_string(side)},
                                    headless_run_env(scratch), path_of("."));
    EXPECT_EQ(wait_program(pid, limit_ms), 0);
    Png result;
    EXPECT_TRUE(read_png(scratch / "result.png", &result));
    EXPECT_TRUE(victory_shown(result, side));
    return scratch.read("units.bin");
  }
  // The captions of the message boxes of the run, in order.
  std::vector<std::string> box_captions() const {
    std::vector<std::string> out;
    std::ifstream in(scratch / "boxes.txt");
    for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find('\t')));
    return out;
  }
  static void expect_party_standing(const std::vector<std::uint8_t>& units, int members) {
    for (int m = 0; m < members; ++m) EXPECT_EQ(unit_of(units, m).status, 0) << "member " << m;
  }

  TempFolder scratch;
};

const std::vector<std::string> level_box = {"BRITISH SIDE", "Choisir Personnage"};

// Level 6: the party marches east along the south of the map, between the
// huts, to the picket at the south bridge, shoots it down, and walks back
// to its flag; on the way east every member keeps with it.
TEST_F(LevelWins, Level6TheBridgesPicketShotThenHome) {
  // East from the start cells (18, 131) to (98, 117), 12 cells short of
  // the picket, where the party fires, and two cells on; back west along
  // row 117, then down to the flag (20, 130), where the victory comes.
  static constexpr leg road[] = {{12, -12, 200}, {15, -1, 200}, {15, -1, 200}, {15, 0, 200},  {15, 0, 200},
                                 {8, 0, 300},    {2, 0, 100},   {-15, 0, 200}, {-15, 0, 200}, {-15, 0, 200},
                                 {-15, 0, 200},  {-15, 0, 200}, {-8, 4, 200},  {3, 10, 0}};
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
  expect_party_standing(units, 8);
  int leader_was = 18;  // the start cell's column
  for (int i = 0; i < east_legs; ++i) {
    SCOPED_TRACE("east leg " + std::to_string(i));
    const auto at = dumped_cells(scratch / ("east" + std::to_string(i) + ".txt"));
    ASSERT_TRUE(at.count(0));
    const cell leader = at.at(0);
    EXPECT_GE(leader.x, leader_was + 8);
    leader_was = leader.x;
    for (int m = 1; m < 8; ++m) {
      ASSERT_TRUE(at.count(m)) << "member " << m;
      EXPECT_LE(std::abs(at.at(m).x - leader.x), 8) << "member " << m;
      EXPECT_LE(std::abs(at.at(m).y - leader.y), 8) << "member " << m;
    }
  }
  // One of the picket shot; every other Frenchman still stands where he
  // was put, east of the river.
  int shot = 0;
  for (const auto& post : gen::level6_picket) shot += unit_of(units, post.slot).status == 2 ? 1 : 0;
  EXPECT_GE(shot, 1);
  for (int s = 50; s < 90; ++s) {
    const unit_record u = unit_of(units, s);
    EXPECT_EQ(u.status, 0) << s;
    EXPECT_GT(u.x / 25, 125) << s;
  }
}

// Level 7, the same map at night: the party marches east to the south
// bridge, over it and on north-east to the cannon's crew on the east bank,
// is turned on its gunner, and comes home over the same bridge; on the way
// every member keeps with it.
TEST_F(LevelWins, Level7TheCannonsGunnerShotThenHomeOverTheSouthBridge) {
  constexpr int gunner = 96;  // the crew of the cannon at (167, 100)
  // East from the start cells (18, 131) to (98, 117), where the party
  // stands a moment; onto the bridge (rows 120 and 121) and over it;
  // north-east to (156, 106), in sight of the gunner; then back the same
  // way, and down to the flag (20, 130).
  static constexpr leg out[] = {{12, -12, 200}, {15, -1, 200}, {15, -1, 200}, {15, 0, 200},
                                {15, 0, 200},   {8, 0, 300},   {0, 0, 100},   {12, 3, 250},
                                {12, 0, 250},   {15, -5, 250}, {15, -5, 250}, {8, -3, 200}};
  static constexpr leg home[] = {{-8, 3, 200},   {-15, 5, 250}, {-15, 5, 250}, {-8, 1, 200},
                                 {-10, -3, 250}, {-15, 0, 200}, {-15, 0, 200}, {-15, 0, 200},
                                 {-15, 0, 200},  {-15, 0, 200}, {-8, 4, 200},  {3, 10, 0}};
  std::string play;
  int leg_number = 0;
  const auto dumped = [&] { return "dump " + (scratch / ("leg" + std::to_string(leg_number++) + ".txt")) + "\n"; };
  for (const leg& l : out) play += party_leg(l) + dumped();
  // The gunner, ten cells east and six north of the leader: a right click.
  play += "key 1\n" + steps(3) + "key 0\n" + steps(3) + "click " +
          cell_point(view_cols / 2 + 10, view_rows / 2 - 6, 0, 0) + " right\n" + steps(400) + dumped();
  for (const leg& l : home) play += party_leg(l) + (l.n > 0 ? dumped() : "");
  const std::vector<std::uint8_t> units = win(7, play, 300000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  EXPECT_EQ(box_captions(), level_box);
  expect_party_standing(units, 8);
  EXPECT_EQ(unit_of(units, gunner).status, 2);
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
  const std::vector<std::uint8_t> units = win(9, play);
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

// Level 18: the guards of the guard hut beaten, the golden key fetched from
// its floor, the party along the west wall to the small gate, which the key
// opens, the garrison met at that gate, the main gate opened from inside,
// the commander beaten in his house, then home through the main gate.
TEST_F(LevelWins, Level18TheFortTakenThroughItsGates) {
  const map_legs legs{gen::level18_width, gen::level18_height};
  const auto go = [&](cell at, cell target, int n, const std::string& select = whole_party, const char* button = "") {
    return legs.go(at, target, n, select, button);
  };
  const std::string others = members({1, 2, 3});  // their portraits in the group panel
  const auto dump = [&](const char* stage) { return "dump " + (scratch / (std::string(stage) + ".txt")) + "\n"; };
  const cell flag{gen::level18_marker_x, gen::level18_marker_y}, key{gen::level18_key_x, gen::level18_key_y};
  // West of the hut's guards, well south of the fort's wall: they come and
  // fall. The leader takes the key from the hut's floor (a right click on
  // it), and the party goes north along the west wall.
  std::string play = go({18, 45}, {6, 42}, 700) + dump("hut_guards") + go({6, 42}, key, 150, leader_alone, " right") +
                     go(key, {3, 26}, 200) + go({3, 26}, {4, 20}, 300) + dump("west_wall");
  // The leader opens the small gate with the key (its box answered) and
  // steps back behind the others; the garrison comes to the gate and falls
  // there.
  play += go({4, 20}, {5, 18}, 60, leader_alone) + "answer ok\n" + steps(5) + go({5, 18}, {3, 22}, 900, leader_alone) +
          dump("small_gate");
  // The others go in first; then the party to the main gate, which opens
  // from inside (its box answered).
  play += go({3, 22}, {10, 18}, 400, others) + go({3, 22}, {10, 20}, 150) + go({10, 20}, {12, 29}, 250) +
          dump("main_gate") + "answer ok\n";
  // Into the yard before the commander's house: he comes out of his door at
  // them and falls; then home through the open gate.
  play += go({12, 29}, {25, 19}, 450) + dump("house") + go({25, 19}, {12, 32}, 300) + go({12, 32}, flag, 0);
  const std::vector<std::uint8_t> units = win(18, play, 600000);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = level_box;
  boxes.push_back(
      "Porte Verouill\xe9"
      "e");                          // the small gate opened by the key
  boxes.push_back("Portail");        // the main gate opened from inside
  EXPECT_EQ(box_captions(), boxes);  // and no word that the main gate is shut on the way out
  // The commander keeps to his house while the hut's guards and the
  // garrison fight elsewhere; the leader reaches the main gate.
  const auto in_house = [](cell c) { return c.x >= 24 && c.x <= 29 && c.y >= 12 && c.y <= 15; };
  for (const char* stage : {"hut_guards", "west_wall", "small_gate", "main_gate"}) {
    SCOPED_TRACE(stage);
    const auto at = dumped_cells(scratch / (std::string(stage) + ".txt"));
    ASSERT_TRUE(at.count(gen::level18_commander_slot));
    EXPECT_TRUE(in_house(at.at(gen::level18_commander_slot)));
    EXPECT_TRUE(at.count(0));
  }
  // He fell before the party at his house.
  EXPECT_FALSE(dumped_cells(scratch / "house.txt").count(gen::level18_commander_slot));
  EXPECT_EQ(unit_of(units, gen::level18_commander_slot).status, 2);
  EXPECT_EQ(unit_of(units, 0).status, 0);
}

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
  const std::vector<std::uint8_t> units = win(19, play, 60000, french);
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

// Level 20: over the dirt track that borders the village's lands (the
// clock starts), north of the village out of its posts' sight; member 1
// alone into the church, where our man joins (his box answered); then all
// back east over the track, where the party waits for the clock to run out.
TEST_F(LevelWins, Level20OurManFetchedUnseenThenTheClockHeldOut) {
  const map_legs legs{60, 44};
  const std::string play = legs.go({48, 37}, {42, 22}, 250) + legs.go({42, 22}, {36, 10}, 250) + "answer ok\n" +
                           legs.go({36, 10}, {25, 13}, 150, members({1})) + legs.go({36, 10}, {46, 10}, 0);
  const std::vector<std::uint8_t> units = win(20, play, 300000, french);
  ASSERT_EQ(units.size(), std::size_t(unit_dump_bytes));
  std::vector<std::string> boxes = french_box;
  boxes.push_back(joined);
  EXPECT_EQ(box_captions(), boxes);
  expect_party_standing(units, 4);
  EXPECT_EQ(unit_of(units, 5).status, 0);
  EXPECT_NE(unit_of(units, 5).task, 53);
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

}  // namespace
