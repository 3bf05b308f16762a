// The shop's stock: the start values, the flags a level load sets again, the
// supplier's deliveries, and the fort's home areas.
#include <gtest/gtest.h>

#include "frontend/shop_state.h"
#include "frontend/shop_trade.h"
#include "net/network.h"
#include "world/level_state.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

TEST(ShopStock, StartValuesSingleAndNetwork) {
  struct {
    int kind, single, network, not_sold;
  } cases[] = {{1, 0, 0, 0},    {4, 1, 100, 0}, {9, 1, 0, 0},  {10, 1, 0, 0},  {18, 0, 0, 0},
               {22, 0, 0, 1},   {42, 0, 0, 1},  {44, 0, 0, 1}, {56, 0, 0, 1},  {57, 1, 100, 0},
               {61, 1, 100, 0}, {5, 0, 0, 0},   {41, 0, 0, 0}, {43, 1, 100, 0}};
  for (int network : {0, 2}) {
    network_mode = network;
    // The count of 77 matches no expected value, so a listed kind that init_shop_stock leaves
    // untouched fails the check.
    for (auto& e : shop_stock_entry) e = {77, 9, 0};
    init_shop_stock();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.kind) + (network ? " network" : " single"));
      EXPECT_EQ(shop_stock_entry[std::size_t(c.kind)].count, network ? c.network : c.single);
      EXPECT_EQ(shop_stock_entry[std::size_t(c.kind)].not_sold, c.not_sold);
    }
  }
  // The mode is a global that outlives this test, so it goes back to single play for whatever runs
  // next.
  network_mode = 0;
}

TEST(ShopStock, ALevelLoadSetsTheFlagsOnly) {
  for (auto& e : shop_stock_entry) e = {33, 7, 0};
  reset_shop_state();
  for (int kind = 1; kind < shop_stock_kinds; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(shop_stock_entry[std::size_t(kind)].count, 33);
    // Kind 43 sits between flagged neighbours but stays on sale, so the range starts at 44 and 42
    // is named apart.
    const bool flagged = kind == 22 || kind == 42 || (kind >= 44 && kind <= 56);
    EXPECT_EQ(shop_stock_entry[std::size_t(kind)].not_sold, flagged ? 1 : 0);
  }
}

// The delivery draws one number a restocked kind, in its fixed order, and
// leaves every other kind and the shown counts alone.
TEST(ShopStock, ADeliveryDrawsInItsOrder) {
  // The order is not numeric: 21 comes after 59. Moving a kind would hand it another kind's draw.
  const int order[] = {4,  6,  9,  10, 11, 12, 13, 14, 15, 16, 17, 19, 23, 24, 25, 26, 27, 28, 29,
                       30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 57, 58, 59, 21, 60, 61};
  for (std::uint32_t seed : {1u, 12345u, 987654321u}) {
    SCOPED_TRACE(seed);
    set_random_state(seed);
    std::array<int, shop_stock_kinds> expected{};
    // Replays the draws from the same seed. A restocked kind expects at least 10, so a 0 left here
    // marks a kind that must keep its 10.
    for (int kind : order) expected[std::size_t(kind)] = 10 + random_below(2);
    // Comparing the generator's state afterwards also catches a draw too many or too few, which
    // the counts alone could miss.
    const std::uint32_t after = random_state();
    for (auto& e : shop_stock_entry) e.count = 10;
    for (int kind = 0; kind < shop_stock_kinds; ++kind) set_layout_field(kind, 2, 3);
    set_random_state(seed);
    restock_shop();
    EXPECT_EQ(random_state(), after);
    for (int kind = 0; kind < shop_stock_kinds; ++kind) {
      SCOPED_TRACE(kind);
      EXPECT_EQ(shop_stock_entry[std::size_t(kind)].count,
                expected[std::size_t(kind)] ? expected[std::size_t(kind)] : 10);
      EXPECT_EQ(layout_field(kind, 2), 3);
    }
  }
  // At the sixteen-bit maximum the count must hold at 32767 whichever number is drawn, not wrap to
  // a negative one.
  shop_stock_entry[4].count = 32767;
  restock_shop();
  EXPECT_EQ(shop_stock_entry[4].count, 32767);
}

// Side 0's area spans x 72 to 88 and y 122 to 139, side 1's x 81 to 96 and y 90 to 107. The last
// two cases put each side inside the other's area.
TEST(ShopStock, HomeAreasIncludeTheirEdges) {
  struct {
    int side, x, y, in;
  } cases[] = {{0, 72, 122, 1}, {0, 88, 139, 1}, {0, 71, 130, 0}, {0, 89, 130, 0}, {0, 80, 121, 0},
               {0, 80, 140, 0}, {1, 81, 90, 1},  {1, 96, 107, 1}, {1, 80, 100, 0}, {1, 97, 100, 0},
               {1, 90, 89, 0},  {1, 90, 108, 0}, {1, 72, 122, 0}, {0, 90, 100, 0}};
  const std::uint8_t side_before = own_player_byte();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
    set_local_side(std::uint8_t(c.side));
    // A cell is 25 units wide, and x takes its last unit: 88 * 25 + 24 = 2224 still divides down
    // to 88, where rounding would give 89.
    unit_table[7].x = c.x * 25 + 24;
    unit_table[7].y = c.y * 25;
    EXPECT_EQ(in_home_area(7), c.in);
  }
  // Indices just outside the unit table must answer 0.
  EXPECT_EQ(in_home_area(-1), 0);
  EXPECT_EQ(in_home_area(unit_slots), 0);
  set_local_side(side_before);
}

}  // namespace
