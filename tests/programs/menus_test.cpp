// The menus played by the program on the headless desktop, as a player
// would: the credits over play, a save into slot 4 loaded in that run and
// at the next start alike; two options changed and found again at the next start; a quit
// refused that keeps its hall of fame entry; a campaign game loaded from its
// slot and lost by the key Q of developer mode, through the result and
// statistics screens into the hall of fame; and the briefing's
// "Impression", whose page is kept as a picture of the briefing without its
// buttons.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cstddef>

#include "front_end_road.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "world/unit_codec.h"
#include "world/unit_record.h"

namespace {

// Desktop points of the default 1024 x 768 headless desktop, where the
// 800 x 600 main view's client stands at (112, 84).
constexpr int view_x = 112, view_y = 84;

// The light grey face of the generated text buttons.
bool button_face(const std::uint8_t* c) { return c[0] > 150 && c[0] == c[1] && c[1] == c[2]; }
bool yellow(const std::uint8_t* c) { return c[0] > 150 && c[1] > 150 && c[2] < 100; }

// The title's buttons, the slot list's slot 1, the game's toolbar while
// paused (pause, load and save menu) and the full menu's "QUITTER".
const std::string load_point = "525 465", hall_point = "525 505", options_point = "525 585", quit_point = "525 662",
                  slot1_point = "450 296", menu_road = "click 848 23\nwait 300\nclick 848 281\nwait 300\n",
                  menu_quit_point = "508 484";

class MenusRun : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args, const std::string& script, const char* program = "ksn16") {
    std::ofstream(scratch / "script.txt") << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless",
                                       "KSN_UNIT_DUMP=" + (scratch / "units.bin"),
                                       "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"),
                                       "KSN_AUDIO=none",
                                       "KSN_BOX_LOG=" + (scratch / "boxes.txt"),
                                       "KSN_PRINT_DIR=" + (scratch / "prints")};
    return run_program(test_bin() + "/" + program, args, env, game.path());
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  // The row of the hall's first entry holds text.
  void expect_first_hall_row(const char* name) {
    const Png shown = picture(name);
    int row = 0;
    for (int y = 304; y < 318; ++y)
      for (int x = 500; x < 790; ++x) row += shown.at(x, y)[2] > shown.at(x, y)[0] ? 1 : 0;
    EXPECT_GT(row, 40) << name;
  }
  Png picture(const char* name) {
    Png p;
    EXPECT_TRUE(read_png(scratch / name, &p)) << name;
    return p;
  }
  TempFolder game, scratch;
};

unit_record unit_at(const std::vector<std::uint8_t>& dump, int slot) {
  unit_record u{};
  if (dump.size() >= std::size_t(slot + 1) * unit_record_size) decode_unit(dump.data() + slot * unit_record_size, u);
  return u;
}

// The topmost row of the view holding gold (the credits' letters), -1 for none.
int first_gold_row(const Png& p) {
  for (int y = view_y; y < view_y + 600; ++y)
    for (int x = view_x; x < view_x + 800; ++x)
      if (yellow(p.at(x, y))) return y;
  return -1;
}

// Level 1 from the command line into play, a member sent off; "A Propos"
// over play (the credits rise, a click gives the game back); "Enregistrer
// Partie Sous" into slot 4, which the slot list then shows with the
// leader's name and the date; slot 4 loaded. The next start loads slot 4
// from the title: both runs hold the same units (each loaded the save
// once; the random state is not saved, so no step runs after the load).
TEST_F(MenusRun, ASaveLoadedInItsRunAndAtTheNextStartHoldsTheSameUnits) {
  ASSERT_TRUE(generate_game_folder(game.path()));
  ASSERT_EQ(run({"1", "0"}, "answer ok\n" + front_end_road_script(1) +
                                "wait 500\nkey 0\nkey 2\nwait 200\nclick 216 616\nwait 2000\n" + menu_road +
                                "click 508 245\n"  // "A Propos"
                                "wait 600\n" +
                                shot("credits1.png") + "wait 1000\n" + shot("credits2.png") +
                                "click 512 384\nwait 300\n" + menu_road +
                                "click 508 366\n"  // "Enregistrer Partie Sous"
                                "wait 300\n"
                                "click 450 386\n"  // slot 4
                                "wait 300\n" +
                                menu_road +
                                "click 508 292\n"  // "Charger Partie"
                                "wait 300\n" +
                                shot("slots.png") + "click 450 386\n"),
            0);
  const int rise1 = first_gold_row(picture("credits1.png")), rise2 = first_gold_row(picture("credits2.png"));
  EXPECT_GT(rise1, 0);
  EXPECT_GT(rise2, 0);
  EXPECT_LT(rise2, rise1);
  // Slot 4's row in the list: the leader's name and the date written.
  const Png slots = picture("slots.png");
  int ink = 0;
  for (int y = 380; y < 392; ++y)
    for (int x = 395; x < 630; ++x) ink += slots.at(x, y)[2] > slots.at(x, y)[0] ? 1 : 0;
  EXPECT_GT(ink, 60);
  const std::vector<std::uint8_t> first = scratch.read("units.bin");

  ASSERT_EQ(run({}, "click " + load_point + "\nclick 450 386\n"), 0);
  const std::vector<std::uint8_t> second = scratch.read("units.bin");
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GE(first.size(), std::size_t(150 * unit_record_size));
  // Every byte of the 150 records but each unit's last shown action (the
  // group panel's mark, which a world step copies from the action while the
  // panel stands: only the run that played before loading has it open).
  for (std::size_t i = 0; i < std::size_t(150 * unit_record_size); ++i) {
    if (i % unit_record_size == offsetof(unit_record, sent_action)) continue;
    ASSERT_EQ(first[i], second[i]) << "unit " << i / unit_record_size << " byte " << i % unit_record_size;
  }
}

// Level 36: the game saved into slot 4 at the start; the garrison's man
// inside the main gate (slot 11, on (16, 28)) is then picked and sent to
// the fort's north-east corner, and slot 4 loaded while he walks. In the
// loaded game he holds his post through the first assault on the gate:
// the order of the game before, kept in his slot, sent him off to that
// corner as soon as his first fight there was over.
TEST_F(MenusRun, ALoadedGameSendsNobodyToAGoalOfTheGameBefore) {
  ASSERT_TRUE(generate_game_folder(game.path()));
  const std::string steps = "net await steps ", dump = "dump " + (scratch / "loaded.txt") + "\n";
  ASSERT_EQ(run({"36", "1"}, "answer ok\n" + front_end_road_script(36) + "net await play 600\n" + steps + "2 600\n" +
                                 menu_road +
                                 "click 508 366\n"  // "Enregistrer Partie Sous"
                                 "wait 300\nclick 450 386\nwait 300\nanswer yes\nwait 300\n" +  // slot 4, replaced
                                 steps +
                                 "2 600\n"
                                 "click 391 616\n" +  // the gate's man, on (16, 28) of the view from (1, 4)
                                 steps +
                                 "2 600\n"
                                 "click 641 91\n" +  // (26, 7)
                                 steps +
                                 "30 600\n" + menu_road +
                                 "click 508 292\n"  // "Charger Partie"
                                 "wait 300\nclick 450 386\nwait 300\n" +
                                 steps + "900 600\n" + dump),
            0);
  const std::vector<std::uint8_t> units = scratch.read("units.bin");
  const unit_record gate_man = unit_at(units, 11);
  ASSERT_EQ(gate_man.status, 0);
  EXPECT_LE(std::abs(gate_man.x / 25 - 16), 2) << gate_man.x / 25 << "," << gate_man.y / 25;
  EXPECT_LE(std::abs(gate_man.y / 25 - 28), 2) << gate_man.x / 25 << "," << gate_man.y / 25;
  // The assault came and fought at the gate meanwhile.
  int assault_down = 0;
  for (int s = 50; s < 53; ++s) assault_down += unit_at(units, s).status != 0 ? 1 : 0;
  EXPECT_GT(assault_down, 0);
}

// Slot 1 holds a level 1 campaign game (campaign score 1234). Key Q loses
// it: "ECHEC" on the British defeat picture, the statistics with their
// lines and scores, and the hall of fame's new entry, shown at the next
// start.
TEST_F(MenusRun, ALostCampaignGameEntersTheHallOfFame) {
  ASSERT_EQ(run_program(test_bin() + "/tools/ksn-gen", {game.path(), "--debug", "1"}, {}), 0);
  ASSERT_EQ(run({},
                "click " + load_point +
                    "\n"
                    "click " +
                    slot1_point +
                    "\n"
                    "wait 1000\n" +
                    shot("play.png") +
                    "key Q\n"
                    "wait 500\n" +
                    shot("result.png") +
                    "click 853 662\n"  // the result's OK
                    "wait 2000\n" +
                    shot("statistics.png") + "click 850 638\nwait 500\n"),  // the statistics' OK
            0);
  // The defeat: the British picture without its laurel, the OK button.
  const Png result = picture("result.png");
  ASSERT_EQ(result.w, 1024);
  const std::uint8_t* edge = result.at(view_x + 5, view_y + 300);
  const std::uint8_t* middle = result.at(view_x + 400, view_y + 170);
  EXPECT_GT(edge[0], edge[2]);
  EXPECT_TRUE(std::equal(edge, edge + 3, middle));
  EXPECT_TRUE(button_face(result.at(853, 662)));
  // The statistics: the parchment's lines and scores written in the text
  // colour, the flag down.
  const Png stats = picture("statistics.png");
  int ink = 0;
  for (int y = view_y + 160; y < view_y + 440; ++y)
    for (int x = view_x + 420; x < view_x + 780; ++x) ink += stats.at(x, y)[2] > stats.at(x, y)[0] ? 1 : 0;
  EXPECT_GT(ink, 400);
  // The hall's first entry: the leader's name, British, level 1, the
  // campaign's score with the mission's (at least the saved counts' 285).
  const std::vector<std::uint8_t> hall = game.read("fame/hall.fam");
  ASSERT_EQ(hall.size(), 340u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(hall.data())), "Ashford");
  EXPECT_EQ(hall[20], 0);
  EXPECT_EQ(hall[21], 1);
  const int score = hall[22] | hall[23] << 8;
  EXPECT_GE(score, 1234 + 285);

  // The next start: "TABLEAU D'HONNEUR" shows it on its first row.
  ASSERT_EQ(run({}, "click " + hall_point + "\nwait 500\n" + shot("hall.png")), 0);
  expect_first_hall_row("hall.png");
}

// Every row the generated folder's load list fills holds a game that plays
// on, in both programs. Loaded from the title's "CHARGER PARTIE": the party
// stands whole, its leader under the row's name. Sent east ("key 0" and a
// click beside them), every member walks there and lives; and so again after
// "Recommencer Carte".
TEST_F(MenusRun, EveryGeneratedSlotLoadsAGameThatPlaysOn) {
  ASSERT_TRUE(generate_game_folder(game.path()));
  const std::vector<std::uint8_t> names = game.read("saves/save.nme");
  ASSERT_EQ(names.size(), 390u);
  const std::string orders = "key 0\nclick 420 560\nwait 8000\n";
  const std::string restart = menu_road + "click 508 420\nwait 1000\n";  // "Recommencer Carte"
  int rows = 0;
  for (std::size_t row = 0; row < 10; ++row) {
    const std::uint8_t* record = names.data() + 39 * row;
    if (record[38] == 0) continue;
    ++rows;
    const std::string name(reinterpret_cast<const char*>(record), strnlen(reinterpret_cast<const char*>(record), 20));
    const std::string load = "click " + load_point + "\nwait 300\nclick 450 " + std::to_string(266 + 30 * row) +
                             "\nwait 1000\n";
    for (const char* program : {"ksn16", "ksn"}) {
      SCOPED_TRACE(std::string(program) + ", row " + std::to_string(row));
      ASSERT_EQ(run({}, load, program), 0);
      const std::vector<std::uint8_t> loaded = scratch.read("units.bin");
      ASSERT_GE(loaded.size(), std::size_t(8 * unit_record_size));
      const unit_record leader = unit_at(loaded, 0);
      EXPECT_EQ(std::string(leader.name, strnlen(leader.name, sizeof leader.name)), name);
      std::vector<int> party;
      for (int s = 0; s < 8; ++s) {
        const unit_record u = unit_at(loaded, s);
        if (u.status != 0 || u.side != 0) continue;
        party.push_back(s);
        EXPECT_NE(u.name[0], 0) << s;
        EXPECT_GT(u.health, 0) << s;
        EXPECT_GT(u.morale, 50) << s;
        EXPECT_GT(u.campaign_status, 0) << s;
      }
      ASSERT_FALSE(party.empty());
      for (const std::string& road : {load + orders, load + restart + orders}) {
        SCOPED_TRACE(road == load + orders ? "loaded" : "restarted");
        ASSERT_EQ(run({}, road, program), 0);
        const std::vector<std::uint8_t> played = scratch.read("units.bin");
        for (int s : party) {
          const unit_record before = unit_at(loaded, s), after = unit_at(played, s);
          EXPECT_EQ(after.status, 0) << s;
          EXPECT_GT(after.health, 0) << s;
          EXPECT_GE(after.x, before.x + 100) << s;  // four cells east at least, as sent
          EXPECT_LE(std::abs(after.y - before.y), 50) << s;
        }
      }
    }
  }
  EXPECT_GE(rows, 1);
  EXPECT_TRUE(scratch.read("boxes.txt").empty());
}

// "OPTIONS" from the title: "AVI" off and the speed slider's left arrow
// (speed 2 to 3), OK, "QUITTER" and "Oui": "settings.dat" holds both, and
// the next start's options show them (the registry made by the generator
// keeps the install valid, so the file is read).
TEST_F(MenusRun, OptionsChangedAreShownAtTheNextStart) {
  ASSERT_EQ(run_program(test_bin() + "/tools/ksn-gen", {game.path(), "--registry", scratch / "registry.txt"}, {}), 0);
  ASSERT_EQ(run({}, "click " + options_point + "\nwait 300\n" + shot("before.png") +
                        "click 681 569\n"  // "AVI"
                        "click 513 378\n"  // the speed slider's left arrow
                        "wait 300\n"
                        "click 653 622\n"  // OK
                        "wait 300\n"
                        "click " +
                        quit_point + "\nanswer yes\n"),
            0);
  const std::vector<std::uint8_t> settings = game.read("settings.dat");
  ASSERT_GT(settings.size(), 349u);
  EXPECT_EQ(settings[349], 0);
  EXPECT_EQ(settings[301], 3);
  ASSERT_EQ(run({}, "click " + options_point + "\nwait 300\n" + shot("after.png")), 0);
  const Png before = picture("before.png"), after = picture("after.png");
  const std::uint8_t *avi_before = before.at(681, 569), *avi_after = after.at(681, 569);
  EXPECT_LT(avi_before[0], avi_before[1]);   // the green mark of "on"
  EXPECT_GT(avi_after[0], avi_after[1]);     // the red cross of "off"
  EXPECT_TRUE(yellow(before.at(605, 378)));  // the thumb one place further left
  EXPECT_FALSE(yellow(before.at(585, 378)));
  EXPECT_TRUE(yellow(after.at(585, 378)));
  EXPECT_FALSE(yellow(after.at(605, 378)));
}

// Slot 1 loaded, the menu's "QUITTER" answered "Non", the program closed and
// "Oui": the refused quit's entry stays in the hall (campaign score 1234 and
// the saved counts' 285), alone, shown at the next start.
TEST_F(MenusRun, ARefusedQuitKeepsItsHallEntry) {
  ASSERT_TRUE(generate_game_folder(game.path()));
  ASSERT_EQ(run({}, "click " + load_point + "\nclick " + slot1_point + "\nwait 500\n" + menu_road + "click " +
                        menu_quit_point + "\nwait 300\nanswer no\nwait 300\nclose\nanswer yes\n"),
            0);
  const std::vector<std::uint8_t> boxes = scratch.read("boxes.txt");
  const std::string log(boxes.begin(), boxes.end());
  const std::size_t no = log.find("\tno\n"), yes = log.find("\tyes\n");
  EXPECT_EQ(log.rfind("QUITTER\t", 0), 0u) << log;
  EXPECT_NE(no, std::string::npos) << log;
  EXPECT_GT(yes, no) << log;
  const std::vector<std::uint8_t> hall = game.read("fame/hall.fam");
  ASSERT_EQ(hall.size(), 340u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(hall.data())), "Ashford");
  EXPECT_EQ(hall[20], 0);
  EXPECT_EQ(hall[22] | hall[23] << 8, 1519);
  EXPECT_EQ(hall[34], 0);  // no second entry
  ASSERT_EQ(run({}, "click " + hall_point + "\nwait 500\n" + shot("hall.png")), 0);
  expect_first_hall_row("hall.png");
}

// "Impression" on the briefing of a level given on the command line: one
// page kept (no spooler in headless runs), 800 x 600, the briefing without
// its buttons; the buttons back on the screen after.
TEST_F(MenusRun, TheBriefingsPrintKeepsAPageWithoutItsButtons) {
  ASSERT_TRUE(generate_game_folder(game.path()));
  ASSERT_EQ(run({"1", "0"},
                "answer ok\n"
                "click 253 208\n"  // the first British hero
                "click 850 640\n"  // "CHOISIR"
                "answer yes\n"
                "click 820 650\n"  // the sheet's "CHOISIR": the briefing
                "wait 1000\n" +
                    shot("briefing.png") +
                    "click 404 648\n"  // "Impression"
                    "wait 300\n" +
                    shot("after.png")),
            0);
  std::vector<std::filesystem::path> pages;
  for (const auto& e : std::filesystem::directory_iterator(scratch / "prints")) pages.push_back(e.path());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].filename().string().rfind("impression-", 0), 0u) << pages[0];
  Png page;
  ASSERT_TRUE(read_png(pages[0].string(), &page));
  EXPECT_EQ(page.w, 800);
  EXPECT_EQ(page.h, 600);
  const Png before = picture("briefing.png"), after = picture("after.png");
  // "Impression", "Enregistrer Partie", "OBJECTIFS" and OK (near their left
  // ends, clear of their words): on the screen before and after, not on the
  // page.
  for (int x : {362, 468, 670, 808}) {
    EXPECT_TRUE(button_face(before.at(x, 648))) << x;
    EXPECT_TRUE(button_face(after.at(x, 648))) << x;
    EXPECT_FALSE(button_face(page.at(x - view_x, 648 - view_y))) << x;
  }
  // The briefing's parchment and its text on the page.
  const std::uint8_t* parchment = page.at(580, 300);
  EXPECT_TRUE(parchment[0] > parchment[1] && parchment[1] > parchment[2]);
  int ink = 0;
  for (int y = 70; y < 110; ++y)
    for (int x = 378; x < 660; ++x) ink += page.at(x, y)[2] > page.at(x, y)[0] ? 1 : 0;
  EXPECT_GT(ink, 100);
}

}  // namespace
