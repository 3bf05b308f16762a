// The orders menu and the trader's menus of the game screen: the standing
// orders, the lists of the trader with the player's gold, recruiting with
// its place, its price and its message, and the end of every menu.
#include <algorithm>
#include <cstring>

#include "app/name_tables.h"
#include "app/popup_menu.h"
#include "frontend/shop_trade.h"
#include "commands_fixture.h"
#include "missions/map_triggers.h"
#include "movement/unit_side_record.h"
#include "ui/command_menus.h"
#include "ui/game_screen.h"
#include "ui/selection.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

class Menus : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    selected_unit = 0;
    // Slots 12 to 14: free recruit places of the player.
    for (int s = 12; s <= 14; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      u.status = 1;
      u.side = 3;
      u.owner = 0;
    }
  }
  static void set_gold(int gold) { unit_table[0].gold = std::uint8_t(gold); }
  // The texts of the rows built, as the menu shows them.
  static std::vector<std::string> rows(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(level_names[std::size_t(i)].data());
    return out;
  }
  static std::vector<int> values(int count) {
    return std::vector<int>(command_menu_values.begin(), command_menu_values.begin() + count);
  }
  // The world runs again with the play toolbar and the level names.
  void expect_menu_ended() {
    EXPECT_EQ(game_running, 1);
    EXPECT_EQ(game_paused, 0);
    EXPECT_EQ(toolbar_mode, 0);
    EXPECT_EQ(is_control_pressed(100, 216), 0);
    EXPECT_STRNE(level_names[1].data(), "Soldat Brit. (Franc Tireur) 3po");
  }
};

TEST_F(Menus, TheOrdersMenuGivesItsOrderAndEnds) {
  // Member 1 alone selected; each row's order lands in its order byte.
  for (int s = 0; s < people_count; ++s) unit_table[std::size_t(s)].selected = 0;
  unit_table[1].selected = 1;
  selected_unit = 1;
  const int codes[13] = {0, 1, 2, 3, 4, 5, 6, 7, -1, 9, 10, 11, 12};
  for (int row = 0; row < 13; ++row) {
    SCOPED_TRACE(row);
    unit_table[1].order_code = 99;
    game_running = 0;
    game_paused = 1;
    popup_menu_command(1, row, 2);
    if (codes[row] >= 0) {
      EXPECT_EQ(unit_table[1].order_code, codes[row]);
    } else {
      EXPECT_NE(unit_table[1].order_code, 99);
    }
    expect_menu_ended();
    route_drawing_mode = 0;
  }
  // Kind 1 is no choice.
  game_running = 0;
  popup_menu_command(1, 3, 1);
  EXPECT_EQ(game_running, 0);
  game_running = 1;
}

// "Retirer" takes the trap found next to the unit when the menu opened;
// only then do its standing order and its walk to the fort go.
TEST_F(Menus, RemovingATrapClearsTheOrderOnlyWhenOneWasTaken) {
  unit_record& u = unit_table[0];
  for (int s = 0; s < people_count; ++s) unit_table[std::size_t(s)].selected = 0;
  u.selected = 1;
  u.skill_state[5] = 1;
  const std::int32_t trap = u.cell - 1;
  map_triggers[5] = map_trigger{5, 0, 255, 0, trap};
  trigger_plane[trap] = 6;
  for (bool trap_there : {false, true}) {
    SCOPED_TRACE(trap_there);
    map_triggers[5].type = trap_there ? 5 : 0;
    ASSERT_EQ(scan_adjacent_pickups(), true);  // the menu opens
    u.order_code = 7;
    unit_side_records[0].fort_bound = 1;
    popup_menu_command(1, 13, 2);
    EXPECT_EQ(u.order_code, trap_there ? 0 : 7);
    EXPECT_EQ(unit_side_records[0].fort_bound, trap_there ? 0 : 1);
    EXPECT_EQ(map_triggers[5].type, 0);
  }
}

TEST_F(Menus, TheItemListsFollowTheGoldTheBagAndWhatTheUnitCarries) {
  unit_record& u = unit_table[0];
  std::fill(std::begin(u.inventory), std::end(u.inventory), std::int16_t(0));
  set_gold(0);
  EXPECT_EQ(fill_command_menu(3), 1);  // no gold: "Quitter" alone
  EXPECT_EQ(command_menu_mask, 1);
  EXPECT_EQ(rows(1), (std::vector<std::string>{"Quitter"}));
  set_gold(33);  // above every price
  EXPECT_EQ(fill_command_menu(3), 22);
  EXPECT_EQ(command_menu_mask, 0x3FFFFF);
  EXPECT_EQ(values(3), (std::vector<int>{0, 4, 11}));
  EXPECT_EQ(fill_command_menu(4), 11);
  EXPECT_EQ(command_menu_mask, 0x7FF);
  // An item whose price equals the gold is not offered.
  auto offers_kind_4 = [&] {
    const std::vector<int> listed = values(fill_command_menu(3));
    return std::find(listed.begin(), listed.end(), 4) != listed.end();
  };
  set_gold(item_buy_price(4) + 1);
  EXPECT_TRUE(offers_kind_4());
  set_gold(item_buy_price(4));
  EXPECT_FALSE(offers_kind_4());
  set_gold(33);
  for (std::int16_t& item : u.inventory) item = 4;  // a full bag
  EXPECT_EQ(fill_command_menu(4), 1);
  EXPECT_EQ(command_menu_mask, 1);
  // Selling offers what the unit carries.
  u.inventory[0] = 13;
  u.inventory[1] = 29;
  EXPECT_EQ(fill_command_menu(5), 3);
  EXPECT_EQ(values(3), (std::vector<int>{0, 4, 13}));
  EXPECT_EQ(fill_command_menu(6), 2);
  EXPECT_EQ(values(2), (std::vector<int>{0, 29}));
  // No unit selected: "Quitter" alone.
  selected_unit = no_unit;
  for (int menu : {3, 4, 5, 6}) EXPECT_EQ(fill_command_menu(menu), 1) << menu;
}

// Every row past "Quitter" names its ware and its price as "Eau 2po" does,
// in the lists to buy and to sell.
TEST_F(Menus, EveryTradeRowNamesItsWareAndItsPrice) {
  load_item_names();
  unit_record& u = unit_table[0];
  const auto named_rows = [](int menu) {
    const int count = fill_command_menu(menu);
    const std::vector<std::string> texts = rows(count);
    const std::vector<int> kinds = values(count);
    for (std::size_t i = 1; i < kinds.size(); ++i) {
      const std::string name = item_names[std::size_t(kinds[i])].data();
      EXPECT_FALSE(name.empty()) << kinds[i];
      EXPECT_EQ(texts[i], name + " " + std::to_string(item_buy_price(kinds[i])) + "po") << "menu " << menu;
    }
    return std::vector<int>(kinds.begin() + 1, kinds.end());
  };
  std::fill(std::begin(u.inventory), std::end(u.inventory), std::int16_t(0));
  set_gold(33);
  const std::vector<int> items = named_rows(3), upgrades = named_rows(4);
  EXPECT_EQ(items.size(), 21u);
  EXPECT_EQ(upgrades.size(), 10u);
  // Selling: eight wares in the bag at a time, until each has had its row.
  for (const auto& [menu, wares] : {std::pair{5, items}, std::pair{6, upgrades}}) {
    std::vector<int> sold;
    for (std::size_t first = 0; first < wares.size(); first += std::size_t(inventory_slots)) {
      std::fill(std::begin(u.inventory), std::end(u.inventory), std::int16_t(0));
      for (std::size_t i = 0; i < std::size_t(inventory_slots) && first + i < wares.size(); ++i)
        u.inventory[i] = std::int16_t(wares[first + i]);
      for (int kind : named_rows(menu)) sold.push_back(kind);
    }
    EXPECT_EQ(sold, wares) << "menu " << menu;
  }
}

TEST_F(Menus, TheRecruitsByGoldAndSide) {
  struct {
    int side, gold;
    std::vector<int> numbers;
  } cases[] = {
      {0, 8, {0, 1, 2, 3, 4, 6, 7}},     {0, 1, {0}},    {0, 2, {0, 1}},
      {0, 10, {0, 1, 2, 3, 4, 5, 6, 7}}, {1, 1, {0, 4}}, {1, 3, {0, 1, 2, 4, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    set_local_side(std::uint8_t(c.side));
    set_gold(c.gold);
    const int count = fill_command_menu(7);
    ASSERT_EQ(count, int(c.numbers.size()));
    EXPECT_EQ(values(count), c.numbers);
    EXPECT_EQ(command_menu_mask, (1 << count) - 1);
  }
  set_local_side(0);
  set_gold(8);
  fill_command_menu(7);
  EXPECT_EQ(rows(3),
            (std::vector<std::string>{"Sortir", "Soldat Brit. (Mousquet) 2po", "Soldat Brit. (Franc Tireur) 3po"}));
  // Without a free recruit place the menu does not open.
  for (int s = 0; s < people_count; ++s)
    if (unit_table[std::size_t(s)].status != 0) unit_table[std::size_t(s)].owner = 1;
  EXPECT_EQ(fill_command_menu(7), 0);
  EXPECT_EQ(command_menu_mask, 0xFE);
}

// The record a recruit takes: the level's first absent ally of the player
// (slot 0's owner), a place kept for recruits.
int recruit_place() {
  for (int s = 0; s < people_count; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 && u.side == 3 && u.owner == unit_table[0].owner) return s;
  }
  return -1;
}

// The recruit stands on the first free cell round the selected unit, is
// made a soldier of the type for the player, costs its price (never below
// no gold) and is told to the others.
TEST_F(Menus, ARecruitBesideTheSelectedUnit) {
  network_mode = 2;
  unit_record& beside = unit_table[0];
  const std::int32_t col = beside.cell % map_width, row = beside.cell / map_width;
  occupancy_plane[(row - 1) * map_width + col - 1] = 99;  // the first ring cell is taken
  set_gold(7);
  const std::uint8_t own_total = level_counter_5;
  const int place = recruit_place();
  ASSERT_GE(place, first_npc_slot);
  recruit_unit(45);  // a ranger: price 12, offered from 5 gold
  const unit_record& r = unit_table[std::size_t(place)];
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.x, col * 25);  // the second ring cell: straight above
  EXPECT_EQ(r.y, (row - 1) * 25);
  EXPECT_EQ(r.dest_x, r.x);
  EXPECT_EQ(unit_table[0].gold, 0);
  EXPECT_EQ(level_counter_5, own_total + 1);
  ASSERT_EQ(kept_messages().size(), 1u);
  const kept_message& m = kept_messages()[0];
  EXPECT_EQ(m.type, 171u);
  EXPECT_EQ(m.destination, DEST_OTHERS);
  const std::vector<std::uint8_t> expected = {
      std::uint8_t(place),   0, 45, 0, 0, 0, std::uint8_t(r.x), std::uint8_t(r.x >> 8), std::uint8_t(r.y),
      std::uint8_t(r.y >> 8)};
  EXPECT_EQ(m.payload, expected);
}

TEST_F(Menus, ARecruitWithoutAFreeCellStandsOnTheSelectedUnitsCell) {
  unit_record& beside = unit_table[0];
  const std::int32_t col = beside.cell % map_width, row = beside.cell / map_width;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) occupancy_plane[(row + dy) * map_width + col + dx] = 99;
  set_gold(50);
  const int place = recruit_place();
  ASSERT_GE(place, first_npc_slot);
  recruit_unit(39);
  EXPECT_EQ(unit_table[std::size_t(place)].x, beside.x / 25 * 25);
  EXPECT_EQ(unit_table[std::size_t(place)].y, beside.y / 25 * 25);
  EXPECT_EQ(unit_table[0].gold, 48);
  // A number that is no unit selected recruits nobody.
  const int next = recruit_place();
  ASSERT_GE(next, first_npc_slot);
  selected_unit = 250;
  recruit_unit(39);
  EXPECT_EQ(unit_table[std::size_t(next)].status, 1);
}

// Through the trader's menu as the player clicks it: a list opens at the
// menu area's top-left and the world stays stopped; a row outside the rows
// built, or "Sortir", ends the menu at once.
TEST_F(Menus, TheTradersMenuOpensItsListsAndSortirEnds) {
  set_gold(8);
  game_running = 0;
  game_paused = 1;
  popup_menu_command(2, 5, 2);  // "Acheter Subs"
  ASSERT_EQ(popup_menu_open, 1);
  EXPECT_EQ(popup_menu_state.owner_id, 7);
  EXPECT_EQ(popup_menu_state.x, popup_bounds_left);
  EXPECT_EQ(popup_menu_state.y, popup_bounds_top);
  EXPECT_EQ(popup_menu_state.item_count, 7);
  EXPECT_EQ(game_running, 0);
  const int place = recruit_place();
  ASSERT_GE(place, first_npc_slot);
  popup_menu_command(7, 40, 2);  // outside the rows: the way out
  EXPECT_EQ(unit_table[std::size_t(place)].status, 1);
  expect_menu_ended();
  close_popup_menu();

  game_running = 0;
  popup_menu_command(2, 0, 2);  // "Sortir"
  expect_menu_ended();
  game_running = 0;
  popup_menu_command(2, -1, 2);  // closed without a choice
  expect_menu_ended();
  game_running = 0;
  popup_menu_command(7, 2, 2);  // recruit 2 of the list built above
  EXPECT_EQ(unit_table[std::size_t(place)].status, 0);
  expect_menu_ended();
}

}  // namespace
