// The menus played by the program on the headless desktop, as a player
// would: a campaign game loaded from its slot and lost by the key Q of
// developer mode, through the result and statistics screens into the hall
// of fame; and the briefing's "Impression", whose page is kept as a picture
// of the briefing without its buttons.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/png_picture.h"
#include "startup/startup_fixture.h"

namespace {

// Desktop points of the default 1024 x 768 headless desktop, where the
// 800 x 600 main view's client stands at (112, 84).
constexpr int view_x = 112, view_y = 84;

bool dark_blue(const std::uint8_t* c) { return c[2] > 80 && c[0] < 40 && c[1] < 40; }

class MenusRun : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args, const std::string& script) {
    std::ofstream(scratch / "script.txt") << script << "quit\n";
    const std::vector<std::string> env{"KSN_BACKEND=headless",
                                       "KSN_SCRIPT=" + (scratch / "script.txt"),
                                       "KSN_REGISTRY=" + (scratch / "registry.txt"),
                                       "KSN_AUDIO=none",
                                       "KSN_BOX_LOG=" + (scratch / "boxes.txt"),
                                       "KSN_PRINT_DIR=" + (scratch / "prints")};
    return run_program(test_bin() + "/ksn16", args, env, game.path());
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  Png picture(const char* name) {
    Png p;
    EXPECT_TRUE(read_png(scratch / name, &p)) << name;
    return p;
  }
  TempFolder game, scratch;
};

// Slot 1 holds a level 1 campaign game (campaign score 1234). Key Q loses
// it: "ECHEC" on the British defeat picture, the statistics with their
// lines and scores, and the hall of fame's new entry, shown at the next
// start.
TEST_F(MenusRun, ALostCampaignGameEntersTheHallOfFame) {
  ASSERT_EQ(run_program(test_bin() + "/tools/ksn-gen", {game.path(), "--debug", "1"}, {}), 0);
  ASSERT_EQ(run({},
                "click 525 465\n"  // "CHARGER PARTIE"
                "click 450 296\n"  // slot 1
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
  EXPECT_TRUE(dark_blue(result.at(853, 662)));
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
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(hall.data())), "Membre 0");
  EXPECT_EQ(hall[20], 0);
  EXPECT_EQ(hall[21], 1);
  const int score = hall[22] | hall[23] << 8;
  EXPECT_GE(score, 1234 + 285);

  // The next start: "TABLEAU D'HONNEUR" shows it on its first row.
  ASSERT_EQ(run({}, "click 525 505\nwait 500\n" + shot("hall.png")), 0);
  const Png shown = picture("hall.png");
  int row = 0;
  for (int y = 304; y < 318; ++y)
    for (int x = 500; x < 790; ++x) row += shown.at(x, y)[2] > shown.at(x, y)[0] ? 1 : 0;
  EXPECT_GT(row, 40);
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
    EXPECT_TRUE(dark_blue(before.at(x, 648))) << x;
    EXPECT_TRUE(dark_blue(after.at(x, 648))) << x;
    EXPECT_FALSE(dark_blue(page.at(x - view_x, 648 - view_y))) << x;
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
