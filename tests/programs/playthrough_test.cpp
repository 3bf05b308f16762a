// The British campaign played from the title by each program on the
// headless desktop, as a newcomer would after reading the README: the side,
// the leader, the fort's plan, the fort, the commander's office, the
// briefing, the party, the shop, out of the fort by the road to the exit
// flag and into mission 1, where the game is saved into a slot (the save is
// then loaded by a new process and checked against the state it was saved
// from); and the whole campaign's road: mission 1 won, its result and
// statistics, the fort again, mission 2 lost, the hall of fame, with both
// programs' worlds alike at each mission's end.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dump_places.h"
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

struct fort_cell {
  int x, y;
};

std::pair<int, int> cell_of(const unit_place& p) { return {p.x / 25, p.y / 25}; }

// In play the campaign's road counts world steps (one every 60 ms of the
// clock at the default speed), not time: the two programs take different
// times over their screens before play (the 256-colour one fades), and
// clicks timed by the clock would land on different steps of the world.
std::string steps(int n) { return "net await steps " + std::to_string(n) + " 600\n"; }
std::string steps_for(int ms) { return steps(ms / 60); }
// Into play after a screen: the world runs, and the first step is begun.
const std::string into_play = "net await play 600\n" + steps(1);

std::string select_party_by_steps(bool centre_on_hero) {
  return std::string(centre_on_hero ? "key 1\n" + steps(3) : "click 912 215\n") +
         "keydown SHIFT\nclick 912 287\nclick 912 359\nclick 912 431\nkeyup SHIFT\n" + steps(3);
}
// The fort's animals wander across its roads, and one met on the way
// halts the walker who fights it until it falls: as a player does, the
// leg's click is given again, on the same view, for whoever was halted.
std::string click_twice(fort_cell from, fort_cell to, int ms) {
  const int sx = centred(from.x, view_cols, fort_size), sy = centred(from.y, view_rows, fort_size);
  const std::string click = "click " + cell_point(to.x, to.y, sx, sy) + "\n";
  return click + steps_for(ms * 2 / 3) + click + steps_for(ms / 2);
}
std::string party_leg(fort_cell from, fort_cell to, int ms = 15000) {
  const int sx = centred(from.x, view_cols, fort_size), sy = centred(from.y, view_rows, fort_size);
  return select_party_by_steps(true) + "click " + cell_point(to.x, to.y, sx, sy) + "\n" + steps_for(ms);
}
// The same, its click given twice: the second visit's walks, past the
// animals of the fort's set-up.
std::string party_leg_again(fort_cell from, fort_cell to, int ms = 15000) {
  return select_party_by_steps(true) + click_twice(from, to, ms);
}
// The hero alone (key 1 selects and centres him).
std::string hero_leg(fort_cell from, fort_cell to, int ms = 15000) {
  return "key 1\n" + steps(3) + click_twice(from, to, ms);
}
std::string walk(std::string (*leg)(fort_cell, fort_cell, int), const std::vector<fort_cell>& cells) {
  std::string s;
  for (std::size_t i = 0; i + 1 < cells.size(); ++i) s += leg(cells[i], cells[i + 1], 15000);
  return s;
}
// The fort's notices met on a walk (the supplier's arrival, the messenger's
// word on the way out) are answered as they come.
const std::string notices_answered = "answer ok\nanswer ok\nanswer ok\n";

// The first visit: the side, the leader, the plan, the office, the three
// volunteers, "Eau" at the shop. The exit of the visit is drawn as the hero
// steps into the office: this road draws the south.
// clang-format off
const char* const first_visit[] = {
    "wait 2000", "shot title", "click 762 664", "wait 1000", "shot leaders",  // "JOUER LES BRITANNIQUES"
    "click 252 208", "click 850 640", "answer yes", "wait 500",  // the first hero, his sheet, "Choisir Personnage"
    "click 820 650", "wait 2000", "shot plan",                   // the sheet's "CHOISIR": the fort's plan
    "click 870 652", "play", "dump at_gate",                     // its OK: the hero inside the north gate
    "click 141 466", "screen 12", "wait 1000", "shot briefing",  // the hero walks onto the office door
    "click 870 652", "wait 2000", "shot party",                  // the briefing's OK: the party selection
    "dclick 238 197", "wait 500", "dclick 342 197", "wait 500", "dclick 446 197", "wait 500", "shot chosen",
    "click 869 662", "play", "dump office",                      // OK: the party in front of the office
    // The hero alone to the shop's door, "Eau" bought, back out.
    "key 1", "steps 5", "click 791 466", "answer ok", "screen 15", "wait 500", "shot shop",
    "click 845 296", "wait 500", "answer yes", "wait 500",
    "click 868 662", "play", "dump shop_left", nullptr};
// clang-format on

// A script's screenshot and unit dump into the scratch folder, by name.
std::string shot_line(const TempFolder& scratch, const std::string& name) {
  return "shot " + (scratch / (name + ".png")) + "\n";
}
std::string dump_line(const TempFolder& scratch, const std::string& name) {
  return "dump " + (scratch / (name + ".txt")) + "\n";
}

std::string step_lines(const char* const* lines, const TempFolder& scratch) {
  std::string out;
  for (; *lines != nullptr; ++lines) {
    const std::string line = *lines;
    if (line == "play") out += into_play;
    else if (line.rfind("steps ", 0) == 0) out += steps(std::stoi(line.substr(6)));
    else if (line.rfind("screen ", 0) == 0) out += "net await screen " + line.substr(7) + " 600\n";
    else if (line.rfind("shot ", 0) == 0) out += shot_line(scratch, line.substr(5));
    else if (line.rfind("dump ", 0) == 0) out += dump_line(scratch, line.substr(5));
    else out += line + "\n";
  }
  return out;
}

// Out by the south gate and down the road to the flag, as the fort's plan
// draws it (south, west, south, then east along the map's bottom edge):
// mission 1 (or 2).
const std::vector<fort_cell> south_road = {{78, 125}, {92, 125}, {96, 137},  {87, 147}, {85, 160},
                                           {85, 173}, {87, 186}, {100, 194}, {115, 194}};
// The second visit's exit is drawn at random as the party comes back (the
// draw takes the world's random numbers as mission 1's play left them); on
// this road it is the north edge's flag (its box says so): from the
// office's door east along the street, north out of the north gate and up
// its road to the flag by the map's top edge.
const std::vector<fort_cell> office_to_north_edge = {{65, 125}, {79, 125}, {81, 113}, {85, 100}, {85, 87},
                                                     {85, 74},  {85, 61},  {85, 48},  {85, 35},  {85, 22},
                                                     {85, 9},   {98, 5},   {109, 5}};
// Back from the south edge to the commander's office.
const std::vector<fort_cell> to_the_office = {{113, 194}, {100, 194}, {87, 186}, {85, 173}, {85, 160},
                                              {87, 147},  {96, 136},  {82, 125}, {70, 125}};

// The three members without the leader, whom the orders keep back.
std::string members_leg(fort_cell to, int ms) {
  return "click 912 287\nkeydown SHIFT\nclick 912 359\nclick 912 431\nkeyup SHIFT\n" + steps(3) + "click " +
         cell_point(to.x, to.y, 1, 1) + "\n" + steps_for(ms);
}

std::string campaign_road(const TempFolder& scratch) {
  const auto dump = [&](const char* name) { return dump_line(scratch, name); };
  const auto shot = [&](const char* name) { return shot_line(scratch, name); };
  std::string s = step_lines(first_visit, scratch) + notices_answered + walk(party_leg, south_road) + steps_for(3000) +
                  dump("level1");
  // Mission 1: the leader kept back by the flag, as the orders say, the
  // others to the wall's east end, where the patrol passes on its round and
  // is shot at; then all back onto the start cells below the flag: won.
  s += members_leg({22, 16}, 12000) + steps_for(20000) + members_leg({22, 19}, 8000) + select_party_by_steps(false) +
       "click " + cell_point(9, 21, 1, 1) + "\nnet await screen 11 600\n" + dump("mission1_end") + shot("result") +
       "click 853 662\nwait 3000\n" + shot("statistics") + "click 850 638\n" + into_play + dump("fort_again");
  // The second visit: the hero to the office, mission 2's briefing, the
  // same three volunteers again, and out by the road to the exit drawn.
  s += notices_answered + walk(hero_leg, to_the_office) + steps(11) + "key 1\n" + steps(3) + "click " +
       cell_point(68, 129, centred(70, view_cols, fort_size), centred(125, view_rows, fort_size)) +
       "\nnet await screen 12 600\nwait 1000\n" + shot("briefing2") +
       "click 870 652\nwait 2000\ndclick 238 197\nwait 500\ndclick 342 197\nwait 500\ndclick 446 197\nwait 500\n" +
       shot("chosen2") + "click 869 662\n" + into_play + dump("office2") + notices_answered;
  // The last leg's click is given once: the level begins as the party
  // reaches the edge, and a second click would land on its map.
  const std::vector<fort_cell> to_the_last_leg(office_to_north_edge.begin(), office_to_north_edge.end() - 1);
  s += walk(party_leg_again, to_the_last_leg) +
       party_leg(office_to_north_edge.end()[-2], office_to_north_edge.back()) + steps_for(3000) + dump("level2");
  // Mission 2: the leader charges the war party alone and falls: lost.
  s += "click 912 215\n" + steps(3) + "click " + cell_point(24, 5, 1, 1) + "\nnet await screen 11 600\n" +
       dump("mission2_end") + shot("result2") + "click 853 662\nwait 3000\n" + shot("statistics2");
  return s;
}

std::vector<std::string> captions(const std::string& box_log) {
  std::vector<std::string> out;
  std::ifstream in(box_log);
  for (std::string line; std::getline(in, line);) out.push_back(line.substr(0, line.find('\t')));
  return out;
}

// One program's campaign on a game folder of its own.
struct Campaign {
  explicit Campaign(const char* p) : program(p) { generated = generate_game_folder(game.path()); }
  // A run of the program on this campaign's script, started.
  pid_t start(const std::string& script) {
    std::ofstream(scratch / "script.txt") << script << "quit\n";
    return spawn_program(test_bin() + "/" + program, {}, headless_run_env(scratch), game.path());
  }
  int run(const std::string& script) { return wait_program(start(script)); }
  std::string text(const std::string& name) {
    const std::vector<std::uint8_t> b = scratch.read(name);
    return std::string(b.begin(), b.end());
  }
  Png picture(const std::string& name) {
    Png p;
    EXPECT_TRUE(read_png(scratch / (name + ".png"), &p)) << name;
    return p;
  }
  const char* program;
  bool generated = false;
  TempFolder game, scratch;
};

// One program's first visit and save, on the campaign of the program named
// by the parameter.
class Playthrough : public ::testing::TestWithParam<const char*>, protected Campaign {
 protected:
  Playthrough() : Campaign(GetParam()) {}
  void SetUp() override { ASSERT_TRUE(generated); }
};

// The toolbar's pause button, then the load and save menu under it; its
// "Enregistrer Partie Sous" and the slot list's fifth row; the title's
// "CHARGER PARTIE".
const std::string menu_road = "click 848 23\nwait 300\nclick 848 281\nwait 300\n", save_as_point = "508 366",
                  slot4_point = "450 386", title_load_point = "525 465";

TEST_P(Playthrough, FromTheTitleThroughTheFortIntoMissionOneAndASaveThatLoadsAsSaved) {
  const std::string road = step_lines(first_visit, scratch) + notices_answered + walk(party_leg, south_road) +
                           steps_for(3000) + shot_line(scratch, "level1") + dump_line(scratch, "level1") + menu_road +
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
  // flag, with the patrol of three beyond the wall.
  const auto level1 = read_places(scratch / "level1.txt");
  for (int m = 0; m < 4; ++m) {
    ASSERT_TRUE(level1.count(m)) << m;
    EXPECT_EQ(cell_of(level1.at(m)), (std::pair{8 + m, 21})) << m;
  }
  for (int s = 50; s <= 52; ++s) EXPECT_TRUE(level1.count(s)) << s;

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
  // that saved them, every byte of the records but each unit's last shown
  // action (the group panel's mark, which only the run that played has
  // drawn) and its animation frame counter (the loop's pass after the save
  // steps it). That pass also walks on by a step whoever was walking when
  // the game was saved (the patrol on its round): his place is a few pixels
  // on, its cells the cells there.
  ASSERT_EQ(run("wait 2000\nclick " + title_load_point + "\nwait 500\nclick " + slot4_point + "\n"), 0);
  const std::vector<std::uint8_t> loaded = scratch.read("units.bin");
  ASSERT_EQ(saved.size(), std::size_t(unit_dump_bytes));
  ASSERT_EQ(loaded.size(), saved.size());
  const auto place_field = [](std::size_t field) {
    return (field >= offsetof(unit_record, x) && field < offsetof(unit_record, y) + 4) ||
           (field >= offsetof(unit_record, drawn_x) && field < offsetof(unit_record, drawn_y) + 4) ||
           (field >= offsetof(unit_record, cell_tl) && field < offsetof(unit_record, prev_cell) + 4);
  };
  for (int slot = 0; slot < unit_slots; ++slot) {
    const std::size_t at = std::size_t(slot) * unit_record_size;
    unit_record was{}, is{};
    decode_unit(saved.data() + at, was);
    decode_unit(loaded.data() + at, is);
    const bool walking = was.status == 0 && was.moving != 0;
    if (walking) {
      EXPECT_LE(std::abs(is.x - was.x), 4) << "unit " << slot;
      EXPECT_LE(std::abs(is.y - was.y), 4) << "unit " << slot;
      EXPECT_EQ(is.cell, (is.y + 12) / 25 * 40 + (is.x + 12) / 25) << "unit " << slot;
    }
    for (std::size_t field = 0; field < std::size_t(unit_record_size); ++field) {
      if (field == offsetof(unit_record, sent_action) || field == offsetof(unit_record, anim_counter)) continue;
      if (walking && place_field(field)) continue;
      ASSERT_EQ(saved[at + field], loaded[at + field]) << "unit " << slot << " byte " << field;
    }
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

bool party_on(const std::map<int, unit_place>& units, fort_cell first) {
  for (int m = 0; m < 4; ++m)
    if (!units.count(m) || cell_of(units.at(m)) != std::pair{first.x + m, first.y}) return false;
  return true;
}

// The campaign as a newcomer plays it, in each program: mission 1 fought
// and won, its result and statistics, back at the fort; the second visit,
// the same volunteers again, mission 2 lost by a leader who charges alone;
// then the title's hall of fame holds the player. The world is the same in
// both programs: their units stand alike when each mission ends.
TEST(Playthrough, TheCampaignFromTheTitleToTheHallOfFameAlikeInBothPrograms) {
  std::map<std::string, std::map<std::string, std::string>> dumps;
  Campaign ksn16("ksn16"), ksn("ksn");
  ASSERT_TRUE(ksn16.generated);
  ASSERT_TRUE(ksn.generated);
  // Both programs at once: the whole campaign takes minutes of a sanitizer
  // build.
  const pid_t high_colour = ksn16.start(campaign_road(ksn16.scratch)), palette = ksn.start(campaign_road(ksn.scratch));
  const int high_colour_status = wait_program(high_colour, 900000), palette_status = wait_program(palette, 900000);
  EXPECT_EQ(high_colour_status, 0);
  EXPECT_EQ(palette_status, 0);
  for (Campaign* played : {&ksn16, &ksn}) {
    Campaign& c = *played;
    const char* program = c.program;
    SCOPED_TRACE(program);
    for (const char* name : {"level1", "mission1_end", "fort_again", "level2", "mission2_end"})
      dumps[program][name] = c.text(std::string(name) + ".txt");

    // Into mission 1 on its start cells; at its end the whole party stands
    // and at least one of the patrol's three fell; the victory, then the
    // statistics with their lines; back at the fort on the south edge.
    EXPECT_TRUE(party_on(read_places(c.scratch / "level1.txt"), {8, 21}));
    const auto end1 = read_places(c.scratch / "mission1_end.txt");
    for (int m = 0; m < 4; ++m) EXPECT_TRUE(end1.count(m)) << m;
    int soldiers = 0;
    for (int s = 50; s <= 52; ++s) soldiers += end1.count(s) ? 1 : 0;
    EXPECT_LE(soldiers, 2);
    EXPECT_GT(count_pixels(c.picture("result"), 200, 200, 600, 100, victory_red), 50000);
    EXPECT_GT(count_pixels(c.picture("statistics"), 540, 240, 320, 280, parchment_ink), 400);
    EXPECT_TRUE(party_on(read_places(c.scratch / "fort_again.txt"), {113, 194}));

    // The second visit: the three volunteers chosen again come out of the
    // office with the hero and go out to mission 2.
    EXPECT_TRUE(party_on(read_places(c.scratch / "office2.txt"), {65, 125})) << c.text("office2.txt");
    EXPECT_TRUE(party_on(read_places(c.scratch / "level2.txt"), {8, 21})) << c.text("level2.txt");
    // The leader fell; the failure's red and its statistics.
    EXPECT_FALSE(read_places(c.scratch / "mission2_end.txt").count(0));
    EXPECT_LT(count_pixels(c.picture("result2"), 200, 200, 600, 100, victory_red), 1000);
    EXPECT_GT(count_pixels(c.picture("statistics2"), 540, 240, 320, 280, parchment_ink), 400);

    // A new start: the title's hall of fame names the player.
    const std::vector<std::uint8_t> hall = c.game.read("fame/hall.fam");
    EXPECT_NE(std::string(hall.begin(), hall.end()).find("Ashford"), std::string::npos);
    ASSERT_EQ(c.run("wait 2000\nclick 525 505\nwait 1000\n" + shot_line(c.scratch, "hall")), 0);
    const Png shown = c.picture("hall");
    EXPECT_GT(count_pixels(shown, 500, 304, 290, 14, [](const std::uint8_t* px) { return px[2] > px[0]; }), 40);
  }
  for (const char* name : {"level1", "mission1_end", "fort_again", "level2", "mission2_end"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(dumps["ksn16"][name].empty());
    EXPECT_EQ(dumps["ksn16"][name], dumps["ksn"][name]);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, Playthrough, ::testing::Values("ksn16", "ksn"));

}  // namespace
