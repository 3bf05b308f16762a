/*
 * Checks how items pass between the ground, a unit's bag and its purse, on a small map held in
 * global planes and tables. seven_by_seven rebuilds those globals and the Items fixture runs it
 * before each test, so a test can edit cells, unit 0 or shop entries directly, then read the
 * result from the return value and the same globals. Tests that change screen_mode or network_mode
 * set them back to 0 at their end, since SetUp does not restore the former. The last test uses the
 * network fixture instead, and compares the message sent with its exact bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/main_windows.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "net/net_fixture.h"
#include "platform/headless.h"
#include "box_recorder.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/selection.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint16_t grass = 1, water = 800;

// A 7 x 7 map of grass with unit 0, an own character, in the middle.
void seven_by_seven() {
  alloc_map_planes(0);
  init_tile_attributes();
  fill_neighbour_offsets();
  // The whole capacity is cleared, not only the 49 cells used; tile and item cells take two bytes
  // each, the other three planes one.
  std::memset(tile_plane, 0, std::size_t(plane_cell_capacity) * 2);
  std::memset(item_plane, 0, std::size_t(plane_cell_capacity) * 2);
  std::memset(height_plane, 0, std::size_t(plane_cell_capacity));
  std::memset(trigger_plane, 0, std::size_t(plane_cell_capacity));
  std::memset(visibility_plane, 0, std::size_t(plane_cell_capacity));
  map_width = map_height = 7;
  map_cell_count = 49;
  for (int c = 0; c < 49; ++c) tile_plane[c] = grass;
  unit_table.fill(unit_record{});
  unit_table[0].side = 0;
  // Row 3, column 3 (3 * 7 + 3), so all eight neighbours lie inside the map and off row 0 and
  // column 0.
  unit_table[0].cell = 24;
  unit_table[0].morale = 90;
  unit_table[0].stat_130 = 50;
  underground = base_mode = 0;
  network_mode = 0;
  own_machine_index = 0;
  subtitles_on = 1;
  selected_unit = no_unit;
  map_triggers.fill(map_trigger{});
  shop_stock_entry.fill(shop_stock_record{});
}

}  // namespace

class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    // No program around: the network tests' frame and its client are gone
    // with their layer.
    plat::headless_reset();
    frame_window = mdi_client_window = nullptr;
    seven_by_seven();
  }
  BoxRecorder boxes;
};

TEST_F(Items, DropsGoToTheCellThenItsNeighboursInOrderAndNeverOnWater) {
  const std::int32_t order[] = {24, 23, 30, 18, 17, 16, 25, 32, 31};
  // The result is the cell plus one, which leaves 0 free to mean that nothing was placed: a drop
  // on cell 24 gives 25.
  for (const std::int32_t expected : order) EXPECT_EQ(drop_item_near(13, 24, 0, 0), expected + 1);
  EXPECT_EQ(drop_item_near(13, 24, 0, 0), 0);
  seven_by_seven();
  tile_plane[24] = water;
  // Water under the drop ends it at once; the free grass around is not tried, as cell 23 shows.
  EXPECT_EQ(drop_item_near(13, 24, 0, 0), 0);
  EXPECT_EQ(item_plane[23], 0);
  // Row 0 and column 0 take nothing.
  EXPECT_FALSE(place_ground_item(13, 3, 0, 0));
  EXPECT_FALSE(place_ground_item(13, 14, 0, 0));
}

TEST_F(Items, GoldStopsAt200) {
  unit_table[0].gold = 199;
  EXPECT_TRUE(give_item(0, 5, 1));
  EXPECT_EQ(unit_table[0].gold, 200);
  EXPECT_FALSE(give_item(0, 5, 1));
  EXPECT_EQ(unit_table[0].gold, 200);
}

TEST_F(Items, AFullBagTakesNothing) {
  // Kinds 13 to 20 fill the eight slots in order, so the last slot holds 20 and must still do so
  // after the refusal.
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(give_item(0, 13 + i, 1));
  EXPECT_FALSE(give_item(0, 33, 1));
  EXPECT_EQ(unit_table[0].inventory[7], 20);
}

TEST_F(Items, BookletsTeachUnlessQuietOrAllKnown) {
  unit_record& u = unit_table[0];
  for (auto& s : u.skill_state) s = 1;
  // The one skill not at 1, so the booklet has exactly one to teach and the next booklet finds
  // none.
  u.skill_state[4] = 99;
  // Quiet: an ordinary item.
  ASSERT_TRUE(give_item(0, 39, 1));
  EXPECT_EQ(u.inventory[0], 39);
  EXPECT_EQ(u.skill_state[4], 99);
  // Taught: used up, the skill learnt and announced in the message window.
  u.inventory[0] = 0;
  current_message_kind = -1;
  ASSERT_TRUE(give_item(0, 39, 0));
  EXPECT_EQ(u.inventory[0], 0);
  EXPECT_EQ(u.skill_state[4], 1);
  EXPECT_EQ(current_message_kind, 10);
  // Nothing left to learn: kept as an item.
  ASSERT_TRUE(give_item(0, 39, 0));
  EXPECT_EQ(u.inventory[0], 39);
  EXPECT_EQ(first_learnable_skill(0), -1);
}

TEST_F(Items, TheSilverCrossRaisesMoraleWhileItIsCarried) {
  unit_record& u = unit_table[0];
  ASSERT_TRUE(give_item(0, 2, 1));
  EXPECT_EQ(u.equip_bits & 0x400000u, 0x400000u);
  // Morale stops at 100 on the way up but loses the full 20 on the way down: 90 becomes 100, then
  // 80, not 90 again. stat_130 meets no limit here and returns to 50.
  EXPECT_EQ(u.morale, 100);
  EXPECT_EQ(u.stat_130, 70);
  EXPECT_FALSE(unequip_item(0, 2));  // still carried
  u.inventory[0] = 0;
  EXPECT_TRUE(unequip_item(0, 2));
  EXPECT_EQ(u.equip_bits & 0x400000u, 0u);
  EXPECT_EQ(u.morale, 80);
  EXPECT_EQ(u.stat_130, 50);
}

TEST_F(Items, ArgumentsFromPeersAreCheckedFirst) {
  screen_mode = GAME_SCREEN;
  item_plane[10] = 7;
  // 0xFFFB is -5 read as an unsigned 16-bit number; 49 is the first index past the map's last
  // cell, 48.
  const std::int32_t bad_cells[] = {0xFFFB, -5, 49, 100000};
  for (const std::int32_t cell : bad_cells) {
    EXPECT_FALSE(place_item_networked(13, cell, 0));
    EXPECT_EQ(take_item_from_tile(cell, 0), 0);
    take_item_at_cell(cell, 1);
    take_laid_trap_at_cell(cell, 1);
  }
  EXPECT_FALSE(place_item_networked(70, 20, 0));
  EXPECT_FALSE(place_item_networked(13, 20, 150));
  EXPECT_EQ(take_item_from_tile(10, 200), 0);
  EXPECT_EQ(item_plane[10], 7);
  EXPECT_FALSE(unequip_item(200, 2));
  EXPECT_FALSE(unequip_item(0, 70));
  // The same call with arguments in range succeeds, so the refusals above come from the arguments
  // and not from the setup.
  EXPECT_TRUE(place_item_networked(13, 20, 0));
  EXPECT_EQ(item_plane[20], 13);
  screen_mode = 0;
}

TEST_F(Items, LevelItemsAndFlaggedObjects) {
  item_plane[10] = 13;
  item_plane[11] = 20;
  item_plane[12] = 62;  // past the shop's kinds
  shop_stock_entry[20].not_sold = 1;
  mark_items_at_load();
  // Loading adds a mark to the kind: 128 for an ordinary item, 0x4000 for one whose shop entry is
  // not_sold. Taking the item gives the bare kind, 13 from 141.
  EXPECT_EQ(item_plane[10], 13 + 128);
  EXPECT_EQ(item_plane[11], 0x4000 + 20);
  EXPECT_EQ(item_plane[12], 62);
  EXPECT_EQ(take_item_from_tile(10, 0), 13);
  EXPECT_EQ(take_item_from_tile(11, 0), 0);  // an object is not taken
  EXPECT_EQ(item_plane[11], 0x4000 + 20);
  // The barricade skill removes an object whose own shop entry is unflagged.
  shop_stock_entry[20].not_sold = 0;
  unit_table[0].skill_state[8] = 1;
  // Cell 17 is row 2, column 3, which makes the object on cell 11 (row 1, column 4) a diagonal
  // neighbour.
  unit_table[0].cell = 17;
  selected_unit = 0;
  ASSERT_TRUE(record_adjacent_pickups());
  ASSERT_TRUE(do_adjacent_pickup(0));
  EXPECT_EQ(item_plane[11], 0);
  EXPECT_EQ(height_plane[11], 10);
}

TEST_F(Items, DyingUnitsDropTheirBelongings) {
  unit_record& u = unit_table[0];
  u.side = 1;
  u.roster_id = 5;
  u.inventory[0] = 2;  // an enemy's silver cross is lost
  u.inventory[1] = 13;
  u.gold = 2;
  drop_inventory(0);
  EXPECT_EQ(u.inventory[0], 0);
  EXPECT_EQ(u.inventory[1], 13);
  EXPECT_EQ(item_plane[24 - 7], 13);  // neighbour 1 (north)
  int coins = 0;
  // Counted over the whole map, so the test does not depend on where the coin falls; two gold
  // leave a single coin item.
  for (int c = 0; c < 49; ++c) coins += item_plane[c] == 5 + 128 ? 1 : 0;
  EXPECT_EQ(coins, 1);
}

class ItemMessages : public nettest::NetTest {};

TEST_F(ItemMessages, TakingOnTheMasterTellsTheOthers) {
  become_master(2);
  seven_by_seven();
  // Set after seven_by_seven, which puts network_mode back to 0.
  network_mode = 2;
  own_machine_index = 0;
  item_plane[30] = 128 + 13;
  ASSERT_EQ(take_item_from_tile(30, 4), 13);
  const auto games = sent_games();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].header.type, 124u);
  // The cell comes first, low byte before high (30, 0), followed by the 4 passed as second
  // argument.
  const std::vector<std::uint8_t> payload = {30, 0, 4, 0, 0, 0};
  EXPECT_EQ(games[0].payload, payload);
  network_mode = 0;
}
