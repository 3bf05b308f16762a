// Messages 132 (a unit sent to an item) and 171 (a recruit) as a peer may
// send them, and records a file or a peer may hold: everything that does
// not fit is dropped or ignored and changes nothing.
#include "combat/cannons.h"
#include "movement/player_orders.h"
#include "net/game_dispatch.h"
#include "net/net_log.h"
#include "orders_fixture.h"
#include "ui/command_menus.h"
#include "ui/item_orders.h"
#include "world/unit_dump.h"

namespace {

class Peers : public Orders {
 protected:
  void SetUp() override {
    Orders::SetUp();
    network_mode = 2;
    machine_table[1].slot = 1;
    machine_table[2].slot = 2;
  }
  static void deliver(std::uint32_t type, int sender, const std::vector<std::uint8_t>& payload) {
    game_message_header h;
    h.type = type;
    h.sender = std::uint32_t(sender);
    h.length = std::uint32_t(payload.size());
    dispatch_game_message(h, payload.data());
  }
  static std::vector<std::uint8_t> words(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) {
      out.push_back(std::uint8_t(v));
      out.push_back(std::uint8_t(v >> 8));
    }
    return out;
  }
  static std::vector<std::uint8_t> table_image() {
    std::vector<std::uint8_t> out(sizeof unit_table);
    std::memcpy(out.data(), unit_table.data(), out.size());
    return out;
  }
};

// The master plans a peer's unit to the item's cell, which ends his
// standing order and a loop he walked; anything else of a peer, or the
// message on a slave, plans nothing.
TEST_F(Peers, AUnitSentToAnItem) {
  unit_record& u = gen::add_unit(30, 0, 5, 5);
  u.owner = 1;
  const std::int32_t target = cell(12, 8);
  const std::vector<std::uint8_t> good = {std::uint8_t(target), std::uint8_t(target >> 8), 30, 0};
  struct {
    const char* what;
    std::vector<std::uint8_t> payload;
    int sender;
    int master;
  } refused[] = {
      {"short", {std::uint8_t(target), 0, 30}, 1, 1},
      {"long", {std::uint8_t(target), std::uint8_t(target >> 8), 30, 0, 0}, 1, 1},
      {"another's unit", good, 2, 1},
      {"no unit", {std::uint8_t(target), std::uint8_t(target >> 8), 200, 0}, 1, 1},
      {"off the map", {0xFF, 0xFF, 30, 0x7F}, 1, 1},
      {"a sender that is none", good, 7, 1},
      {"on a slave", good, 1, 0},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    own_machine_index = r.master ? 0 : 3;
    path_target_cell = -5;
    const std::uint32_t dropped = net_messages_dropped;
    deliver(132, r.sender, r.payload);
    EXPECT_EQ(path_target_cell, -5);
    EXPECT_EQ(net_messages_dropped - dropped, r.master ? 1u : 0u);
  }
  own_machine_index = 0;
  u.status = 1;
  path_target_cell = -5;
  deliver(132, 1, good);  // absent
  EXPECT_EQ(path_target_cell, -5);
  u.status = 0;
  // He walked a loop the player drew, with "Avec Moi" as his standing
  // order: the walk to the item ends both, as the slave's own order did.
  u.order_code = 10;
  u.patrol_index = 1;
  u.last_waypoint = 3;
  note_drawn_route(30);
  deliver(132, 1, good);
  EXPECT_EQ(path_target_cell, target);
  EXPECT_EQ(u.order_code, 0);
  EXPECT_EQ(u.patrol_index, 0);
  EXPECT_EQ(player_order_of(30), no_player_order);
}

TEST_F(Peers, ARecruitOfAPeer) {
  auto recruit_place = [](int slot, int owner) -> unit_record& {
    unit_record& u = gen::add_unit(slot, 3, 20, 20);
    u.status = 1;
    u.owner = owner;
    return u;
  };
  recruit_place(40, 1);
  recruit_place(41, 2);
  gen::add_unit(42, 3, 21, 20).owner = 1;  // present: no free place
  gen::add_unit(25, 0, 3, 3).gold = 9;     // player 1's gold
  struct {
    const char* what;
    std::vector<std::uint8_t> payload;
    int sender;
  } refused[] = {
      {"short", words({40, 39, 1, 250}), 1},
      {"another player's slot", words({40, 39, 2, 250, 250}), 1},
      {"not a recruit type", words({40, 38, 1, 250, 250}), 1},
      {"type past the table", words({40, 53, 1, 250, 250}), 1},
      {"another player's place", words({41, 39, 1, 250, 250}), 1},
      {"a place in use", words({42, 39, 1, 250, 250}), 1},
      {"not a unit", words({150, 39, 1, 250, 250}), 1},
      {"an animal's slot", words({120, 39, 1, 250, 250}), 1},
      {"off the map", words({40, 39, 1, 250, 6000}), 1},
      {"a sender that is none", words({40, 39, 1, 250, 250}), 9},
  };
  const auto before = table_image();
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    const std::uint32_t dropped = net_messages_dropped;
    deliver(171, r.sender, r.payload);
    EXPECT_EQ(net_messages_dropped - dropped, 1u);
    EXPECT_TRUE(table_image() == before);
  }
  // A sound one: placed, made a soldier, paid for by player 1.
  deliver(171, 1, words({40, 45, 1, 250, 275}));
  const unit_record& r = unit_table[40];
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.x, 250);
  EXPECT_EQ(r.y, 275);
  EXPECT_EQ(unit_table[25].gold, 0);  // 12 from 9: none left
}

// Records that name no unit, cannon or item: the commands act on nothing.
TEST_F(Peers, HostileRecordsAreNobody) {
  network_mode = 0;
  view_client_width = 438;
  view_client_height = 338;
  // An occupancy byte that names no unit: an empty cell.
  occupancy_plane[cell(6, 6)] = 200;
  custom_cursor_set = 0;
  send(plat::MSG_MOUSEMOVE, mid(6), mid(6));
  EXPECT_EQ(custom_cursor_set, 4);
  EXPECT_EQ(hinted_unit, 999);
  // A cannon that is none of the level's three is not aimed.
  aimed_cannon = 9;
  custom_cursor_set = 0;
  send(plat::MSG_MOUSEMOVE, mid(7), mid(6));
  EXPECT_EQ(custom_cursor_set, 4);
  aimed_cannon = -1;
  // Row 13 and the trader's lists with a selection that is no unit.
  selected_unit = 180;
  popup_menu_command(1, 13, 2);
  EXPECT_EQ(fill_command_menu(3), 1);
  recruit_unit(39);
  selected_unit = no_unit;
}

}  // namespace
