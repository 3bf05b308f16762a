// Three programs on loopback meet and play as players do: the host's
// "MULTIJOUEUR" and "Maître", each joiner's "Esclave" and its session list,
// the master's lobby listing both, the set-up screen (the host's map and
// options, a character each, a new name), "JOUER" on every machine, the
// start file, play, and a line typed into JOUEUR1's chat window reaching
// every chat. Every step that needs another program's doing awaits a state
// it can see.
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "resources/string_table.h"
#include "session_programs.h"

namespace nettest {
namespace {

int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Where the players click: the front-end screens show their 800 x 600 view
// at (112, 84) of the desktop. On the set-up screen: the map list's tenth
// row (the generated map, level 10); the header of the objects' and the
// animals' choices and, once open, their third row ("Moyen"); the first
// group place of slot 0, 1 and 2; slot 2's name field; "JOUER" (the shop's
// leave button stands in the same place: two points of it, so that the
// second click is no double click).
const std::string map_row_10 = "click 277 581\n";
const std::string objects_moyen = "click 590 464\nclick 624 514\n";
const std::string animals_moyen = "click 590 491\nclick 624 541\n";
const std::string place_of_slot[3] = {"click 236 170\n", "click 236 236\n", "click 236 302\n"};
const std::string name_of_slot_2 = "click 161 301\n";
const std::string setup_play = "click 880 662\n", shop_play = "click 830 662\n";
// The leader choice: the first and the second hero of the player's side,
// "CHOISIR" below the grid, then the sheet's "CHOISIR".
const std::string first_hero = "click 253 208\n", second_hero = "click 357 208\n";
const std::string grid_choose = "click 850 640\n", sheet_choose = "click 850 650\n";

// The master's developer level choice, left of "OK" on the setup screen.
const std::string custom_level_button = "click 673 662\n";
// The name of the map the set-up starts on (the list's first), as the
// level names give it.
const std::string first_map_name = res::find_string(20748);

// The master (developer mode 2) up to its choice of $S/custom.lev once it
// has its character, and its program; the slave up to its "JOUER".
const std::string master_to_custom_level = "net host\nnet await machines 2 60\nbutton 1001\nnet await screen 14 60\n" +
                                           place_of_slot[0] + first_hero + grid_choose + sheet_choose +
                                           "net await screen 14 60\nfile $S/custom.lev\n" + custom_level_button;
const ProgramOptions custom_level_master = {"ksn16", {"--debug", "2", "--net-map", "duel", "7"}, 120};
const std::string slave_to_setup_play = "net join\nanswer ok\nnet await screen 14 60\n" + place_of_slot[1] +
                                        second_hero + grid_choose + "net await type 167 60\n" + sheet_choose +
                                        "net await screen 14 60\nnet await type 147 60\n";

bool has_file_ending(const std::string& folder, const std::string& end) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) return true;
  }
  return false;
}

TEST(LobbyRun, ThreeProgramsMeetSetUpAndPlayTheSkirmish) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  // The host chooses the map and the options, its character, and plays
  // once JOUEUR2's new name has come; the shop's "JOUER" lets the others
  // leave theirs.
  Program host("HOTE",
               "net host\n"
               "net await machines 3 60\n"
               "button 1001\n"
               "net await screen 14 60\n" +
                   map_row_10 + objects_moyen + animals_moyen + place_of_slot[0] + first_hero + grid_choose +
                   sheet_choose +
                   "net await screen 14 60\n"
                   "net await type 153 60\n" +
                   setup_play + shop_play +
                   "net await play 60\n"
                   "net await chat 1 60\n"
                   "net await screen 20 60\n"  // JOUEUR2 left: back to the connection screen
                   "quit\n",
               port);
  ASSERT_TRUE(host.wait_for("machines=1")) << host.log();
  // A slave's character is the master's to grant (167).
  Program j1("JOUEUR1",
             "net join\n"
             "answer ok\n"
             "net await screen 14 60\n" +
                 place_of_slot[1] + second_hero + grid_choose + "net await type 167 60\n" + sheet_choose +
                 "net await screen 14 60\n"
                 "net await type 153 60\n"
                 "net await type 147 60\n" +
                 setup_play + "net await type 148 60\n" + shop_play +
                 "net await play 60\n"
                 "button 1002\n"
                 "type bonjour\n"
                 "button 1\n"
                 "net await chat 1 60\n"
                 "net await screen 20 60\n"  // the host went
                 "quit\n",
             port);
  ASSERT_TRUE(host.wait_for("machines=2")) << host.log();
  Program j2("JOUEUR2",
             "net join\n"
             "answer ok\n"
             "net await screen 14 60\n" +
                 place_of_slot[2] + first_hero + grid_choose + "net await type 167 60\n" + sheet_choose +
                 "net await screen 14 60\n" + name_of_slot_2 +
                 "type MARIE\n"
                 "key RETURN\n"
                 "net await type 147 60\n" +
                 setup_play + "net await type 148 60\n" + shop_play +
                 "net await play 60\n"
                 "net await chat 1 60\n"
                 "quit\n",
             port);
  EXPECT_EQ(j2.finish(), 0) << j2.log();
  EXPECT_EQ(j1.finish(), 0) << j1.log();
  EXPECT_EQ(host.finish(), 0) << host.log();

  // The host's lobby listed both joiners and started the game.
  const std::string host_boxes = host.file("boxes.txt");
  EXPECT_NE(host_boxes.find(
                "En attente des autres joueurs...\tHOTE\\nJoueurs Pr\xE9sents\\nJOUEUR1 comme Britannique 2\\n"
                "JOUEUR2 comme Fran\xE7"
                "ais 1\\n"),
            std::string::npos)
      << host_boxes;
  EXPECT_NE(host_boxes.find("\t1\n"), std::string::npos) << host_boxes;
  // Each joiner chose the host's session, then waited in its own lobby
  // until the game began.
  for (const Program* p : {&j1, &j2}) {
    const std::string boxes = p->file("boxes.txt");
    EXPECT_NE(boxes.find("Recherche machine ma\xEEtre...\tKestrane - HOTE\t1\n"), std::string::npos)
        << p->name() << boxes;
    EXPECT_NE(boxes.find("Kestrane\tHOTE\\n"), std::string::npos) << p->name() << boxes;
  }
  // Every machine plays the same generated level, JOUEUR2 under its new
  // name, and took JOUEUR1's line once.
  const std::vector<std::string> levels = host.lines("level ");
  ASSERT_EQ(levels.size(), 1u) << host.log();
  EXPECT_TRUE(has_line(levels, "^level 10 [0-9A-F]{8}$")) << levels[0];
  for (const Program* p : {&host, &j1, &j2}) {
    EXPECT_EQ(p->lines("level "), levels) << p->name();
    EXPECT_NE(p->log().find("name=MARIE"), std::string::npos) << p->name();
    EXPECT_EQ(count_of(p->log(), "chat JOUEUR1: bonjour\n"), 1) << p->name();
    EXPECT_FALSE(has_file_ending(p->game().path(), ".part")) << p->name();
  }
  // The start file the host generated reached each joiner whole.
  const std::vector<std::uint8_t> start = host.game().read("start.net");
  ASSERT_FALSE(start.empty());
  for (const Program* p : {&j1, &j2}) EXPECT_EQ(p->game().read("startusq.net"), start) << p->name();
}

// The master (developer mode 2) chooses a custom level through its
// developer dialog once it has its character: the level, the duel map
// written as its folder's level 7, goes to the slave, the slave's "JOUER" comes, and
// both play that level: the same units, on the duel map's 30 x 20 cells.
TEST(LobbyRun, TheMastersCustomLevelIsPlayedOnEveryMachine) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  Program host("HOTE",
               master_to_custom_level + "net await screen 15 60\n" + shop_play +
                   "net await play 60\nwait 500\ndump $S/units.txt\nnet send 500 253 x\nnet await type 501 60\nquit\n",
               port, custom_level_master);
  // The level the master's dialog is given: a file of its own, its path whole.
  std::filesystem::copy_file(host.game() / "leveldat/level7.lev", host.path("custom.lev"));
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program j1("JOUEUR1",
             slave_to_setup_play + setup_play + "net await type 148 60\n" + shop_play +
                 "net await play 60\nnet await type 500 60\n"
                 "dump $S/units.txt\nnet send 501 252 x\nwait 500\nquit\n",
             port, {"ksn16", {}, 120});
  EXPECT_EQ(j1.finish(), 0) << j1.log();
  EXPECT_EQ(host.finish(), 0) << host.log();
  // The level came as file 5 and both machines started it alike.
  const std::vector<std::string> levels = host.lines("level ");
  ASSERT_EQ(levels.size(), 1u) << host.log();
  EXPECT_EQ(j1.lines("level "), levels);
  const std::string units = host.file("units.txt");
  ASSERT_FALSE(units.empty());
  EXPECT_EQ(j1.file("units.txt"), units);
  // Every unit stands on the duel map: its cell below 30 x 20.
  std::istringstream rows(units);
  int n = 0;
  for (std::string row; std::getline(rows, row); ++n) {
    int slot = 0, x = 0, y = 0;
    long cell = 0;
    ASSERT_EQ(std::sscanf(row.c_str(), "%d %d %d %ld", &slot, &x, &y, &cell), 4) << row;
    EXPECT_LT(cell, 30 * 20) << row;
  }
  EXPECT_GE(n, 2);
}

// A slave that could not store the master's level (its net log says
// failed_line): it named the level and said why, it left without playing,
// and the master was told a slave left.
void expect_left_without(const Program& host, const Program& j1, const std::string& level,
                         const std::string& failed_line) {
  const std::string told = j1.file("boxes.txt");
  EXPECT_NE(told.find("\tLe niveau " + level +
                      " du ma\xEEtre n'a pas pu \xEAtre charg\xE9. Le fichier n'a pas pu \xEAtre enregistr\xE9 sur "
                      "cette machine."),
            std::string::npos)
      << told;
  EXPECT_NE(told.find("Cette machine quitte la partie.\t"), std::string::npos) << told;
  EXPECT_EQ(j1.lines(failed_line).size(), 1u) << j1.log();
  EXPECT_NE(host.file("boxes.txt").find("Un esclave a quitt\xE9 la partie."), std::string::npos)
      << host.file("boxes.txt");
  EXPECT_TRUE(j1.lines("level ").empty()) << j1.log();
}

// A slave that cannot store the level the master sends (the partial file's
// name taken by a folder) plays no map of its own: at "JOUER" it names the
// level and says why, and leaves the game; the master is told a slave left,
// and both are back on the connection screen without having played.
TEST(LobbyRun, ASlaveThatCannotStoreTheMastersLevelLeavesAndTheMasterIsTold) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  Program host("HOTE", master_to_custom_level + "answer ok\nnet await screen 20 60\nquit\n", port,
               custom_level_master);
  std::filesystem::copy_file(host.game() / "leveldat/level7.lev", host.path("custom.lev"));
  ASSERT_TRUE(host.wait_for("machines=1"));
  Program j1("JOUEUR1", slave_to_setup_play + "answer ok\n" + setup_play + "net await screen 20 60\nquit\n", port,
             {"ksn16", {}, 120});
  std::filesystem::create_directory(j1.game() / "TmpFl0.Net.part");
  EXPECT_EQ(j1.finish(), 0) << j1.log();
  EXPECT_EQ(host.finish(), 0) << host.log();
  expect_left_without(host, j1, "custom.lev", "file 5 from 0 custom.lev failed");
  EXPECT_TRUE(host.lines("level ").empty()) << host.log();
}

// A slave that cannot store the start file of the skirmish (the partial
// file's name taken by a folder) does not play its own planes: when the
// master starts the game it leaves, and names the map and says why. Its
// player holds the box until the master has answered its leave: the
// master, in its stopped world, is told a slave left while the box is up,
// its wait for the others closed, and both are back on the connection
// screen.
TEST(LobbyRun, ASlaveThatCannotStoreTheStartFileLeavesBeforeItsBoxIsAnswered) {
  plat::headless_reset();
  const std::uint16_t port = free_port();
  ASSERT_NE(port, 0);
  Program host("HOTE",
               "net host\nnet await machines 2 60\nbutton 1001\nnet await screen 14 60\n" + place_of_slot[0] +
                   first_hero + grid_choose + sheet_choose + "net await screen 14 60\n" + setup_play + shop_play +
                   "net await type 18 60\nanswer ok\nnet await screen 20 60\nquit\n",
               port);
  ASSERT_TRUE(host.wait_for("machines=1"));
  // The box stays until the master's word that this machine leaves (19).
  Program j1("JOUEUR1",
             slave_to_setup_play + setup_play + "net await type 148 60\n" + shop_play +
                 "net await type 102 60\nnet await type 19 60\nanswer ok\nnet await screen 20 60\nquit\n",
             port);
  std::filesystem::create_directory(j1.game() / "TmpFl0.Net.part");
  EXPECT_EQ(j1.finish(), 0) << j1.log();
  EXPECT_EQ(host.finish(), 0) << host.log();
  expect_left_without(host, j1, first_map_name, "file 130 from 0 startsq.net failed");
  const std::string host_boxes = host.file("boxes.txt");
  const std::size_t waited = host_boxes.find("Attendez, d'autres joueurs sont encore dans le magasin.");
  EXPECT_LT(waited, host_boxes.find("Un esclave a quitt\xE9 la partie.")) << host_boxes;
}

}  // namespace
}  // namespace nettest
