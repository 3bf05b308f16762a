// The fort's start cells, its supplier and its messenger.
#include "fort_fixture.h"

#include "frontend/shop_state.h"
#include "missions/fort_walks.h"
#include "sound/speech_lines.h"
#include "world/settings.h"
#include "missions/mission_flags.h"
#include "missions/party_start.h"

namespace {

class FortStart : public FortMap {
 protected:
  void SetUp() override {
    FortMap::SetUp();
    shop_stock_entry.fill(shop_stock_record{});
    for (int s = 0; s < 8; ++s) {
      unit_record& u = gen::add_unit(s, 0, 2 + s, 2);
      u.roster_id = std::uint8_t(s);
      std::snprintf(u.name, sizeof u.name, "Membre %d", s);
    }
  }
};

TEST_F(FortStart, TheFirstMissionOfASideBringsTheHeroAloneWithAFreshStock) {
  for (int side : {0, 1}) {
    SetUp();
    set_local_side(std::uint8_t(side));
    level_number = side == 0 ? 1 : 19;
    base_party_placed = 0;
    place_party_at_start();
    const int x = side == 0 ? 78 : 75, y = side == 0 ? 122 : 102;
    at(unit_table[0], x, y);
    for (int s = 1; s < 8; ++s) {
      EXPECT_EQ(unit_table[std::size_t(s)].status, 1) << s;
      EXPECT_EQ(level_start_cells[std::size_t(s)], cell(x + s, y));
    }
    int stock = 0;
    for (const shop_stock_record& r : shop_stock_entry) stock += r.count;
    EXPECT_GT(stock, 0);             // the shop freshly stocked
    EXPECT_EQ(exit_zone.x0[0], -1);  // no exit marker on the first placement
    EXPECT_EQ(item_plane[cell(x, y)], 0);
  }
}

TEST_F(FortStart, EachPlacementOfTheVisitDrawsTheEdgeOnce) {
  struct Case {
    int side, edge, marker_x, marker_y, slot7_x, slot7_y;
  };
  // The British south row ends three cells left of it.
  const Case cases[] = {{0, 0, 109, 4, 113, 6},     {0, 1, 197, 134, 194, 139}, {0, 2, 116, 196, 110, 194},
                        {0, 3, 5, 97, 7, 102},      {1, 0, 112, 1, 117, 2},     {1, 1, 198, 112, 197, 116},
                        {1, 2, 112, 198, 115, 197}, {1, 3, 8, 134, 10, 139}};
  for (const Case& c : cases) {
    SetUp();
    set_local_side(std::uint8_t(c.side));
    base_party_placed = 1;
    // Find the seed that draws this edge.
    std::uint32_t seed = 1;
    for (;; ++seed) {
      set_random_state(seed);
      if (random_below(4) == c.edge) break;
    }
    set_random_state(seed);
    place_party_at_start();
    EXPECT_EQ(base_visit_kind, c.edge);
    // The marker moves down from row 1 and left from the last column.
    const int mx = c.marker_x == W - 1 ? W - 2 : c.marker_x, my = c.marker_y == 1 ? 2 : c.marker_y;
    EXPECT_EQ(item_plane[cell(mx, my)], 30002) << c.side << " " << c.edge;
    // The zone, 5 cells round the marker, is moved onto the map whole: by
    // the right edge it ends on column W - 2.
    EXPECT_EQ(exit_zone.x0[0], mx + 5 >= W - 1 ? mx - 5 - (mx + 5 - W) : std::max(1, mx - 5));
    EXPECT_EQ(exit_zone.x1[0], mx + 5 >= W - 1 ? W - 2 : std::max(11, mx + 5));
    EXPECT_EQ(level_start_cells[7], cell(c.slot7_x, c.slot7_y)) << c.side << " " << c.edge;
    at(unit_table[7], c.slot7_x, c.slot7_y);
    at(unit_table[0], 2, 2);  // the hero stays where he is
  }
}

TEST_F(FortStart, DeveloperModeThreeAndUnreadableEdges) {
  developer_mode = 3;
  base_party_placed = 1;
  EXPECT_EQ(choose_base_start_cells(), cell(77, 122));
  EXPECT_EQ(level_start_cells[7], cell(84, 122));
  // A first placement on level 1 keeps the first-mission cells.
  base_party_placed = 0;
  level_number = 1;
  EXPECT_EQ(choose_base_start_cells(), cell(78, 122));
  // An edge from a save outside 0..3 counts as north.
  developer_mode = 0;
  level_number = 3;
  base_visit_kind = 7;
  EXPECT_EQ(choose_base_start_cells(), cell(109, 4));
}

TEST_F(FortStart, FixedCellsOffASmallMapAreNone) {
  gen::build_map(60, 50);
  for (int s = 0; s < 8; ++s) gen::add_unit(s, 0, 2 + s, 2).roster_id = std::uint8_t(s);
  level_number = 1;
  base_party_placed = 0;
  EXPECT_EQ(choose_base_start_cells(), -1);
  for (const std::int32_t c : level_start_cells) EXPECT_EQ(c, empty_start_cell);
  place_party_at_start();
  EXPECT_EQ(unit_table[0].cell, 2 * 60 + 2);  // nobody moves
  level_number = 3;
  base_party_placed = 1;
  EXPECT_EQ(choose_base_start_cells(), -1);
}

TEST_F(FortMap, TheSupplierWalksInDeliversAndGoesBack) {
  for (int side : {0, 1}) {
    SetUp();
    set_local_side(std::uint8_t(side));
    gen::add_unit(49, 6, 5, 5).status = 1;
    spawn_supplier();
    const unit_record& s = unit_table[49];
    at(s, side == 0 ? 64 : 199, side == 0 ? 0 : 8);
    EXPECT_EQ(s.side, 6);
    EXPECT_EQ(s.is_object, 1);
    EXPECT_STREQ(s.name, "Fournisseur");
    EXPECT_EQ(supplier_under_way, 0);
    EXPECT_EQ(goal_of(49), side == 0 ? cell(80, 128) : cell(88, 96));
  }
}

TEST_F(FortMap, ASupplierOnTheShopDeliversTwiceThenOnEveryStep) {
  gen::fill_region(70, 130, 90, 131, 2);
  gen::add_unit(49, 6, 80, 130);
  // Each delivery is announced: as text, without its wave.
  speech_enabled = 1;
  subtitles_on = 1;
  supplier_under_way = 0;
  move_supplier();
  EXPECT_EQ(called("show_message_box(10)"), 2);
  EXPECT_EQ(supplier_under_way, 1);
  EXPECT_EQ(goal_of(49), cell(64, 0));
  calls.clear();
  move_supplier();
  EXPECT_EQ(called("show_message_box(10)"), 1);
  // Above the shop row: one delivery, then back to the edge.
  calls.clear();
  place_unit(49, 80, 129, 8);
  supplier_under_way = 0;
  move_supplier();
  EXPECT_EQ(called("show_message_box(10)"), 1);
  speech_enabled = 0;
  subtitles_on = 0;
  // Home at the edge, he is no longer under way.
  place_unit(49, 64, 0, 8);
  move_supplier();
  EXPECT_EQ(supplier_under_way, 0);
}

TEST_F(FortMap, TheMessengerSetsOffToTheHero) {
  gen::add_unit(0, 0, 100, 100);
  send_base_messenger();  // no ally: nothing
  EXPECT_TRUE(fort_paths().empty());
  gen::add_unit(8, 3, 10, 10);
  gen::add_unit(9, 3, 11, 10).task = 56;
  unit_record& surplus = gen::add_unit(10, 3, 12, 10);
  surplus.task = 56;
  surplus.is_object = 1;
  gen::add_unit(11, 3, 13, 10).task = 56;
  send_base_messenger();
  EXPECT_EQ(unit_table[9].task, 56);
  EXPECT_EQ(unit_table[9].is_object, 1);
  EXPECT_EQ(goal_of(9), cell(100, 100));
  EXPECT_EQ(surplus.task, 1);
  EXPECT_EQ(surplus.is_object, 0);
  EXPECT_EQ(goal_of(10), cell(12, 10));
  EXPECT_EQ(unit_table[11].task, 56);  // only the first surplus is released
  EXPECT_EQ(goal_of(8), -2);
  // Without a messenger the first ally goes.
  SetUp();
  gen::add_unit(0, 0, 100, 100);
  gen::add_unit(8, 3, 10, 10);
  send_base_messenger();
  EXPECT_EQ(unit_table[8].task, 56);
  EXPECT_EQ(goal_of(8), cell(100, 100));
}

TEST_F(FortMap, WanderingFindsOnlyCellsThatQualify) {
  gen::add_unit(60, 1, 50, 50);
  // Ground tiles only in one column: the ground walk ends there.
  gen::fill_tiles(0, 0, W - 1, H - 1, gen::wall_tile);
  EXPECT_EQ(wander_to_random_cell(60), 0);
  EXPECT_EQ(wander_to_open_cell(60), 0);
  EXPECT_EQ(wander_to_ground_cell(60), 0);
  gen::fill_tiles(1, 1, W - 2, H - 2, 300);
  EXPECT_EQ(wander_to_ground_cell(60), 1);
  const std::int32_t g = goal_of(60);
  EXPECT_TRUE(tile_plane[g] == 300 && g % W >= 1 && g / W >= 1);
  // Open ground everywhere, but every cell holds an item: no random cell.
  gen::fill_tiles(0, 0, W - 1, H - 1, gen::grass_tile);
  for (std::int32_t c = 0; c < W * H; ++c) item_plane[c] = 5;
  EXPECT_EQ(wander_to_random_cell(60), 0);
  EXPECT_EQ(wander_to_ground_cell(60), 0);
  for (std::int32_t c = 0; c < W * H; ++c) item_plane[c] = 0;
  EXPECT_EQ(wander_to_open_cell(60), 1);
}

TEST_F(FortMap, RatsBiteInPacksOfTen) {
  gen::add_unit(0, 0, 50, 50);
  people_count = 100;
  for (int s = 100; s < 110; ++s) gen::add_unit(s, 2, 50, 51, 34).task = 18;
  unit_table[109].status = 1;
  end_wild_animal_group();  // nine
  EXPECT_EQ(unit_table[100].needs_update, 0);
  hurt_near_wild_animals(0);
  EXPECT_EQ(unit_table[0].health, 100);
  unit_table[109].status = 0;
  end_wild_animal_group();  // ten
  EXPECT_EQ(unit_table[100].needs_update, 18);
  // Ten biting rats within 25 pixels: ten bites of 10.
  unit_table[0].health = 1000;
  hurt_near_wild_animals(0);
  EXPECT_EQ(unit_table[0].health, 900);
  // One more than 25 pixels away bites nobody.
  unit_table[105].x += 26;
  hurt_near_wild_animals(0);
  EXPECT_EQ(unit_table[0].health, 810);
}

}  // namespace
