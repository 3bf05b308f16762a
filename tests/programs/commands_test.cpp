// The program played as a player would, on the headless desktop: help on the
// character sheet, the selection keys, the pointer's hint over an enemy and
// open ground, a pause that stops a walk, the orders menu taking up a trap,
// and a level (a fixture of its own) that is lost at the first contact.
#include <cstring>
#include <fstream>
#include <sstream>

#include "front_end_road.h"
#include "gfx/text.h"
#include "level_one_view.h"
#include "platform/files.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "tools/levels/map_builder.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/unit_table.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

struct dumped_unit {
  std::uint8_t status, selected, moving;
  std::int32_t x, y;
};

dumped_unit unit_of(const std::vector<std::uint8_t>& dump, int slot) {
  dumped_unit u{};
  if (dump.size() < std::size_t(slot + 1) * 796) return u;
  const std::uint8_t* r = dump.data() + std::size_t(slot) * 796;
  u.status = r[offsetof(unit_record, status)];
  u.selected = r[offsetof(unit_record, selected)];
  u.moving = r[offsetof(unit_record, moving)];
  std::memcpy(&u.x, r + offsetof(unit_record, x), 4);
  std::memcpy(&u.y, r + offsetof(unit_record, y), 4);
  return u;
}

class Played : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(generate_game_folder(game.path())); }
  // A level under a script whose road into play the caller writes; the
  // units as the run left them.
  std::vector<std::uint8_t> play(const std::string& level, const std::string& script) {
    std::ofstream(scratch / "script.txt") << "answer ok\n" << script << "quit\n";
    const std::vector<std::string> env = headless_run_env(scratch);
    EXPECT_EQ(run_program(test_bin() + "/ksn16", {level, "0"}, env, game.path()), 0);
    return scratch.read("units.bin");
  }
  std::string boxes() {
    const std::vector<std::uint8_t> b = scratch.read("boxes.txt");
    return std::string(b.begin(), b.end());
  }
  // The desktop point in the middle of map cell (col, row) in play.
  static std::string at(int col, int row) {
    return std::to_string((col - 1) * 25 + 16) + " " + std::to_string((row - 1) * 25 + 16);
  }
  std::string shot(const char* name, bool cursor = false) {
    return "shot " + (scratch / name) + (cursor ? " cursor" : "") + "\n";
  }
  TempFolder game, scratch;
};

// The leader's sheet on the road into play: the pointer on "Sant\xE9", a
// right click and its help; "Oui", the briefing's and the party's OK, and
// the shop left by "Quitter" (its help answered first on level 1).
std::string sheet_and_road(const std::string& shot_line, int level = 1) {
  return "click 253 208\nclick 850 640\nwait 300\nmove 378 151\nmove 379 152\nwait 100\n" + shot_line +
         "click 378 151 right\nwait 300\nanswer ok\nwait 300\nanswer yes\nclick 820 650\nclick 870 652\n"
         "click 869 662\n" +
         std::string(level == 1 ? "answer ok\n" : "") + "wait 1000\nclick 868 662\nmove 512 384\nwait 500\n";
}

// The sheet's help word, the selection keys, the pointer over an enemy and
// over open ground, and a pause that holds a walk: member 1 sent four rows
// down is still on its way after three seconds of pause, where a run
// without the pause has it arrived.
TEST_F(Played, HelpKeysPointerAndPause) {
  const std::string road = sheet_and_road(shot("sante.png", true));
  const auto party = play("1", road + "key 0\nwait 200\n");
  for (int s = 0; s < 4; ++s) EXPECT_EQ(unit_of(party, s).selected, 1) << s;
  EXPECT_NE(boxes().find("Aide\tSant\xE9 :"), std::string::npos) << boxes();  // help1.txt

  const std::string member = road + "key 0\nkey 2\nwait 200\n";
  const auto one = play("1", member);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(unit_of(one, s).selected, s == 1 ? 1 : 0) << s;

  const std::string looks = "move 491 141\nmove 492 142\nwait 100\n" + shot("enemy.png", true) +
                            "move 400 300\nmove 401 301\nwait 100\n" + shot("ground.png", true);
  const std::string sent = member + looks + "click " + at(9, 25) + "\nwait 200\n";
  const auto walked = play("1", sent + "wait 3000\n");
  const auto paused = play("1", sent + "key SPACE\nwait 3000\n" + shot("paused.png"));
  EXPECT_EQ(unit_of(walked, 1).y, 25 * 25);
  EXPECT_LT(unit_of(paused, 1).y, 23 * 25);
  EXPECT_GT(unit_of(paused, 1).y, 21 * 25 - 1);
  // The shots: the help cursor on the sheet; the move cursor at each
  // pointer, over the view of the level; the paused view all grey.
  Png sante, enemy, ground, greyed;
  ASSERT_TRUE(read_png(scratch / "sante.png", &sante));
  ASSERT_TRUE(read_png(scratch / "enemy.png", &enemy));
  ASSERT_TRUE(read_png(scratch / "ground.png", &ground));
  ASSERT_TRUE(read_png(scratch / "paused.png", &greyed));
  const auto white = rgb_is(0xFFFFFF);
  EXPECT_GE(count_pixels(sante, 370, 143, 24, 24, white), 40);
  EXPECT_GE(count_pixels(enemy, 480, 130, 25, 25, white), 150);
  EXPECT_EQ(count_pixels(enemy, 389, 289, 25, 25, white), 0);
  EXPECT_GE(count_pixels(ground, 389, 289, 25, 25, white), 150);
  EXPECT_EQ(count_pixels(ground, 480, 130, 25, 25, white), 0);
  EXPECT_TRUE(shows_level_one(ground));
  const int view_w = 824, view_h = 699;
  EXPECT_EQ(count_pixels(greyed, 4, 4, view_w, view_h, grey_level), view_w * view_h);
  EXPECT_GT(count_pixels(ground, 4, 4, view_w, view_h, grass_green), 50000);
}

// "Retirer" in the orders menu takes up the rope trap west of member 0: he
// then walks over its cell; left there, the snare holds him.
TEST_F(Played, TheOrdersMenuTakesUpTheTrap) {
  const std::string road = sheet_and_road("");
  const std::string selected = road + "click " + at(8, 21) + "\nwait 300\n";
  const std::string menu = "click 848 129\nwait 300\n" + shot("menu.png") + "click 780 387\nwait 300\n";
  const std::string walk = "click " + at(5, 21) + "\nwait 4000\n";
  const auto removed = play("1", selected + menu + walk);
  const auto kept = play("1", selected + walk);
  EXPECT_EQ(unit_of(removed, 0).x, 5 * 25);
  EXPECT_EQ(unit_of(removed, 0).status, 0);
  EXPECT_EQ(unit_of(kept, 0).x, 7 * 25);
  EXPECT_NE(unit_of(kept, 0).status, 0);
  // The menu stood at the top right of the view, its rows on light grey.
  Png shown;
  ASSERT_TRUE(read_png(scratch / "menu.png", &shown));
  EXPECT_GE(count_pixels(shown, 735, 135, 90, 265, rgb_is(0xC6C6C6)), 15000);
}

// Level 15 as no campaign map has it: the party at its exit, an enemy upon
// member 0, nobody to take prisoner and one enemy counted beaten already.
void write_contact_at_exit_level(const std::string& game) {
  gen::build_map(40, 30);
  level_number = 15;
  set_local_side(0);
  terrain_variant = 0;
  const int rosters[4] = {0, 2, 3, 4};
  gen::place_party(40, 10, 20, rosters, 4);
  party_count = 4;
  first_npc_slot = 8;
  people_count = unit_count = 57;
  level_counter_2 = 4;
  init_character(56, 0, 1);
  place_unit(56, 8, 24, 8);
  unit_record& e = unit_table[56];
  e.side = 1;
  e.target_unit = 0;
  e.action = 3;
  e.needs_update = 1;
  level_counter_4 = level_counter_6 = 1;
  level_counter_3 = 0;
  ASSERT_TRUE(gen::write_level_files(game, "level15", "level15"));
}

// The first contact at the exit ends level 15 as lost, with the capture's
// report.
TEST_F(Played, ACaptureEndsLevelFifteen) {
  write_contact_at_exit_level(game.path());
  play("15", sheet_and_road("", 15) + "wait 3000\nanswer ok\nwait 500\n");
  const std::string log = boxes();
  EXPECT_NE(log.find("Rat\xE9\t"), std::string::npos) << log;
  ASSERT_TRUE(plat::set_current_folder(game.path()));
  EXPECT_NE(log.find("Rat\xE9\t" + text_file_words(".\\textfren\\capture.txt")), std::string::npos) << log;
}

}  // namespace
