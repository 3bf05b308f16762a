// The British campaign played from the title by each program on the
// headless desktop, as a newcomer would after reading the README: the side,
// the leader, the fort's plan, the fort, the commander's office, the
// briefing, the party, the shop, out of the fort by the road to the exit
// flag and into mission 1, where the game is saved into a slot (the save is
// then loaded by a new process and checked against the state it was saved
// from); and the same road on through mission 1 fought and won, its result
// and statistics, back to the fort.
#include <cstddef>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "png_picture.h"
#include "startup_fixture.h"
#include "world/unit_codec.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

// The game view shows 33 x 28 cells of 25 pixels from the desktop's (4, 4).
constexpr int view_cols = 33, view_rows = 28;
constexpr int fort_size = 200;

// The left scroll position that centres a cell, as key 1 centres the view
// on the hero, kept within the map.
int centred(int cell, int view, int map) {
  int s = cell - view / 2;
  if (s > map - view - 1) s = map - view - 1;
  return s < 1 ? 1 : s;
}
std::string cell_point(int col, int row, int scroll_x, int scroll_y) {
  return std::to_string(4 + (col - scroll_x) * 25 + 12) + " " + std::to_string(4 + (row - scroll_y) * 25 + 12);
}

// The party selected as a player does: the hero by his portrait in the
// group panel (key 1 also centres the view on him), the three volunteers
// added by Shift-clicks on theirs.
std::string select_party(bool centre_on_hero) {
  return std::string(centre_on_hero ? "key 1\nwait 200\n" : "click 912 215\n") +
         "keydown SHIFT\nclick 912 287\nclick 912 359\nclick 912 431\nkeyup SHIFT\nwait 200\n";
}

// One leg of a walk across the fort's map: the view centred on the hero
// (expected on `from`), the party selected and sent to `to`.
std::string fort_leg(int from_x, int from_y, int to_x, int to_y, int wait_ms = 12000) {
  const int sx = centred(from_x, view_cols, fort_size), sy = centred(from_y, view_rows, fort_size);
  return select_party(true) + "click " + cell_point(to_x, to_y, sx, sy) + "\nwait " + std::to_string(wait_ms) + "\n";
}

// The road from the title to the shop's door and back out, with a shot of each
// screen (`shot NAME` names a file of the run's folder) and the units
// written out where the checks need them (`dump NAME`).
const char* const road_through_the_fort[] = {
    "wait 2000", "shot title", "click 762 664", "wait 1000",
    "shot leaders",                                                  // "JOUER LES BRITANNIQUES": the leader choice
    "click 252 208", "click 850 640",                                // the first hero, "CHOISIR": his sheet
    "answer yes", "wait 500",                                        // "Choisir Personnage"
    "click 820 650", "wait 2000", "shot plan",                       // the sheet's "CHOISIR": the fort's plan
    "click 870 652", "wait 3000", "shot fort",                       // its OK: the hero inside the north gate
    "dump at_gate", "click 141 466", "wait 15000", "shot briefing",  // the hero walks onto the office door
    "click 870 652", "wait 2000", "shot party",                      // the briefing's OK: the party selection
    "dclick 238 197", "wait 500", "dclick 342 197", "wait 500", "dclick 446 197", "wait 500",
    "shot chosen",                                // three volunteers in the party
    "click 869 662", "wait 3000", "dump office",  // OK: the party in front of the office
    // The hero alone to the shop's door (80, 129), the view centred on him.
    "key 1", "wait 300", "click 791 466", "wait 16000", "answer ok", "wait 500", "shot shop", "click 845 296",
    "wait 500", "answer yes", "wait 500",            // "Eau" bought
    "click 868 662", "wait 3000", "dump shop_left",  // "Quitter": the hero back out
    nullptr};

std::string road_lines(const char* const* lines, const TempFolder& scratch) {
  std::string out;
  for (; *lines != nullptr; ++lines) {
    const std::string line = *lines;
    if (line.rfind("shot ", 0) == 0) out += "shot " + (scratch / (line.substr(5) + ".png")) + "\n";
    else if (line.rfind("dump ", 0) == 0) out += "dump " + (scratch / (line.substr(5) + ".txt")) + "\n";
    else out += line + "\n";
  }
  return out;
}

// The walk out of the fort on the exit drawn for this visit (the south
// edge: the plan in "Ordres" shows the flag there), along the street, out
// of the south gate and down the road to the flag. The supplier's notice
// comes on the way and is answered.
std::string out_of_the_fort() {
  std::string s = fort_leg(78, 125, 92, 125) + fort_leg(92, 125, 96, 137) + fort_leg(96, 137, 96, 149) +
                  fort_leg(96, 149, 96, 161) + "answer ok\nwait 300\n" + fort_leg(96, 161, 96, 173) +
                  fort_leg(96, 173, 96, 185) + fort_leg(96, 185, 104, 195) + fort_leg(104, 195, 115, 194);
  return s;
}

// On level 1 (40 x 30) the view stays on its first column and row; the
// hero is selected by his portrait, which leaves the view where it is.
std::string level1_leg(int to_x, int to_y, int wait_ms) {
  return select_party(false) + "click " + cell_point(to_x, to_y, 1, 1) + "\nwait " + std::to_string(wait_ms) + "\n";
}

// Mission 1: the party round the wall's east end, where the soldiers come
// for it and fall; back round the end and onto the start cells below the
// flag, which ends the mission.
std::string mission_one() {
  return level1_leg(22, 16, 12000) + "wait 20000\n" + level1_leg(22, 19, 8000) + level1_leg(9, 21, 35000);
}

struct unit_place {
  int x, y;  // pixels
};
// The `dump` lines: slot -> place, for the units present.
std::map<int, unit_place> read_places(const std::string& path) {
  std::map<int, unit_place> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    int slot = 0, x = 0, y = 0;
    if (f >> slot >> x >> y) out[slot] = {x, y};
  }
  return out;
}
std::pair<int, int> cell_of(const unit_place& p) { return {p.x / 25, p.y / 25}; }

std::vector<std::string> captions(const std::string& box_log) {
  std::vector<std::string> out;
  std::ifstream in(box_log);
  for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find('\t')));
  return out;
}

class Playthrough : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  int run(const std::string& script) {
    std::ofstream(scratch / "script.txt") << script << "quit\n";
    const std::vector<std::string> env = headless_run_env(scratch);
    return run_program(test_bin() + "/" + GetParam(), {}, env, game.path());
  }
  Png picture(const std::string& name) {
    Png p;
    EXPECT_TRUE(read_png(scratch / (name + ".png"), &p)) << name;
    return p;
  }
  TempFolder game, scratch;
};

// The toolbar's pause button, then the load and save menu under it; its
// "Enregistrer Partie Sous" and the slot list's fifth row; the title's
// "CHARGER PARTIE".
const std::string menu_road = "click 848 23\nwait 300\nclick 848 281\nwait 300\n", save_as_point = "508 366",
                  slot4_point = "450 386", title_load_point = "525 465";

TEST_P(Playthrough, FromTheTitleThroughTheFortIntoMissionOneAndASaveThatLoadsAsSaved) {
  const std::string road = road_lines(road_through_the_fort, scratch) + out_of_the_fort() + "wait 3000\n" + "shot " +
                           (scratch / "level1.png") + "\ndump " + (scratch / "level1.txt") + "\n" + menu_road +
                           "click " + save_as_point + "\nwait 300\nclick " + slot4_point + "\n";
  ASSERT_EQ(run(road), 0);
  const std::vector<std::uint8_t> saved = scratch.read("units.bin");

  // The boxes met on the way, in order: the leader's question, the shop's
  // help, the purchase and the supplier's arrival in the fort.
  EXPECT_EQ(captions(scratch / "boxes.txt"),
            (std::vector<std::string>{"Choisir Personnage", "Magasin", "Fournisseur", "Fournisseur"}));

  // The hero arrives alone inside the north gate; the party comes out of
  // the office on its door's cells; the hero back out of the shop.
  const auto at_gate = read_places(scratch / "at_gate.txt");
  ASSERT_TRUE(at_gate.count(0));
  EXPECT_FALSE(at_gate.count(1));
  EXPECT_EQ(cell_of(at_gate.at(0)), (std::pair{78, 122}));
  const auto office = read_places(scratch / "office.txt");
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(office.count(m)) << m;
    EXPECT_EQ(cell_of(office.at(m)), (std::pair{65 + m, 125})) << m;
  }
  EXPECT_EQ(cell_of(read_places(scratch / "shop_left.txt").at(0)), (std::pair{78, 125}));

  // Out of the fort the party stands on level 1's start cells, below its
  // flag, with the six soldiers beyond the wall.
  const auto level1 = read_places(scratch / "level1.txt");
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(level1.count(m)) << m;
    EXPECT_EQ(cell_of(level1.at(m)), (std::pair{8 + m, 21})) << m;
  }
  for (int s = 50; s <= 55; ++s) EXPECT_TRUE(level1.count(s)) << s;

  // The screens on the way, each by what only it shows. Three volunteers
  // left the list for the party column.
  const Png party = picture("party"), chosen = picture("chosen"), shop = picture("shop"), view = picture("level1");
  const auto portrait_ink = [](const Png& p, int x, int y) {
    return count_pixels(p, x - 25, y - 25, 50, 50, [](const std::uint8_t* c) { return c[1] > 150; });
  };
  EXPECT_GT(portrait_ink(party, 342, 197), 500);
  EXPECT_LT(portrait_ink(chosen, 342, 197), 100);
  // The shop's "Quitter" button; level 1's wall of grey stones on grass.
  EXPECT_GT(count_pixels(shop, 806, 652, 94, 20, [](const std::uint8_t* c) { return c[0] > 150 && c[0] == c[1]; }),
            300);
  EXPECT_GT(count_pixels(view, 30, 405, 440, 20, stone_grey), 2000);
  EXPECT_GT(count_pixels(view, 30, 430, 440, 20, grass_green), 2000);

  // A new process loads slot 4 from the title: the same units as the run
  // that saved them, every byte of the records but the scratch slot the
  // roster files are read through, each unit's last shown action (the
  // group panel's mark, which only the run that played has drawn) and its
  // animation frame counter (the loop's pass after the save steps it).
  ASSERT_EQ(run("wait 2000\nclick " + title_load_point + "\nwait 500\nclick " + slot4_point + "\n"), 0);
  const std::vector<std::uint8_t> loaded = scratch.read("units.bin");
  ASSERT_EQ(saved.size(), std::size_t(unit_dump_bytes));
  ASSERT_EQ(loaded.size(), saved.size());
  for (std::size_t i = 0; i < std::size_t(scratch_slot * unit_record_size); ++i) {
    const std::size_t field = i % unit_record_size;
    if (field == offsetof(unit_record, sent_action) || field == offsetof(unit_record, anim_counter)) continue;
    ASSERT_EQ(saved[i], loaded[i]) << "unit " << i / unit_record_size << " byte " << field;
  }
  // The party still stands below the flag of level 1.
  for (int m = 0; m < 4; ++m) {
    unit_record u{};
    decode_unit(loaded.data() + std::size_t(m) * unit_record_size, u);
    EXPECT_EQ(u.status, 0) << m;
    EXPECT_EQ(u.cell, 21 * 40 + 8 + m) << m;
  }
}

// The victory picture's red (the defeat's is darker); text in the
// statistics' own ink on their parchment.
bool victory_red(const std::uint8_t* c) { return c[0] > 140 && c[1] < 40 && c[2] < 40; }
bool parchment_ink(const std::uint8_t* c) { return c[2] > c[0]; }

TEST_P(Playthrough, MissionOneFoughtAndWonLeadsThroughItsResultAndStatisticsBackToTheFort) {
  const std::string road = road_lines(road_through_the_fort, scratch) + out_of_the_fort() + "wait 3000\n" +
                           mission_one() + "dump " + (scratch / "mission1_end.txt") + "\nshot " +
                           (scratch / "result.png") +
                           "\nclick 853 662\nwait 3000\n"  // the result's OK; the flag raised
                           "shot " +
                           (scratch / "statistics.png") +
                           "\nclick 850 638\nwait 3000\n"  // the statistics' OK: the fort
                           "shot " +
                           (scratch / "fort_again.png") + "\ndump " + (scratch / "fort_again.txt") + "\n";
  ASSERT_EQ(run(road), 0);

  // The whole party stands at the mission's end; at least three of the
  // six soldiers fell.
  const auto end = read_places(scratch / "mission1_end.txt");
  for (int m = 0; m < 4; ++m) EXPECT_TRUE(end.count(m)) << m;
  int soldiers = 0;
  for (int s = 50; s <= 55; ++s) soldiers += end.count(s) ? 1 : 0;
  EXPECT_LE(soldiers, 3);
  // The victory over its picture, then the statistics with their lines.
  const Png result = picture("result"), statistics = picture("statistics");
  EXPECT_GT(count_pixels(result, 200, 200, 600, 100, victory_red), 50000);
  EXPECT_GT(count_pixels(statistics, 540, 240, 320, 280, parchment_ink), 400);
  // Back at the fort, the hero on the arrival cells of the edge the party
  // left by, beside the flag of this visit's exit.
  const auto fort = read_places(scratch / "fort_again.txt");
  ASSERT_TRUE(fort.count(0));
  EXPECT_EQ(cell_of(fort.at(0)), (std::pair{113, 194}));
}

INSTANTIATE_TEST_SUITE_P(Programs, Playthrough, ::testing::Values("ksn16", "ksn"));

}  // namespace
