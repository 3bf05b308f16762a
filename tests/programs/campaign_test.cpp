// The campaign's panels and the shop played by each program on the headless
// desktop, as a player would: the developer's mission choice given up, then
// level 1 as a single mission with a new name for the leader, a volunteer
// in the place of another, a purchase, a sale and the next character in the shop, play, and
// the quit question. Then the fort's barracks: a saved visit loaded, the
// hero through the barracks door, two soldiers hired.
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/shop_trade.h"
#include "png_picture.h"
#include "startup_fixture.h"
#include "tools/gen.h"
#include "world/unit_codec.h"
#include "world/unit_dump.h"
#include "world/unit_record.h"

namespace {

constexpr int telescope = 15, water = 4;

unit_record decoded(const std::vector<std::uint8_t>& bytes, std::size_t offset = 0) {
  unit_record u{};
  if (bytes.size() >= offset + unit_record_size) decode_unit(bytes.data() + offset, u);
  return u;
}

std::string name_of(const unit_record& u) { return std::string(u.name, strnlen(u.name, sizeof u.name)); }

struct box_line {
  std::string caption, text, answer;
};

std::vector<box_line> box_lines(const std::string& path) {
  std::vector<box_line> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    box_line b;
    std::istringstream fields(line);
    std::getline(fields, b.caption, '\t');
    std::getline(fields, b.text, '\t');
    std::getline(fields, b.answer, '\t');
    out.push_back(b);
  }
  return out;
}

// Pixels of the rectangle that differ from its top-left one.
int marked_pixels(const Png& p, int x0, int y0, int x1, int y1) {
  const std::uint8_t* first = p.at(x0, y0);
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += std::memcmp(p.at(x, y), first, 3) != 0 ? 1 : 0;
  return n;
}

class CampaignRun : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(generate_game_folder(game.path()));
    std::ofstream(game / "debug.dat") << "1";
  }
  std::string shot(const char* name) { return "shot " + (scratch / name) + "\n"; }
  std::vector<std::string> env() const {
    return {
        "KSN_BACKEND=headless", "KSN_SCRIPT=" + (scratch / "script.txt"), "KSN_REGISTRY=" + (scratch / "registry.txt"),
        "KSN_AUDIO=none",       "KSN_BOX_LOG=" + (scratch / "boxes.txt"), "KSN_UNIT_DUMP=" + (scratch / "units.bin")};
  }
  TempFolder game, scratch;
};

// Desktop points of the default 1024 x 768 headless desktop (the 800 x 600
// view's client at (112, 84)).
TEST_P(CampaignRun, MissionChoiceNameShopAndQuit) {
  const unit_record leader_before = decoded(game.read("man_data/man0.dat"));
  std::ostringstream script;
  script << "wait 2000\n"
            "keydown SHIFT\nkey 1\nkeyup SHIFT\nkey S\n"  // the mission choice armed
            "click 762 664\nwait 500\n"                   // "JOUER LES BRITANNIQUES"
            "click 515 455\nwait 500\n"                   // "MISSION"
         << shot("missions.png")
         << "click 420 295\nwait 300\n"  // a row
            "click 508 527\nwait 500\n"  // "ANNULER": the title answers again
            "click 762 664\nwait 500\n"
            "click 515 455\nwait 500\n"
            "click 598 527\nwait 1500\n"  // OK: level 1 as a single mission
            "click 252 208\n"             // the first hero
            "click 850 640\nwait 500\n"   // "CHOISIR" below the grid: his sheet
            "click 849 648\nwait 500\n"   // the sheet's "CHOISIR": the question
            "click 490 476\nwait 500\n"   // "CHANGER_NOM"
            "click 514 378\n"             // the name field
            "type Jacques\n"
            "click 617 406\nwait 500\n"  // the name panel's OK
         << shot("question.png")
         << "click 669 476\nwait 1000\n"  // "OUI"
            "click 870 652\nwait 3000\n"  // the briefing's OK
            "click 687 472\nwait 300\n"   // the level's fourth man
            "click 407 662\nwait 500\n"   // "RETIRER DU GROUPE": room for one more
            "click 237 197\nwait 300\n"   // a volunteer
            "click 610 662\nwait 1000\n"  // "DETAILS SUPPLEMENTAIRES": his sheet
            "click 711 648\nwait 1000\n"  // "AJOUTER AU GROUPE"
            "click 869 662\nwait 1000\n"  // the party's OK: the shop and its help
            "answer ok\nwait 1000\n"
         << shot("shop.png")
         << "click 845 296\nwait 500\nanswer yes\nwait 500\n"  // "Eau", bought
            "click 466 585\nwait 500\nanswer yes\nwait 500\n"  // bag slot 0, sold
            "click 252 568\nwait 500\n"                        // the next character
         << shot("next.png")
         << "click 868 662\nwait 3000\n"  // "Quitter": play
            "close\nanswer yes\n";
  std::ofstream(scratch / "script.txt") << script.str();
  ASSERT_EQ(run_program(test_bin() + "/" + GetParam(), {}, env(), game.path()), 0);

  const std::vector<box_line> boxes = box_lines(scratch / "boxes.txt");
  std::vector<std::string> captions;
  for (const box_line& b : boxes) captions.push_back(b.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Choisir", "Choisir", "Choisir Personnage", "Magasin", "Fournisseur",
                                                "Fournisseur", "QUITTER"}));
  ASSERT_EQ(boxes.size(), 7u);
  EXPECT_NE(boxes[2].text.find("Jacques"), std::string::npos);
  EXPECT_EQ(boxes[4].answer, "yes");
  EXPECT_EQ(boxes[5].answer, "yes");
  EXPECT_EQ(game.read("exit.dat"), (std::vector<std::uint8_t>{2}));

  // The leader's file and his record in play: the new name, the telescope
  // sold from slot 0, the water bought into slot 1, the purse that paid
  // and was paid.
  const int gold = leader_before.gold - item_buy_price(water) + item_sell_price(telescope);
  ASSERT_EQ(leader_before.inventory[0], telescope);
  const std::vector<std::uint8_t> dump = scratch.read("units.bin");
  ASSERT_EQ(dump.size(), std::size_t(unit_dump_bytes));
  for (const unit_record& u : {decoded(game.read("man_data/man0.dat")), decoded(dump)}) {
    EXPECT_EQ(name_of(u), "Jacques");
    EXPECT_EQ(u.inventory[0], 0);
    EXPECT_EQ(u.inventory[1], water);
    EXPECT_EQ(u.gold, gold);
  }
  int volunteers = 0;
  for (int s = 0; s < 8; ++s) {
    const unit_record u = decoded(dump, std::size_t(s) * unit_record_size);
    volunteers += u.status == 0 && name_of(u) == "Pryce" ? 1 : 0;
  }
  EXPECT_EQ(volunteers, 1);

  // The mission choice listed the British missions: the list's rows hold
  // text. The question showed the new name at once, where the old one
  // stood. The water's picture left the shop with the purchase.
  Png missions, question, shop, next;
  ASSERT_TRUE(read_png(scratch / "missions.png", &missions));
  ASSERT_TRUE(read_png(scratch / "question.png", &question));
  ASSERT_TRUE(read_png(scratch / "shop.png", &shop));
  ASSERT_TRUE(read_png(scratch / "next.png", &next));
  for (int row = 0; row < 10; ++row)
    EXPECT_GT(marked_pixels(missions, 396, 258 + 16 * row, 470, 270 + 16 * row), 0) << row;
  EXPECT_GT(marked_pixels(question, 470, 322, 540, 338), 0);
  const int eau_x = 112 + 716, eau_y = 84 + 198;
  EXPECT_EQ(std::memcmp(shop.at(eau_x, eau_y), next.at(eau_x, eau_y), 3) == 0, false);
  // Its buttons stand after the next character was drawn: "Quitter".
  EXPECT_GT(marked_pixels(next, 850, 656, 895, 668), 0);
}

// The desktop point in the middle of map cell (col, row) on the game screen
// of a loaded save, whose view shows its saved top-left cell at (4, 4).
std::string at(int col, int row) {
  return std::to_string(4 + (col - gen::fort_save_scroll_x) * 25 + 12) + " " +
         std::to_string(4 + (row - gen::fort_save_scroll_y) * 25 + 12);
}

// Level 2's visit to the fort, loaded by the developer's file dialog: the
// hero walks onto the barracks door, takes two soldiers of the first kind
// (2 gold each) out of his 12 and comes back out; the soldiers walk from
// the fort's top edge. The developer mode 2 also checks every roster file
// written on the way: it complains of none.
TEST_P(CampaignRun, TheBarracksHireTwoSoldiers) {
  std::ofstream(game / "debug.dat") << "2";
  std::ostringstream script;
  script << "wait 2000\nfile " << (game / (std::string("saves/") + gen::fort_save_file))
         << "\nclick 525 463\nwait 2000\n"  // "CHARGER PARTIE", the file
         << "click " << at(gen::fort_save_hero_x, gen::fort_save_hero_y) << "\nwait 300\n"
         << "click " << at(gen::fort_barracks_door_x, gen::fort_barracks_door_y) << "\nwait 3000\n"
         << "click 292 177\nwait 700\n"  // "+" of the first kind, twice (not a double click)
            "click 292 177\nwait 700\n"
            "click 869 662\nwait 3000\n"  // OK
            "quit\n";
  std::ofstream(scratch / "script.txt") << script.str();
  ASSERT_EQ(run_program(test_bin() + "/" + GetParam(), {}, env(), game.path()), 0);

  EXPECT_TRUE(box_lines(scratch / "boxes.txt").empty());
  const std::vector<std::uint8_t> dump = scratch.read("units.bin");
  ASSERT_EQ(dump.size(), std::size_t(unit_dump_bytes));
  // The hero came out on the barracks door's first cell with what the two
  // soldiers (2 gold each) left of his 12, in play and in his roster file.
  const unit_record hero = decoded(dump);
  EXPECT_EQ(hero.cell, 133 * 200 + 97);
  EXPECT_EQ(hero.gold, 8);
  EXPECT_EQ(decoded(game.read("man_data/man0.dat")).gold, 8);
  // Exactly two allies under the recruits' order, British soldiers of the
  // first kind (class 5, whose roster kind is 49), on their way.
  int recruits = 0;
  for (int s = 0; s < 100; ++s) {
    const unit_record u = decoded(dump, std::size_t(s) * unit_record_size);
    if (u.status != 0 || u.side != 3 || u.order_code != 17) continue;
    ++recruits;
    SCOPED_TRACE(s);
    EXPECT_EQ(u.roster_id, 49);
    EXPECT_EQ(u.moving, 1);
  }
  EXPECT_EQ(recruits, 2);
}

INSTANTIATE_TEST_SUITE_P(Programs, CampaignRun, ::testing::Values("ksn16", "ksn"));

}  // namespace
