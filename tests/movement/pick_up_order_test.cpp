// Sending a unit to pick up an item it has seen: which items, which cells,
// which units and which rivals allow it.
#include <climits>

#include "frontend/shop_state.h"
#include "movement/group_orders.h"
#include "orders_fixture.h"

namespace {

class PickUp : public Orders {
 protected:
  void SetUp() override {
    Orders::SetUp();
    shop_stock_entry.fill(shop_stock_record{});
    shop_stock_entry[12].not_sold = 1;
    gen::set_item(10, 5, 3);
  }
  void TearDown() override {
    shop_stock_entry.fill(shop_stock_record{});
    Orders::TearDown();
  }
  const std::int32_t item = cell(10, 5);
};

TEST_F(PickUp, WhichItemsAndCells) {
  struct {
    const char* name;
    int code;
    int occupant;  // the occupancy byte of the item's cell
    bool sent;
  } cases[] = {
      {"a free cell", 3, 0, true},
      {"the unit's own cell", 3, 1, true},
      {"another unit's cell", 3, 5, false},
      {"the powder trail", 41, 0, false},
      {"a flagged kind", 12, 0, false},
      {"a flagged kind placed with the level", 128 + 12, 0, false},
      {"a flagged object", 0x4000 + 12, 0, false},
      {"a kind past the shop's entries", 65, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& u = gen::add_unit(0, 0, 3, 3);
    gen::set_item(10, 5, std::uint16_t(c.code));
    occupancy_plane[item] = std::uint8_t(c.occupant);
    EXPECT_EQ(send_unit_to_pick_up_item(0, item), c.sent);
    EXPECT_EQ(u.action, c.sent ? 2 : 0);
    if (c.sent) {
      EXPECT_EQ(u.target_cell, item);
    }
  }
  unit_record& u = gen::add_unit(0, 0, 3, 3);
  for (std::int32_t off : {-1, W * H, W * H + 5, INT_MAX, INT_MIN})
    EXPECT_FALSE(send_unit_to_pick_up_item(0, off)) << off;
  for (int bad : {-1, 150, 1000}) EXPECT_FALSE(send_unit_to_pick_up_item(bad, item)) << bad;
  EXPECT_EQ(u.action, 0);
}

TEST_F(PickUp, WhoMayGoAndWhoGoesFirst) {
  struct {
    const char* name;
    int side, sprite, roster;
    bool sent;
  } units[] = {
      {"own", 0, 24, 3, true},      {"an enemy character", 1, 24, 10, true}, {"an enemy soldier", 1, 24, 60, false},
      {"an ally", 3, 24, 3, false}, {"a raccoon", 2, 23, 255, true},         {"a deer", 2, 21, 255, false},
  };
  for (const auto& c : units) {
    SCOPED_TRACE(c.name);
    unit_record& u = gen::add_unit(4, c.side, 3, 3, std::uint8_t(c.sprite));
    u.roster_id = std::uint8_t(c.roster);
    EXPECT_EQ(send_unit_to_pick_up_item(4, item), c.sent);
  }

  // Two own members with the pick-up order see the item: the first goes.
  for (int s : {0, 1}) gen::add_unit(s, 0, 3 + s, 8).order_code = 6;
  EXPECT_TRUE(send_unit_to_pick_up_item(0, item));
  EXPECT_FALSE(send_unit_to_pick_up_item(1, item));
  // A rival without the order does not hold the item.
  unit_table[0].order_code = 0;
  EXPECT_TRUE(send_unit_to_pick_up_item(1, item));

  // Enemy characters: another enemy person with the unit's own goal holds it.
  unit_record& a = gen::add_unit(50, 1, 20, 8);
  unit_record& b = gen::add_unit(51, 1, 22, 8);
  a.target_cell = b.target_cell = cell(25, 8);
  EXPECT_FALSE(send_unit_to_pick_up_item(50, item));
  b.target_cell = cell(26, 8);
  EXPECT_TRUE(send_unit_to_pick_up_item(50, item));
  b.status = 1;  // an absent rival counts for nothing
  b.target_cell = a.target_cell;
  EXPECT_TRUE(send_unit_to_pick_up_item(50, item));
}

}  // namespace
