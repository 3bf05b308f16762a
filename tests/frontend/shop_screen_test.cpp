// The shop screen as a player meets it: what it offers, the box naming what
// lies under the pointer, buying and selling with clicks, the next and
// previous characters, the portrait's right click and the way out.
#include <cstdlib>
#include <fstream>

#include "app/control_state.h"
#include "app/control_table.h"
#include "frontend/shop_screen.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "net/start_handshake.h"
#include "shop_fixture.h"
#include "world/items.h"
#include "world/roster.h"

namespace {

bool area(int user_id) { return find_control(100, user_id) != 0; }

// On level 1 the help is written (subtitles are on); item areas exist for
// the kinds sold and in stock only, bag areas for the eight slots.
TEST_F(Shop, OpensWithItsHelpAndOffersWhatIsInStock) {
  EXPECT_EQ(help_kind, 13);
  EXPECT_EQ(called("start_talking_head"), 1);
  EXPECT_EQ(shop_character, 0);
  struct {
    int kind;
    bool offered;
  } cases[] = {{4, true}, {15, true}, {61, true}, {1, false}, {41, false}, {22, false}, {5, false}, {42, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(area(10 + c.kind), c.offered);
    EXPECT_EQ(layout_field(c.kind, 0), c.offered ? c.kind : 0);
  }
  for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(area(150 + slot));
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_TRUE(shown(5));
  EXPECT_TRUE(shown(500));
  if (const char* shot = std::getenv("CAMPAIGN_SHOT")) {
    plat::Point p{0, 0};
    click(layout_field(15, 4) + 5, layout_field(15, 6) + 5);
    plat::headless_script_line("move " + std::to_string(view_left + layout_field(27, 4) + 5) + " " +
                               std::to_string(view_top + layout_field(27, 6) + 5));
    plat::headless_script_line(std::string("shot ") + shot);
    pump();
    (void)p;
  }
}

TEST_F(Shop, BuyingTheLastPieceHidesIt) {
  unit_record& hero = unit_table[0];
  for (auto& item : hero.inventory) item = 0;
  hero.inventory[0] = 33;
  hero.gold = 20;
  click_item(4);  // "Eau", the one piece in stock
  ASSERT_EQ(message_kind(), 11);
  answer("yes");
  pump();
  EXPECT_EQ(hero.gold, 18);
  EXPECT_EQ(hero.inventory[1], 4);
  EXPECT_EQ(shop_stock_entry[4].count, 0);
  EXPECT_EQ(layout_field(4, 2), 0);
  EXPECT_FALSE(shown(14));
  // A click where it was asks nothing more.
  click_item(4);
  EXPECT_EQ(message_kind(), -1);
}

TEST_F(Shop, SellingFromTheBag) {
  unit_record& hero = unit_table[0];
  for (auto& item : hero.inventory) item = 0;
  hero.inventory[3] = 17;  // a deer pelt: 3
  hero.gold = 10;
  click_bag(2);  // an empty slot does nothing
  EXPECT_EQ(message_kind(), -1);
  click_bag(3);
  ASSERT_EQ(message_kind(), 12);
  answer("yes");
  pump();
  EXPECT_EQ(hero.gold, 13);
  EXPECT_EQ(hero.inventory[3], 0);
  EXPECT_EQ(shop_stock_entry[17].count, 2);
}

// Next and previous wrap round the present persons of side 0, skipping the
// absent, objects and other sides.
TEST_F(Shop, NextAndPreviousWrapOverTheEligible) {
  const int last = people_count - 1;
  ASSERT_GT(last, 5);
  for (int u = 0; u < people_count; ++u) unit_table[std::size_t(u)].status = 1;
  unit_table[0].status = 0;
  unit_table[2].status = 0;
  unit_table[3].status = 0;
  unit_table[3].is_object = 1;  // not a person
  unit_table[std::size_t(last)].status = 0;
  unit_table[std::size_t(last)].side = 1;
  shop_character = 0;
  click(140, 484);  // next
  EXPECT_EQ(shop_character, 2);
  unit_table[3].is_object = 0;
  click(140, 484);
  EXPECT_EQ(shop_character, 3);
  click(140, 484);
  EXPECT_EQ(shop_character, 0);  // round to the first
  click(140, 521);               // previous, from the first: the last eligible
  EXPECT_EQ(shop_character, 3);
  click(140, 521);
  EXPECT_EQ(shop_character, 2);
}

TEST_F(Shop, ARightClickOnThePortraitOpensTheCharacterWindow) {
  calls.clear();
  right_click(layout_field(15, 4) + 5, layout_field(15, 6) + 5);  // on an item: nothing
  right_click(350, 495);                                          // on a bag slot: nothing
  EXPECT_EQ(called("open_character_window(0)"), 0);
  EXPECT_EQ(message_kind(), -1);
  right_click(80, 500);
  EXPECT_EQ(called("open_character_window(0)"), 1);
}

TEST_F(Shop, ObjectsOpensTheExchange) {
  const control_record& c = control_at(find_control(100, 500));
  calls.clear();
  click(c.x + c.w / 2, c.y + c.h / 2);
  EXPECT_EQ(called("open_item_exchange"), 1);
}

TEST_F(Shop, LeavingWritesTheRosterAndBeginsPlay) {
  unit_table[0].gold = 77;
  leave();
  EXPECT_EQ(screen_mode, GAME_SCREEN);
  // The leader's file holds what the shop left him.
  EXPECT_EQ(read_character(unit_table[0].roster_id), 1);
  EXPECT_EQ(roster_scratch.gold, 77);
}

// In a network game the leaving button is "JOUER": a slave has it only once
// the master has pressed its own (148); with the players placing their
// starts, leaving asks for the start on the whole map's panel.
TEST_F(Shop, ASlaveWaitsForTheMasterAndThePlayersPlaceTheirStarts) {
  auto click_leave = [] {
    const control_record& c = control_at(find_control(100, 5));
    click(c.x + c.w / 2, c.y + c.h / 2);
  };
  struct {
    int machine;
    std::uint8_t ready;
    bool leave_shown;
  } cases[] = {{0, 0, true}, {1, 0, false}, {2, 1, true}};
  network_mode = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    own_machine_index = c.machine;
    master_ready = c.ready;
    ASSERT_EQ(open_shop(), 1);
    EXPECT_EQ(shown(5), c.leave_shown);
    draw_shop_contents(1);
    EXPECT_EQ(shown(5), c.leave_shown);
  }
  own_machine_index = 1;
  master_ready = 0;
  ASSERT_EQ(open_shop(), 1);
  click_leave();  // hidden: nothing happens
  EXPECT_EQ(screen_mode, shop_screen);
  receive_master_ready(nullptr, 0, 0);
  EXPECT_TRUE(shown(5));
  net_whole_map_option = 1;
  calls.clear();
  click_leave();
  EXPECT_EQ(message_kind(), 10);
  EXPECT_STREQ(message_text, "Choisissez o\xf9 vous voulez commencer.");
  EXPECT_STREQ(message_title, "Position de D\xe9part");
  EXPECT_EQ(called("open_map_panel"), 1);
  EXPECT_EQ(level_number, 1);
  net_whole_map_option = 0;
  master_ready = 0;
  own_machine_index = 0;
  network_mode = 0;
}

// A bag kind past the pictures, as a saved game may hold it: frame 0 in its
// slot, no name, and the shopkeeper does not want it.
TEST_F(Shop, ASavedBagKindPastThePicturesIsNotWanted) {
  unit_record& hero = unit_table[0];
  for (auto& item : hero.inventory) item = 0;
  hero.inventory[0] = 300;
  hero.inventory[1] = -2;
  hero.gold = 50;
  draw_shop_contents(1);
  click_bag(0);
  EXPECT_EQ(message_kind(), 10);
  EXPECT_STREQ(message_text, "D\xe9sol\xe9, cet objet ne m'int\xe9resse pas.");
  EXPECT_EQ(hero.gold, 50);
  EXPECT_EQ(hero.inventory[0], 300);
  hero.inventory[0] = hero.inventory[1] = 0;
}

// What a saved game brings for the layout is never drawn as it stands: a
// garbage layout hides every ware until the next opening rebuilds it from
// the stock, whose extreme counts are offered as they are or not at all.
TEST_F(Shop, SavedLayoutsAndCountsAreRebuiltOnOpening) {
  const auto stock_before = shop_stock_entry;
  for (auto& record : shop_item_layout) record.fill(0xFF);
  shop_stock_entry[15].count = 32767;
  shop_stock_entry[16].count = -32767;
  draw_shop_contents(1);
  EXPECT_FALSE(shown(10 + 15));
  EXPECT_FALSE(shown(10 + 4));
  ASSERT_EQ(open_shop(), 1);
  EXPECT_EQ(layout_field(15, 0), 15);
  EXPECT_EQ(layout_field(15, 2), 32767);
  EXPECT_EQ(layout_field(15, 4), 637);
  EXPECT_TRUE(shown(10 + 15));
  EXPECT_FALSE(shown(10 + 16));  // a count below 1 is never offered
  shop_stock_entry = stock_before;
}

TEST_F(Shop, NoShopOnLevelsElevenAndTwelveInSinglePlay) {
  const int before = level_number;
  for (int level : {11, 12}) {
    SCOPED_TRACE(level);
    level_number = level;
    screen_mode = 10;
    EXPECT_EQ(open_shop(), 0);
    EXPECT_EQ(screen_mode, 10);
  }
  level_number = before;
}

// The kept shop_character shows only when it names a person of side 0:
// an enemy kept from an order's question shows nobody and its bag sells
// nothing.
TEST_F(Shop, AnotherSidesUnitIsNeitherShownNorTraded) {
  const int enemy = people_count - 1;
  unit_table[std::size_t(enemy)].side = 1;
  unit_table[std::size_t(enemy)].inventory[0] = 17;
  shop_character = enemy;
  draw_shop_contents(1);
  click_bag(0);
  EXPECT_EQ(message_kind(), -1);
  shop_character = 140;  // beyond the people in use
  draw_shop_contents(1);
  click_bag(0);
  EXPECT_EQ(message_kind(), -1);
}

}  // namespace

namespace {

// Item headers that do not fit leave their kinds unplaced, sanitizer-clean:
// too short, a side below 1, a picture larger than its buffer, or one that
// would leave the screen.
TEST_F(Shop, BadItemHeadersLeaveTheirKindsOut) {
  const std::string shop_dir = game_folder_->path() + "/shop/";
  auto header = [](int w, int h, std::size_t size) {
    std::string bytes(size, '\0');
    if (size >= 6) {
      bytes[2] = char(w & 0xff), bytes[3] = char((w >> 8) & 0xff);
      bytes[4] = char(h & 0xff), bytes[5] = char((h >> 8) & 0xff);
    }
    return bytes;
  };
  struct {
    int kind;
    std::string bytes;
  } cases[] = {{4, header(36, 30, 4)},
               {6, header(0, 5, 110)},
               {8, header(-3, 4, 110)},
               {13, header(200, 200, 110)},
               {37, header(60, 10, 110)}};
  for (const auto& c : cases) std::ofstream(shop_dir + std::to_string(c.kind) + ".vgd", std::ios::binary) << c.bytes;
  ASSERT_EQ(open_shop(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(layout_field(c.kind, 0), 0);
    EXPECT_FALSE(area(10 + c.kind));
    std::ofstream(shop_dir + std::to_string(c.kind) + ".vgd", std::ios::binary) << header(36, 30, 110);
  }
  EXPECT_TRUE(area(10 + 15));  // the others stay
}

}  // namespace
