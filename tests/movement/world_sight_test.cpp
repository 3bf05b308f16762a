// The occupancy plane and what the local player sees: sight states from the
// seen cells, buildings seen through a watcher inside, hidden units.
#include "world_fixture.h"

namespace {

using WorldSight = WorldStep;

TEST_F(WorldSight, OccupancyHoldsTheUnitIndexPlusOne) {
  gen::add_unit(2, 0, 3, 3);
  gen::add_unit(60, 1, 7, 3);
  gen::add_unit(120, 2, 9, 4, 21);  // a deer: placed by its cells
  unit_record& inside = gen::add_unit(3, 0, 11, 3);
  inside.hidden_inside = 2;  // waits unseen behind a closed door
  unit_record& gone = gen::add_unit(61, 1, 13, 3);
  gone.status = 1;
  occupancy_plane[cell(20, 20)] = 9;  // last step's mark is cleared
  steps(1);
  EXPECT_EQ(occupancy_plane[cell(3, 3)], 3);
  EXPECT_EQ(occupancy_plane[cell(7, 3)], 61);
  EXPECT_EQ(occupancy_plane[cell(9, 4)], 121);
  EXPECT_EQ(occupancy_plane[cell(11, 3)], 0);
  EXPECT_EQ(occupancy_plane[cell(13, 3)], 0);
  EXPECT_EQ(occupancy_plane[cell(20, 20)], 0);
}

TEST_F(WorldSight, UnitsComeIntoSightAndLeaveIt) {
  unit_record& watcher = gen::add_unit(0, 0, 10, 10);
  unit_record& enemy = gen::add_unit(60, 1, 14, 10);
  enemy.draw_state = 0;
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    steps(1);
    seen.push_back(enemy.draw_state);
  }
  watcher.status = 1;  // nobody of the player's side looks out any more
  for (int i = 0; i < 3; ++i) {
    steps(1);
    seen.push_back(enemy.draw_state);
  }
  // The first step has no seen cells yet; the look-out of one step decides
  // the next step's sight.
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 1, 1, 3, 0}));
}

TEST_F(WorldSight, AnyCornerOutOfSightIsEnoughToLeave) {
  gen::add_unit(0, 0, 10, 10);
  unit_record& enemy = gen::add_unit(60, 1, 20, 10);  // column 20 is the last one the watcher sees
  steps(3);
  EXPECT_EQ(enemy.draw_state, 1);
  enemy.x += 5;  // its right corners step into column 21
  set_unit_cells(enemy);
  enemy.dest_x = enemy.x;
  steps(1);
  EXPECT_EQ(enemy.draw_state, 3);
}

TEST_F(WorldSight, WithoutFogEveryUnitIsSeenTheStepAfterPlacement) {
  fog_of_war_mode = 1;
  unit_record& enemy = gen::add_unit(60, 1, 30, 20);
  unit_record& deer = gen::add_unit(120, 2, 5, 25, 21);
  enemy.draw_state = deer.draw_state = 0;
  steps(1);
  EXPECT_EQ(enemy.draw_state, 0);
  steps(1);
  EXPECT_EQ(enemy.draw_state, 2);
  EXPECT_EQ(deer.draw_state, 2);
  steps(1);
  EXPECT_EQ(enemy.draw_state, 1);
  EXPECT_EQ(sight_owner_plane[cell(39, 29)], 1);
}

TEST_F(WorldSight, BuildingsAreSeenThroughAWatcherInside) {
  gen::fill_region(10, 10, 13, 12, 3);
  gen::fill_region(20, 10, 22, 12, 4);
  struct {
    const char* name;
    int slot, side;
    std::uint8_t sprite, task, inside_state, is_object;
    int x;  // in building 3 (10..13), 4 (20..22) or outside (30)
    bool watches;
  } cases[] = {
      {"own unit", 0, 0, 24, 0, 0, 0, 11, true},
      {"ally", 10, 3, 24, 0, 0, 0, 11, true},
      {"own unit in another building", 0, 0, 24, 0, 0, 0, 21, false},
      {"own unit outside", 0, 0, 24, 0, 0, 0, 30, false},
      {"own unit sheltered", 0, 0, 24, 0, 1, 0, 11, false},
      {"an object", 0, 0, 24, 0, 0, 1, 11, false},
      {"enemy", 61, 1, 24, 0, 0, 0, 11, false},
      {"raccoon companion", 120, 2, 23, 16, 0, 0, 11, true},
      {"bear companion", 120, 2, 19, 12, 0, 0, 11, true},
      {"wolf companion", 120, 2, 38, 102, 0, 0, 11, true},
      {"wild bear", 120, 2, 19, 2, 0, 0, 11, false},
      {"deer", 120, 2, 21, 0, 0, 0, 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (unit_record& u : unit_table) u.status = 1;
    people_count = unit_count = 0;
    unit_record& enemy = gen::add_unit(60, 1, 12, 11);
    enemy.draw_state = 0;
    unit_record& w = gen::add_unit(c.slot, c.side, c.x, 11, c.sprite);
    w.task = c.task;
    w.inside_state = std::int8_t(c.inside_state);
    w.is_object = c.is_object;
    steps(1);
    EXPECT_EQ(enemy.building, 3);
    EXPECT_EQ(enemy.draw_state, c.watches ? 2 : 0);
    steps(1);
    EXPECT_EQ(enemy.draw_state, c.watches ? 1 : 0);
    if (!c.watches) continue;
    w.status = 1;
    steps(1);
    EXPECT_EQ(enemy.draw_state, 3);
    steps(1);
    EXPECT_EQ(enemy.draw_state, 0);
  }
}

TEST_F(WorldSight, CavesUseTheSeenCellsInsideBuildingsToo) {
  gen::fill_region(10, 10, 13, 12, 3);
  gen::add_unit(0, 0, 20, 11);  // outside the building, seeing columns 10 to 30
  unit_record& enemy = gen::add_unit(60, 1, 12, 11);
  enemy.draw_state = 0;
  steps(2);
  EXPECT_EQ(enemy.draw_state, 0);  // on the surface only a watcher inside sees it
  underground = 1;
  steps(1);
  EXPECT_EQ(enemy.draw_state, 2);
}

TEST_F(WorldSight, HiddenUnitsAreNeverSeen) {
  fog_of_war_mode = 1;
  unit_record& own = gen::add_unit(1, 0, 5, 5);
  own.hidden = 1;
  unit_record& enemy = gen::add_unit(60, 1, 6, 5);
  enemy.hidden = 1;
  unit_record& animal = gen::add_unit(120, 2, 7, 5, 21);
  animal.hidden = 1;
  steps(3);
  EXPECT_EQ(own.draw_state, 0);
  EXPECT_EQ(enemy.draw_state, 0);
  EXPECT_EQ(animal.draw_state, 0);
  EXPECT_EQ(occupancy_plane[cell(5, 5)], 0);
  EXPECT_EQ(occupancy_plane[cell(6, 5)], 0);
  EXPECT_EQ(called("scan_for_enemies(1)"), 0);
}

TEST_F(WorldSight, BodiesAndUnitsInBuildingsKeepTheirSight) {
  fog_of_war_mode = 1;
  unit_record& body = gen::add_unit(60, 1, 5, 5);
  body.status = 2;
  body.draw_state = 0;
  unit_record& walker = gen::add_unit(3, 0, 8, 8);
  walker.status = 2;    // inside a building
  walker.stepped = 30;  // its sight fades by one each scan
  steps(2);
  EXPECT_EQ(body.draw_state, 2);
  EXPECT_EQ(called("scan_for_enemies(3)"), 1);
}

TEST_F(WorldSight, AnimalCompanionsLookOut) {
  struct {
    std::uint8_t sprite, task;
    const char* call;
  } cases[] = {
      {22, 11, "reveal_radius_10"},  {23, 16, "scan_for_enemies"}, {19, 12, "scan_for_enemies"},
      {38, 102, "scan_for_enemies"}, {19, 2, "wild_bear_watch"},   {21, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.sprite));
    gen::build_map(W, H);
    unit_record& a = gen::add_unit(120, 2, 5, 5, c.sprite);
    a.task = c.task;
    steps(1);
    for (const char* name : {"reveal_radius_10", "scan_for_enemies", "wild_bear_watch"})
      EXPECT_EQ(called(std::string(name) + "(120)"), c.call && std::string(c.call) == name ? 1 : 0) << name;
    silent_world_update = 2;
    steps(1);
    silent_world_update = 0;
    // Nobody looks out (the animals still take their own step).
    for (const char* name : {"reveal_radius_10", "scan_for_enemies", "wild_bear_watch"})
      EXPECT_EQ(called(std::string(name) + "(120)"), 0) << name;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"update_world", "update_projectiles", "update_smoke_puffs", "update_npcs"}));
  }
}

TEST_F(WorldSight, OwnBuildingsAreMarkedOnTheSurface) {
  gen::fill_region(10, 10, 13, 12, 3);
  gen::add_unit(0, 0, 11, 11);
  unit_record& enemy = gen::add_unit(60, 1, 12, 11);
  (void)enemy;
  steps(2);  // the first step gives the unit its building
  EXPECT_EQ(occupied_regions[3], 1);
  EXPECT_EQ(occupied_regions[4], 0);
  underground = 1;
  occupied_regions.fill(0);
  steps(1);
  EXPECT_EQ(occupied_regions[3], 0);  // not rebuilt in a cave
}

}  // namespace
