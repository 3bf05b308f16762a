// The shop's trade rules: the checks before a purchase or a sale with the
// shopkeeper's answers, the trades themselves with their messages to the
// other machines, and the arguments a peer or a stale question may bring.
#include <cstring>
#include <string>

#include "gfx/text.h"
#include "frontend/shop_text.h"
#include "trade_fixture.h"
#include "world/items.h"
#include "world/roster.h"

namespace {

TEST_F(Trades, PricesOfTheTable) {
  struct {
    int kind, buy, sell;
    bool priced;
  } cases[] = {{4, 2, 1, true},   {17, 5, 3, true},  {28, 16, 10, true}, {27, 32, 12, true}, {22, 6, 5, true},
               {61, 10, 8, true}, {0, 0, 0, false},  {5, 0, 0, false},   {42, 0, 0, false},  {50, 0, 0, false},
               {62, 0, 0, false}, {-1, 0, 0, false}, {300, 0, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(item_buy_price(c.kind), c.buy);
    EXPECT_EQ(item_sell_price(c.kind), c.sell);
    EXPECT_EQ(item_has_price(c.kind), c.priced);
  }
  // A deer pelt sells for 3 in network games too.
  network_mode = 2;
  EXPECT_EQ(item_sell_price(17), 3);
}

// Each refusal leaves the purse, the bag and the stock as they were; the
// checks come in order, so a full bag is told before a short purse.
TEST_F(Trades, BuyChecksInOrder) {
  struct {
    const char* what;
    int kind, gold, shown_count;
    bool bag_full;
    int box_kind;  // -1: nothing opened
    int text;      // the notice's text, 0 none
  } cases[] = {
      {"sold out on the screen", 4, 100, 0, true, -1, 0},   {"full bag", 4, 0, 5, true, 10, 20842},
      {"short purse", 15, 14, 5, false, 10, 20847},         {"a question", 15, 15, 5, false, 11, 0},
      {"another weapon's class", 21, 100, 5, false, 11, 0}, {"no price", 5, 100, 5, false, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    close_floating_window(message_window_id, 1);
    current_message_kind = -1;
    for (auto& item : hero().inventory) item = 0;
    if (c.bag_full) fill_bag(33);
    gold() = std::uint8_t(c.gold);
    set_layout_field(c.kind, 2, c.shown_count);
    const auto bag = hero().inventory;
    request_buy_item(0, c.kind);
    EXPECT_EQ(box(), c.box_kind);
    if (c.text != 0) {
      EXPECT_STREQ(message_text, string_resource(c.text));
      EXPECT_STREQ(message_title, "Fournisseur");
    }
    EXPECT_EQ(gold(), c.gold);
    EXPECT_EQ(hero().inventory, bag);
    EXPECT_EQ(stock(c.kind), 5);
    EXPECT_EQ(shop_character, 0);
    EXPECT_EQ(shop_selected_kind, c.kind);
    set_layout_field(c.kind, 2, 5);
  }
}

TEST_F(Trades, ADeveloperOrANetworkGameBuysWhatTheScreenShowsSoldOut) {
  set_layout_field(15, 2, 0);
  developer_mode = 3;
  request_buy_item(0, 15);
  EXPECT_EQ(box(), 11);
}

// The warning about another weapon's class is written with subtitles on,
// and the question then takes the window's place.
TEST_F(Trades, TheWeaponWarningGivesWayToTheQuestion) {
  subtitles_on = 1;
  calls.clear();
  request_buy_item(0, 57);
  EXPECT_EQ(box(), 11);
  EXPECT_EQ(shop_price, 14);
}

TEST_F(Trades, TheTacticsBookletNamesTheSkillItTeaches) {
  for (auto& s : hero().skill_state) s = 0;
  request_buy_item(0, 39);
  EXPECT_EQ(box(), -1);  // nothing left to learn: not a word
  hero().skill_state[5] = 99;
  hero().skill_state[8] = 99;
  request_buy_item(0, 39);
  EXPECT_EQ(box(), 39);
  EXPECT_EQ(std::string(message_text),
            "Acheter ce livret pour apprendre \"" + std::string(string_resource(10005)) + " \"");
  press_yes();
  EXPECT_EQ(hero().skill_state[5], 1);
  EXPECT_EQ(gold(), 85);
  EXPECT_EQ(stock(39), 4);
  EXPECT_EQ(shown(39), 4);
  EXPECT_EQ(hero().inventory[0], 0);
}

// Texts of the data are filled, never used as formats: only the first
// placeholder takes the value, anything else stays as it stands.
TEST(ShopTexts, OnlyTheFirstPlaceholderIsFilled) {
  struct {
    const char* text;
    const char* expected;
  } cases[] = {{"Prix %d po.", "Prix 7 po."},
               {"%d po(s).", "7 po(s)."},
               {"%s%n", "%s%n"},
               {"%d %d %s", "7 %d %s"},
               {"sans nombre", "sans nombre"}};
  for (const auto& c : cases) EXPECT_EQ(fill_first_number(c.text, 7), c.expected) << c.text;
  EXPECT_EQ(fill_first("%s%n%s", "%s", "%d"), "%d%n%s");
  EXPECT_EQ(fill_first_number(nullptr, 7), "");
}

TEST_F(Trades, APurchaseFillsTheFirstFreeSlot) {
  hero().inventory[0] = 33;
  request_buy_item(0, 40);
  ASSERT_EQ(box(), 11);
  calls.clear();
  press_yes();
  EXPECT_EQ(gold(), 95);
  EXPECT_EQ(hero().inventory[0], 33);
  EXPECT_EQ(hero().inventory[1], 40);
  EXPECT_TRUE(has_equip_bit(0, 40));
  EXPECT_EQ(stock(40), 4);
  EXPECT_EQ(shown(40), 4);
  EXPECT_EQ(called("play_unit_line(0,n)"), 1);
  EXPECT_TRUE(kept_messages().empty());  // single play tells nobody
}

TEST_F(Trades, CleanClothesAreWornNotCarried) {
  hero().morale = 50;
  EXPECT_EQ(buy_item(0, 10, 36, 1), 1);
  EXPECT_EQ(hero().morale, 80);
  EXPECT_EQ(hero().inventory[0], 0);
  EXPECT_EQ(stock(36), 4);
  EXPECT_EQ(gold(), 90);
}

TEST_F(Trades, ASaleStopsAtAFullPurse) {
  hero().inventory[2] = 17;
  hero().inventory[5] = 33;
  gold() = 195;
  request_sell_item(0, 33, 5);  // plates: 2
  EXPECT_EQ(box(), 12);
  close_floating_window(message_window_id, 1);
  gold() = 199;
  request_sell_item(0, 17, 2);  // a deer pelt: 3 would pass 200
  EXPECT_EQ(box(), 10);
  EXPECT_STREQ(message_text, string_resource(20849));
  EXPECT_EQ(hero().inventory[2], 17);
  EXPECT_EQ(gold(), 199);
  // 195 + 6 refused, 195 + 5 taken: the purse is then full.
  hero().inventory[3] = 24;  // explosive: 8
  gold() = 193;
  request_sell_item(0, 24, 3);
  EXPECT_EQ(box(), 10);
  hero().inventory[4] = 43;  // the silver pistol: 8
  gold() = 192;
  request_sell_item(0, 43, 4);
  ASSERT_EQ(box(), 12);
  press_yes();
  EXPECT_EQ(gold(), 200);
  EXPECT_EQ(hero().inventory[4], 0);
  EXPECT_EQ(stock(43), 6);
  EXPECT_EQ(shown(43), 6);
}

TEST_F(Trades, ASaleEmptiesItsSlotAndUnequipsTheLastOne) {
  hero().inventory[1] = 40;
  hero().inventory[6] = 40;
  equip_item(0, 40);
  shop_sell_slot = 6;
  EXPECT_EQ(sell_item(0, 4, 40, 1), 1);
  EXPECT_EQ(hero().inventory[6], 0);
  EXPECT_TRUE(has_equip_bit(0, 40));  // slot 1 still holds one
  shop_sell_slot = -1;
  EXPECT_EQ(sell_item(0, 4, 40, 1), 1);
  EXPECT_EQ(hero().inventory[1], 0);
  EXPECT_FALSE(has_equip_bit(0, 40));
  EXPECT_EQ(gold(), 108);
  EXPECT_EQ(stock(40), 7);
}

TEST_F(Trades, KindsTheShopHasNoPriceForAreNotBought) {
  hero().inventory[0] = 5;
  request_sell_item(0, 5, 0);
  EXPECT_EQ(box(), 10);
  EXPECT_STREQ(message_text, string_resource(20849));
  EXPECT_EQ(hero().inventory[0], 5);
}

// In a network game a trade is told to every other machine, little-endian.
TEST_F(Trades, NetworkTradesAreAnnounced) {
  network_mode = 2;
  hero().owner = 0;
  EXPECT_EQ(buy_item(0, 15, 15, 1), 1);
  ASSERT_EQ(kept_messages().size(), 1u);
  EXPECT_EQ(kept_messages()[0].type, 136u);
  EXPECT_EQ(kept_messages()[0].destination, 254);
  EXPECT_EQ(kept_messages()[0].payload, (std::vector<std::uint8_t>{0, 0, 15, 0, 15, 0}));
  shop_sell_slot = 0;
  EXPECT_EQ(sell_item(0, 12, 15, 1), 1);
  ASSERT_EQ(kept_messages().size(), 2u);
  EXPECT_EQ(kept_messages()[1].type, 137u);
  EXPECT_EQ(kept_messages()[1].payload, (std::vector<std::uint8_t>{0, 0, 12, 0, 15, 0, 0, 0}));
  // A peer's trade is applied without a word back.
  unit_table[1].owner = 0;
  for (auto& item : unit_table[1].inventory) item = 0;
  EXPECT_EQ(buy_item(1, 2, 4, 0), 1);
  EXPECT_EQ(unit_table[1].inventory[0], 4);
  EXPECT_EQ(kept_messages().size(), 2u);
  EXPECT_EQ(gold(), 95);
}

// What a peer or a stale question may bring changes nothing and sends
// nothing.
TEST_F(Trades, BadTradesChangeNothing) {
  network_mode = 2;
  hero().owner = 0;
  hero().inventory[0] = 15;
  hero().inventory[1] = 33;
  struct {
    const char* what;
    int unit, price, kind, owner, sell_slot;
  } cases[] = {
      {"price 250", 0, 250, 15, 0, -1},
      {"price -1", 0, -1, 15, 0, -1},
      {"kind 0", 0, 5, 0, 0, -1},
      {"kind 62", 0, 5, 62, 0, -1},
      {"kind -1", 0, 5, -1, 0, -1},
      {"unit 150", 150, 5, 15, 0, -1},
      {"unit -1", -1, 5, 15, 0, -1},
      {"owner 7", 0, 5, 15, 7, -1},
      {"owner -1", 0, 5, 15, -1, -1},
      {"slot 9", 0, 5, 15, 0, 9},
      {"slot of another kind", 0, 5, 15, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hero().owner = c.owner;
    const auto bag = hero().inventory;
    const auto stock_before = shop_stock_entry;
    const auto layout_before = shop_item_layout;
    const int gold_before = gold();
    shop_sell_slot = std::int8_t(c.sell_slot);
    if (c.sell_slot == -1) {
      EXPECT_EQ(buy_item(c.unit, c.price, c.kind, 1), 0);
    }
    EXPECT_EQ(sell_item(c.unit, c.price, c.kind, 1), 0);
    EXPECT_EQ(hero().inventory, bag);
    EXPECT_EQ(gold(), gold_before);
    EXPECT_EQ(std::memcmp(stock_before.data(), shop_stock_entry.data(), sizeof stock_before), 0);
    EXPECT_TRUE(layout_before == shop_item_layout);
    EXPECT_TRUE(kept_messages().empty());
  }
  // A sale of a kind no slot holds, by the search, touches nothing either.
  hero().owner = 0;
  shop_sell_slot = -1;
  EXPECT_EQ(sell_item(0, 5, 40, 1), 0);
  EXPECT_EQ(gold(), 100);
  EXPECT_EQ(stock(40), 5);
}

// A purchase dearer than the purse (a peer's, or a question answered after
// the purse shrank) leaves it empty, never wrapped round.
TEST_F(Trades, APurseNeverWrapsRound) {
  gold() = 3;
  EXPECT_EQ(buy_item(0, 15, 15, 1), 1);
  EXPECT_EQ(gold(), 0);
  gold() = 200;
  hero().inventory[0] = 15;
  shop_sell_slot = 0;
  EXPECT_EQ(sell_item(0, 12, 15, 1), 1);
  EXPECT_EQ(gold(), 200);
}

TEST_F(Trades, CountsStopAtTheSixteenBitLimits) {
  shop_stock_entry[15].count = 32767;
  set_layout_field(15, 2, 32767);
  hero().inventory[0] = 15;
  EXPECT_EQ(sell_item(0, 12, 15, 0), 1);
  EXPECT_EQ(stock(15), 32767);
  EXPECT_EQ(shown(15), 32767);
  shop_stock_entry[4].count = -32768;
  set_layout_field(4, 2, -32768);
  developer_mode = 3;
  EXPECT_EQ(buy_item(0, 2, 4, 0), 1);
  EXPECT_EQ(stock(4), -32768);
  EXPECT_EQ(shown(4), -32768);
}

}  // namespace

namespace {

// A roster file's purse above 200 is read as 200.
TEST_F(Trades, ARosterPurseIsHeldTo200) {
  const int id = hero().roster_id;
  ASSERT_EQ(load_character(148, id, 0), 1);
  const unit_record kept = unit_table[148];
  unit_table[148].gold = 250;
  save_character(148, id);
  ASSERT_EQ(load_character(147, id, 0), 1);
  EXPECT_EQ(unit_table[147].gold, 200);
  unit_table[148] = kept;
  save_character(148, id);
}

}  // namespace
