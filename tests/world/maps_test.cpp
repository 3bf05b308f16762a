// Map planes, the tile attribute table and the cell queries.
#include <gtest/gtest.h>

#include <cstring>

#include "missions/map_triggers.h"
#include "movement/boats.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace {

TEST(TileAttributes, BlockingTable) {
  init_tile_attributes();
  int blocking = 0;
  for (std::uint8_t b : tile_ground_types) blocking += b & 1;
  EXPECT_EQ(blocking, 587);
  for (int code = 758; code <= 997; ++code) {
    const bool open = code == 872 || code == 873 || code == 874 || code == 893 || code == 913 || code == 914;
    EXPECT_EQ(tile_ground_types[std::size_t(code)] & 1, open ? 0 : 1) << code;
  }
  EXPECT_EQ(tile_ground_types[426] & 1, 0);
  EXPECT_EQ(tile_ground_types[1623] & 1, 1);
  EXPECT_EQ(tile_ground_types[1624] & 1, 0);
}

// Each building's codes end where its ranges end; codes outside the tile
// set, negative ones included, belong to none.
TEST(TileAttributes, BuildingOfTileAtTheEdgesOfItsRanges) {
  const struct {
    int code, building;
  } cases[] = {{432, 0}, {433, 1}, {435, 1}, {436, 0}, {437, 0},  {438, 1},  {448, 1},  {449, 0},        {458, 0},
               {459, 2}, {462, 0}, {502, 2}, {503, 0}, {509, 0},  {510, 3},  {511, 0},  {534, 3},        {535, 0},
               {552, 0}, {553, 4}, {558, 0}, {563, 4}, {564, 0},  {588, 0},  {589, 5},  {597, 5},        {609, 5},
               {627, 5}, {628, 0}, {0, 0},   {-1, 0},  {-433, 0}, {1624, 0}, {1625, 0}, {65536 + 433, 0}};
  for (const auto& c : cases) EXPECT_EQ(building_of_tile(c.code), c.building) << c.code;
  int counts[6] = {};
  for (int code = 0; code < tile_code_count; ++code) ++counts[building_of_tile(code)];
  EXPECT_EQ(counts[1], 11);
  EXPECT_EQ(counts[2], 28);
  EXPECT_EQ(counts[3], 14);
  EXPECT_EQ(counts[4], 10);
  EXPECT_EQ(counts[5], 18);
}

// A 10 x 10 fixture: tile 0 (open grass) everywhere unless a case sets it.
class Cells : public ::testing::Test {
 protected:
  void SetUp() override {
    init_tile_attributes();
    alloc_map_planes(0);
    const std::size_t n = std::size_t(plane_cell_capacity);
    std::memset(tile_plane, 0, n * 2);
    std::memset(item_plane, 0, n * 2);
    std::memset(height_plane, 0, n);
    std::memset(region_plane, 0, n);
    std::memset(trigger_plane, 0, n);
    map_triggers.fill(map_trigger{});
    map_width = map_height = 10;
    map_cell_count = 100;
    unit_table.fill(unit_record{});
    unit_table[0].side = 0;
    unit_table[3].side = 0;
    unit_table[49].side = 6;
    unit_table[60].side = 1;
    unit_table[61].side = 1;
    ignored_unit = no_unit;
    path_avoid_flags = 0;
    underground = 0;
    terrain_variant = 0;
    base_mode = 0;
    base_party_placed = 0;
  }
  void TearDown() override { base_mode = underground = terrain_variant = 0; }
};

TEST_F(Cells, SurfaceRules) {
  tile_plane[1] = 430;  // a wall
  tile_plane[2] = 800;  // water
  tile_plane[3] = 835;  // a water tile outside the frozen range
  height_plane[4] = -10;
  tile_plane[5] = 430;
  item_plane[5] = 50;  // a passable object on a wall tile
  tile_plane[6] = 430;
  item_plane[6] = 0x4030;
  tile_plane[7] = 2000;  // a code past the table
  tile_plane[8] = 675;   // a building interior
  region_plane[9] = 2;

  struct {
    std::int32_t cell;
    std::uint8_t variant, avoid, expected;
  } cases[] = {
      {-1, 0, 0, 1}, {plane_cell_capacity, 0, 0, 1},
      {0, 0, 0, 0},  {1, 0, 0, 1},
      {2, 0, 0, 1},  {2, 1, 0, 0},
      {3, 1, 0, 1},  {4, 0, 0, 1},
      {5, 0, 0, 0},  {6, 0, 0, 0},
      {7, 0, 0, 1},  {8, 0, 0, 0},
      {8, 0, 1, 1},  {9, 0, 0, 0},
      {9, 0, 2, 1},  {99, 0, 0, 0},
  };
  for (const auto& c : cases) {
    terrain_variant = c.variant;
    path_avoid_flags = c.avoid;
    EXPECT_EQ(is_cell_blocked(c.cell), c.expected)
        << "cell " << c.cell << " variant " << int(c.variant) << " avoid " << int(c.avoid);
  }
}

TEST_F(Cells, LaidTrapBlocksOnlyEnemies) {
  trigger_plane[22] = 5;
  map_triggers[4].type = 2;
  item_plane[22] = 134;
  ignored_unit = 60;
  EXPECT_EQ(is_cell_blocked(22), 1);
  ignored_unit = 3;
  EXPECT_EQ(is_cell_blocked(22), 0);
  ignored_unit = no_unit;
  EXPECT_EQ(is_cell_blocked(22), 0);
  // Another trigger type, or a trigger byte past the table, does not block.
  map_triggers[4].type = 4;
  ignored_unit = 60;
  EXPECT_EQ(is_cell_blocked(22), 0);
  map_triggers[4].type = 2;
  trigger_plane[22] = 200;
  EXPECT_EQ(is_cell_blocked(22), 0);
}

TEST_F(Cells, BaseMapRegions) {
  base_mode = 1;
  region_plane[10] = 2;
  region_plane[11] = 3;
  region_plane[12] = 4;
  region_plane[13] = 5;
  region_plane[14] = 200;  // past the building numbers: outside
  struct {
    std::int32_t unit;
    std::int32_t cell;
    std::uint8_t placed, expected;
  } cases[] = {
      {0, 11, 0, 0},  {0, 11, 1, 1},  {0, 10, 0, 0},  {0, 12, 1, 0}, {3, 10, 0, 0},  {49, 10, 0, 0},
      {60, 10, 0, 1}, {60, 12, 0, 0}, {60, 13, 0, 1}, {3, 13, 0, 1}, {60, 14, 0, 0}, {no_unit, 13, 0, 0},
  };
  for (const auto& c : cases) {
    ignored_unit = c.unit;
    base_party_placed = c.placed;
    EXPECT_EQ(is_cell_blocked(c.cell), c.expected) << "unit " << c.unit << " cell " << c.cell;
  }
  unit_table[61].task = 11;
  ignored_unit = 61;
  EXPECT_EQ(is_cell_blocked(11), 0);
  unit_table[3].order_code = 0x10;
  ignored_unit = 3;
  EXPECT_EQ(is_cell_blocked(12), 1);
  EXPECT_EQ(is_cell_blocked(20), 0);
}

TEST_F(Cells, CaveRules) {
  underground = 1;
  tile_plane[0] = 400;   // open cave floor
  tile_plane[1] = 1065;  // closed inside an open range
  tile_plane[2] = 1060;  // open, but closed to enemies
  tile_plane[3] = 5;
  height_plane[0] = -10;  // heights do not count in caves
  EXPECT_EQ(is_cell_blocked(0), 0);
  EXPECT_EQ(is_cell_blocked(1), 1);
  EXPECT_EQ(is_cell_blocked(2), 0);
  ignored_unit = 60;
  EXPECT_EQ(is_cell_blocked(2), 1);
  EXPECT_EQ(is_cell_blocked(3), 1);
  EXPECT_EQ(is_cell_sight_blocking(3), 1);
  EXPECT_EQ(is_cell_sight_blocking(0), 0);
  EXPECT_EQ(tile_class_of_cell(0), 0);
}

TEST_F(Cells, StepsHeightsAndWater) {
  height_plane[0] = 0;
  height_plane[1] = 6;
  height_plane[2] = 5;
  EXPECT_EQ(is_step_blocked(0, 1), 1);
  EXPECT_EQ(is_step_blocked(0, 2), 0);
  EXPECT_EQ(is_step_blocked(-1, 1), 0);
  EXPECT_EQ(is_step_blocked(0, 100), 0);
  tile_plane[3] = 430;
  EXPECT_EQ(is_step_blocked(2, 3), 1);
}

// Who may enter a water cell: a boarding own unit beside its boat while its
// seat is free, else a swimmer on the water tiles of the surface or of a
// cave.
TEST_F(Cells, UsableWater) {
  disable_all_boats();
  boat_record& boat = boat_records[2];
  boat.disabled = 0;  // in use
  boat.box_x = 100;   // hull 100..199 on both axes
  boat.box_y = 100;
  boat.crew[0] = -1;  // the seat free
  struct Case {
    int unit;  // 199 none; 3 own, 60 enemy
    bool passenger, swimming, cave;
    int x, tile, usable;
  } cases[] = {
      {no_unit, true, true, false, 75, 800, 0},
      {3, true, false, false, 75, 1, 1},  // boarding, within 25 pixels of the hull: any tile
      {3, true, false, false, 49, 1, 0},  // 50 to its right falls one pixel short of the hull
      {3, true, false, false, 50, 1, 1},
      {3, true, false, false, 225, 1, 0},  // 26 past it
      {3, true, false, false, 224, 1, 1},
      {60, true, false, false, 75, 1, 0},    // only own units board
      {3, false, false, false, 75, 800, 0},  // not boarding and not swimming
      {3, false, true, false, 75, 796, 0},
      {3, false, true, false, 75, 797, 1},
      {3, false, true, false, 75, 835, 1},
      {3, false, true, false, 75, 836, 0},
      {3, false, true, true, 75, 472, 0},  // in a cave its own water tiles
      {3, false, true, true, 75, 473, 1},
      {3, false, true, true, 75, 522, 1},
      {3, false, true, true, 75, 523, 0},
      {3, false, true, true, 75, 800, 0},
  };
  for (const Case& c : cases) {
    unit_table[3].side = 0;
    unit_table[60].side = 1;
    if (c.unit != no_unit) {
      unit_record& u = unit_table[std::size_t(c.unit)];
      u.boat_passenger = c.passenger ? 1 : 0;
      u.boat = c.passenger ? 2 : 255;
      u.skill_active[10] = c.swimming ? 2 : 0;
      u.x = c.x;
      u.y = 120;
    }
    underground = c.cave ? 1 : 0;
    tile_plane[5] = std::uint16_t(c.tile);
    ignored_unit = c.unit;
    EXPECT_EQ(is_cell_usable(5), c.usable) << c.unit << " x " << c.x << " tile " << c.tile << " cave " << c.cave;
  }
  // The seat taken: the boarding unit beside the boat stays out of the water.
  unit_record& u = unit_table[3];
  u.boat_passenger = 1;
  u.boat = 2;
  u.skill_active[10] = 0;
  u.x = 75;
  underground = 0;
  tile_plane[5] = 800;
  ignored_unit = 3;
  boat.crew[0] = 5;
  EXPECT_EQ(is_cell_usable(5), 0);
  unit_table[3].boat = 255;
  EXPECT_EQ(boat_near_unit(3), -1);
  disable_all_boats();
}

TEST_F(Cells, SightBuildingsAndScreen) {
  tile_plane[0] = 279;
  tile_plane[1] = 281;
  tile_plane[2] = 434;
  tile_plane[3] = 626;
  EXPECT_EQ(is_cell_sight_blocking(0), 1);
  EXPECT_EQ(is_cell_sight_blocking(1), 0);
  EXPECT_EQ(tile_class_of_cell(2), 1);
  EXPECT_EQ(tile_class_of_cell(3), 5);
  EXPECT_EQ(tile_class_of_cell(1), 0);

  scroll_x = 2;
  scroll_y = 3;
  view_cols = 4;
  view_rows = 4;
  struct {
    int x, y;
    std::uint8_t expected;
  } cases[] = {{50, 75, 1}, {150, 175, 1}, {175, 75, 0}, {49, 75, 0}, {50, 74, 0}, {150, 200, 0}};
  for (const auto& c : cases) {
    unit_table[7].x = c.x;
    unit_table[7].y = c.y;
    EXPECT_EQ(is_on_screen(7), c.expected) << c.x << "," << c.y;
  }
}

TEST(Planes, ResizeKeepsContentsAndZeroesGrowth) {
  alloc_map_planes(0);
  ASSERT_EQ(plane_cell_capacity, 40000);
  for (std::int32_t i = 0; i < 40000; ++i) {
    tile_plane[i] = std::uint16_t(i % 1625);
    item_plane[i] = std::uint16_t(i % 7 + 1);
    height_plane[i] = std::int8_t(i % 11 - 5);
    region_plane[i] = occupancy_plane[i] = visibility_plane[i] = sight_owner_plane[i] = overlay_plane[i] =
        trigger_plane[i] = std::uint8_t(i % 250 + 1);
  }
  alloc_map_planes(1);
  ASSERT_EQ(plane_cell_capacity, 87616);
  EXPECT_EQ(base_mode, 0);
  for (std::int32_t i = 0; i < 87616; ++i) {
    const bool kept = i < 40000;
    ASSERT_EQ(tile_plane[i], kept ? i % 1625 : 0) << i;
    ASSERT_EQ(item_plane[i], kept ? i % 7 + 1 : 0) << i;
    ASSERT_EQ(height_plane[i], kept ? i % 11 - 5 : 0) << i;
    const int b = kept ? i % 250 + 1 : 0;
    for (const std::uint8_t* p :
         {region_plane, occupancy_plane, visibility_plane, sight_owner_plane, overlay_plane, trigger_plane})
      ASSERT_EQ(p[i], b) << i;
  }
  // Unlocking leaves no address to touch; locking again gives the contents back.
  unlock_map_planes();
  EXPECT_EQ(tile_plane, nullptr);
  lock_map_planes();
  ASSERT_NE(tile_plane, nullptr);
  EXPECT_EQ(tile_plane[1], 1);
  alloc_map_planes(0);
}

TEST(Planes, ClearLevelMaps) {
  alloc_map_planes(0);
  overlay_plane[5] = visibility_plane[5] = sight_owner_plane[5] = trigger_plane[5] = 9;
  item_plane[5] = 12;
  tile_plane[5] = 77;
  unit_table.fill(unit_record{});
  unit_table[0].side_mark = 1;
  unit_table[60].side = 1;
  unit_table[60].boat_plus_one = 3;
  clear_level_maps();
  EXPECT_EQ(overlay_plane[5] | visibility_plane[5] | sight_owner_plane[5] | trigger_plane[5], 0);
  EXPECT_EQ(item_plane[5], 0);
  EXPECT_EQ(tile_plane[5], 77);
  EXPECT_EQ(unit_table[0].side_mark, 0);
  EXPECT_EQ(unit_table[0].status, 0);
  EXPECT_EQ(unit_table[60].status, 1);
  EXPECT_EQ(unit_table[60].boat_plus_one, 0);
}

}  // namespace
