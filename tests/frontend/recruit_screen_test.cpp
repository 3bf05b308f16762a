// The recruitment screen: the kinds a level offers, taking and giving back
// against the room and the gold, the fort's OK and "ANNULER", the recruits
// on the fort map, and the network set-up's rows.
#include <algorithm>
#include <cstring>

#include "app/control_table.h"
#include "frontend/recruit_screen.h"
#include "frontend/shop_trade.h"
#include "missions/orders_screen.h"
#include "movement/path_requests.h"
#include "net/setup_state.h"
#include "trade_fixture.h"
#include "world/level_state.h"
#include "world/map_planes.h"

namespace {

class Recruits : public Trades {
 protected:
  void SetUp() override {
    Trades::SetUp();
    level_before = level_number;
    side_before = own_player_byte();
    // Ten free ally slots at the end of the people in use, and no other.
    ASSERT_GT(people_count, 20);
    for (int s = 0; s < people_count; ++s)
      if (unit_table[std::size_t(s)].side == 3 && unit_table[std::size_t(s)].status != 0)
        unit_table[std::size_t(s)].side = 1;
    for (int s = people_count - 10; s < people_count; ++s) {
      unit_table[std::size_t(s)].side = 3;
      unit_table[std::size_t(s)].status = 1;
    }
    for (auto& row : network_start_table) row.unit_counts.fill(0);
  }
  void TearDown() override {
    level_number = level_before;
    set_local_side(side_before);
    Trades::TearDown();
  }
  static bool button(int id) { return find_control(100, id) != 0; }
  static void on_recruit_screen_click(int id) { on_recruit_event(0, id, 2); }
  int level_before = 0;
  std::uint8_t side_before = 0;
};

TEST_F(Recruits, KindsGrowWithTheLevels) {
  struct {
    int side, level, kinds;
  } cases[] = {{0, 1, 0}, {0, 2, 1}, {0, 3, 1}, {0, 4, 2}, {0, 14, 7}, {0, 18, 7}, {1, 20, 0}, {1, 21, 1}, {1, 33, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + "/" + std::to_string(c.level));
    set_local_side(std::uint8_t(c.side));
    level_number = c.level;
    for (int kind = 0; kind < 7; ++kind) EXPECT_EQ(unit_kind_available(kind), kind < c.kinds ? 1 : 0) << kind;
    open_recruit_screen(13, c.side);
    EXPECT_EQ(screen_mode, 16);
    for (int kind = 0; kind < 7; ++kind) {
      EXPECT_EQ(button(7 + kind), kind < c.kinds);
      EXPECT_EQ(button(14 + kind), kind < c.kinds);
    }
    EXPECT_EQ(recruit_capacity, 10);
  }
}

TEST_F(Recruits, TwelveGoldBuyOneBlunderbuss) {
  level_number = 14;
  gold() = 12;
  open_recruit_screen(13, 0);
  EXPECT_EQ(buy_or_return_unit(0, 14), 0);  // nothing taken: nothing to give back
  EXPECT_EQ(buy_or_return_unit(2, 7), 1);
  EXPECT_EQ(recruit_gold, 0);
  EXPECT_EQ(recruit_spent, 12);
  EXPECT_EQ(buy_or_return_unit(0, 7), 0);
  EXPECT_EQ(network_start_table[0].unit_counts[2], 1);
  EXPECT_EQ(buy_or_return_unit(2, 14), 1);
  EXPECT_EQ(recruit_gold, 12);
  EXPECT_EQ(recruit_room, 10);
  EXPECT_EQ(buy_or_return_unit(7, 7), 0);
  EXPECT_EQ(buy_or_return_unit(-1, 7), 0);
}

TEST_F(Recruits, CancelKeepsThePurseOkPaysAndPlaces) {
  level_number = 2;
  gold() = 9;
  open_recruit_screen(13, 0);
  buy_or_return_unit(0, 7);
  on_recruit_screen_click(1);  // "ANNULER"
  EXPECT_EQ(gold(), 9);
  EXPECT_EQ(called("place_party_at_door(13)"), 1);
  int placed = 0;
  for (int s = people_count - 10; s < people_count; ++s) placed += unit_table[std::size_t(s)].status == 0 ? 1 : 0;
  EXPECT_EQ(placed, 0);

  open_recruit_screen(13, 0);
  EXPECT_EQ(network_start_table[0].unit_counts[0], 0);  // cleared at each opening
  buy_or_return_unit(0, 7);
  buy_or_return_unit(0, 7);
  on_recruit_screen_click(0);  // "OK"
  EXPECT_EQ(gold(), 5);
  const int first = people_count - 10;
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const unit_record& u = unit_table[std::size_t(first + n)];
    EXPECT_EQ(u.status, 0);
    EXPECT_EQ(u.side, 3);
    EXPECT_EQ(u.order_code, 17);
    EXPECT_EQ(u.formation_state, 1);
    // The cells along the fort's top edge, as cell numbers of this map.
    EXPECT_EQ(u.x / 25 + map_width * (u.y / 25), 65 + n);
  }
  EXPECT_NE(unit_table[std::size_t(first + 2)].status, 0);
}

// A player clicking "+" (or "-") twice fast, as a double click, takes (or
// gives back) two: the clicks come through the window layer.
TEST_F(Recruits, EveryClickOfADoubleClickCounts) {
  level_number = 14;
  gold() = 100;
  open_recruit_screen(13, 0);
  const auto double_click = [](int id) {
    const control_record& b = control_at(find_control(100, id));
    plat::Point p{b.x + b.w / 2, b.y + b.h / 2};
    plat::client_to_screen(main_view_window, &p);
    const std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
    script("click " + at);
    script("click " + at);
    plat::headless_run();
  };
  double_click(7);  // the first kind's "+"
  EXPECT_EQ(network_start_table[0].unit_counts[0], 2);
  EXPECT_EQ(recruit_room, 8);
  plat::headless_advance(1000);
  double_click(14);  // its "-"
  EXPECT_EQ(network_start_table[0].unit_counts[0], 0);
  EXPECT_EQ(recruit_gold, 100);
}

// The recruitment room shows the view at the front end's 800 x 600; on a
// larger desktop the game view leaving it takes back the size it had.
TEST_F(Recruits, LeavingTheRoomGivesTheGameViewItsSizeBack) {
  level_number = 2;
  const auto view_size = [] {
    plat::Rect r{};
    plat::get_client_rect(main_view_window, &r);
    return std::make_pair(r.width(), r.height());
  };
  const auto before = view_size();
  ASSERT_GT(before.first, 800);
  for (int button : {1, 0}) {  // "ANNULER", then "OK"
    open_recruit_screen(13, 0);
    EXPECT_EQ(view_size(), std::make_pair(800, 600));
    on_recruit_screen_click(button);
    EXPECT_EQ(screen_mode, GAME_SCREEN) << button;
    EXPECT_EQ(view_size(), before) << button;
  }
}

// On a map too small for the fort's cells: a British recruit stands on his
// start cell but gets no target beyond the map; a French one, whose start
// is off the map, is not placed at all (the gold is paid all the same).
TEST_F(Recruits, CellsOffTheMapPlaceAndAimNothing) {
  ASSERT_LT(std::int64_t(map_width) * map_height, 1999);
  struct {
    int side, level;
    bool placed;
  } cases[] = {{0, 2, true}, {1, 21, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    set_local_side(std::uint8_t(c.side));
    level_number = c.level;
    gold() = 20;
    for (int s = people_count - 10; s < people_count; ++s) unit_table[std::size_t(s)].status = 1;
    open_recruit_screen(13, c.side);
    ASSERT_EQ(buy_or_return_unit(0, 7), 1);
    path_target_cell = -7;
    on_recruit_screen_click(0);
    EXPECT_EQ(gold(), 18);
    const unit_record& u = unit_table[std::size_t(people_count - 10)];
    EXPECT_EQ(u.status == 0 && u.side == 3, c.placed);
    if (c.placed) {
      EXPECT_EQ(u.x / 25 + map_width * (u.y / 25), 65);
    }
    EXPECT_LT(path_target_cell, std::int64_t(map_width) * map_height);
  }
}

// More taken than free slots: the surplus is not placed.
TEST_F(Recruits, NoSurplusIsPlaced) {
  level_number = 14;
  gold() = 200;
  open_recruit_screen(13, 0);
  for (int s = people_count - 10; s < people_count - 2; ++s) unit_table[std::size_t(s)].side = 1;
  for (int n = 0; n < 5; ++n) buy_or_return_unit(0, 7);
  on_recruit_screen_click(0);
  int allies = 0;
  for (int s = people_count - 10; s < people_count; ++s)
    allies += unit_table[std::size_t(s)].side == 3 && unit_table[std::size_t(s)].status == 0 ? 1 : 0;
  EXPECT_EQ(allies, 2);
}

TEST_F(Recruits, TheSetUpsRowsHoldSeventeenAndTheirGold) {
  network_mode = 2;
  player_gold = {150, 250, -4, 20};
  network_start_table[1].unit_counts = {32767, 5, 0, 0, 0, 0, 0};
  open_recruit_screen(14, 1);  // a peer's row: counts held, no buttons
  EXPECT_EQ(recruit_room, 0);
  EXPECT_EQ(recruit_gold, 200);
  EXPECT_FALSE(button(7));
  open_recruit_screen(14, 0);
  EXPECT_TRUE(button(7 + 6));
  EXPECT_EQ(recruit_room, 17);
  int taken = 0;
  while (buy_or_return_unit(0, 7) == 1) ++taken;
  EXPECT_EQ(taken, 17);
  EXPECT_EQ(recruit_gold, 150 - 2 * 17);
  on_recruit_screen_click(0);
  EXPECT_EQ(player_gold[0], 116);
  EXPECT_STREQ(player_gold_text[0].data(), "116");
  // Counts stay between openings; a give-back holds the gold to 200.
  player_gold[0] = 199;
  open_recruit_screen(14, 0);
  EXPECT_EQ(recruit_room, 0);
  EXPECT_EQ(network_start_table[0].unit_counts[0], 17);
  EXPECT_EQ(buy_or_return_unit(0, 14), 1);
  EXPECT_EQ(recruit_gold, 200);
  on_recruit_screen_click(0);
  EXPECT_STREQ(player_gold_text[0].data(), "200");
  const int before = screen_mode;
  open_recruit_screen(14, 4);  // no such row: nothing opens
  open_recruit_screen(13, -1);
  EXPECT_EQ(screen_mode, before);
}

}  // namespace
