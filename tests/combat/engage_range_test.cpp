// Whether a unit has reached its target: beside it for close combat, within
// its weapon's range for a shot, and where it must stand to shoot.
#include <array>
#include <vector>

#include "combat/range_tests.h"
#include "combat/unit_update.h"
#include "combat/unit_update_state.h"
#include "movement/unit_cells.h"
#include "world/cell_queries.h"
#include "world_fixture.h"

namespace {

using EngageRange = WorldStep;

struct range_case {
  const char* name;
  int action;
  int tx, ty;  // the target's cell; the unit stands on (10, 10)
  int range;
  bool on_goal;  // the pixel goal is the unit's own position
  bool on_destination;
  bool boat;
  int facing;
  bool want;
  int want_action;
  int want_goal_cell;  // -1: the goal stays where it was
  int want_shot;       // -1: not set
};

TEST_F(EngageRange, ApproachOrInRange) {
  const range_case cases[] = {
      {"close combat beside, on its destination", 4, 11, 11, 1, false, true, false, 0, true, 4, -1, -1},
      {"close combat beside, off its destination", 4, 11, 10, 1, true, false, false, 0, false, 4, -1, -1},
      {"close combat two cells off", 4, 12, 10, 1, true, true, false, 0, false, 4, -1, -1},
      {"a shot beside becomes close combat, on its goal", 3, 9, 9, 5, true, true, false, 0, true, 4, -1, -1},
      {"a shot beside becomes close combat, off its goal", 3, 10, 11, 5, false, true, false, 0, false, 4, -1, -1},
      {"in range on its goal", 3, 13, 14, 5, true, false, false, 0, true, 3, -1, 5},
      {"in range in a boat, off its goal", 3, 13, 14, 5, false, false, true, 0, true, 3, -1, 5},
      {"in range, off its goal, facing south", 3, 13, 14, 5, false, false, false, 0, false, 3, 11 * 100 + 11, -1},
      {"in range, off its goal, facing south-west", 3, 13, 14, 5, false, false, false, 3, false, 3, 10 * 100 + 11, -1},
      {"in range, off its goal, facing north", 3, 13, 14, 5, false, false, false, 8, false, 3, 10 * 100 + 10, -1},
      {"in range, off its goal, facing east", 3, 13, 14, 5, false, false, false, 12, false, 3, 11 * 100 + 10, -1},
      {"in range, off its goal, facing south-east", 3, 13, 14, 5, false, false, false, 14, false, 3, 11 * 100 + 11,
       -1},
      {"just beyond range", 3, 14, 14, 5, true, true, false, 0, false, 3, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = gen::add_unit(2, 0, 10, 10);
    gen::add_unit(60, 1, c.tx, c.ty);
    u.action = std::uint8_t(c.action);
    u.target_unit = 60;
    u.weapon_range = std::uint8_t(c.range);
    u.facing = std::uint8_t(c.facing);
    u.boat_plus_one = c.boat ? 1 : 0;
    u.cell_tl = cell(10, 10);
    u.cell_tr = cell(11, 10);
    u.cell_bl = cell(10, 11);
    u.cell_br = cell(11, 11);
    u.approach_state = 99;
    u.step_x = c.on_goal ? u.x : u.x + 7;
    u.step_y = u.y;
    u.dest_x = c.on_destination ? u.x : u.x + 25;
    u.dest_y = u.y;
    first_npc_slot = 8;  // slot 2 walks a route of the party's
    u.last_waypoint = 3;
    const std::int32_t goal_x = u.step_x;
    EXPECT_EQ(approach_or_in_range(2), c.want);
    EXPECT_EQ(u.action, c.want_action);
    EXPECT_EQ(measured_target, 60);
    EXPECT_EQ(measured_distance_sq, (c.tx - 10) * (c.tx - 10) + (c.ty - 10) * (c.ty - 10));
    if (c.want_goal_cell >= 0) {
      const int gx = c.want_goal_cell / 100, gy = c.want_goal_cell % 100;
      EXPECT_EQ(u.step_x, gx * 25);
      EXPECT_EQ(u.step_y, gy * 25);
      EXPECT_EQ(u.dest_x, gx * 25);
      EXPECT_EQ(u.dest_y, gy * 25);
      EXPECT_EQ(u.last_waypoint, 0);  // the cell to fire from ends his walk
    } else {
      EXPECT_EQ(u.step_x, goal_x);
      EXPECT_EQ(u.last_waypoint, 3);
    }
    EXPECT_EQ(u.approach_state, c.want_shot >= 0 ? c.want_shot : 99);
  }
}

// In range off its goal, facing south: the corner cell ahead is (11, 11),
// unless a friend stands there or makes for it; then the nearest cell of
// its own and the eight round it that no friend holds and from which the
// target is still in range; none: it fires from where it stands.
TEST_F(EngageRange, TheCellToFireFromIsNoFriendsCell) {
  const struct {
    const char* name;
    std::vector<std::array<int, 2>> friends;  // standing there
    int walker_to;                            // a friend walking to this cell (x * 100 + y), -1 none
    int enemy_on;                             // an enemy standing there, -1 none
    int want_goal;                            // x * 100 + y, -1: where it stands, and fires
  } cases[] = {
      {"nobody there", {}, -1, -1, 1111},
      {"an enemy on the cell ahead", {}, -1, 1111, 1111},
      {"a friend on the cell ahead", {{11, 11}}, -1, -1, 1010},
      {"a friend making for the cell ahead", {}, 1111, -1, 1010},
      {"friends on it and on its own cell", {{11, 11}, {10, 10}}, -1, -1, 1110},
      {"friends on every cell round it in range",
       {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {10, 10}, {11, 10}, {9, 11}, {10, 11}, {11, 11}},
       -1,
       -1,
       -1},
  };
  fill_neighbour_offsets();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& u = gen::add_unit(2, 0, 10, 10);
    gen::add_unit(60, 1, 13, 14);
    int slot = 10;
    for (const auto& f : c.friends) gen::add_unit(slot++, 0, f[0], f[1]);
    if (c.walker_to >= 0) {
      unit_record& w = gen::add_unit(slot++, 0, 20, 20);
      w.step_x = c.walker_to / 100 * 25;
      w.step_y = c.walker_to % 100 * 25;
    }
    if (c.enemy_on >= 0) gen::add_unit(61, 1, c.enemy_on / 100, c.enemy_on % 100);
    u.action = 3;
    u.target_unit = 60;
    u.weapon_range = 5;
    u.x += 7;  // off its cell's corner: its corner cells are (10..11, 10..11)
    u.y += 7;
    update_unit_cells(2);
    u.step_x = u.x + 100;  // its walk's goal lies further on
    u.step_y = u.y;
    u.facing = 0;
    const bool fires = approach_or_in_range(2);
    EXPECT_EQ(fires, c.want_goal < 0);
    if (c.want_goal < 0) {
      EXPECT_EQ(u.step_x, u.x);
      EXPECT_EQ(u.step_y, u.y);
      EXPECT_EQ(u.dest_x, u.x);
      EXPECT_EQ(u.approach_state, 5);  // whole cells to the target
    } else {
      EXPECT_EQ(u.step_x, c.want_goal / 100 * 25);
      EXPECT_EQ(u.step_y, c.want_goal % 100 * 25);
      EXPECT_EQ(u.dest_x, u.step_x);
      EXPECT_EQ(u.dest_y, u.step_y);
    }
  }
}

// Two members on one cell, both in range of the same soldier, with the
// cell of a third above them: the world step keeps each off the cell the
// other holds, and each was sent back onto it to fire, step after step.
// Each fires, and they part.
TEST_F(EngageRange, TwoFriendsOnOneCellBothFire) {
  fill_neighbour_offsets();
  unit_update_mode = 0;
  unit_alert_flag = 1;
  gen::add_unit(3, 0, 10, 9);
  unit_record& soldier = gen::add_unit(60, 1, 10, 4);
  soldier.health = soldier.max_health = 30000;
  for (const int s : {0, 2}) {
    unit_record& m = gen::add_unit(s, 0, 10, 10);
    m.action = 3;
    m.target_unit = 60;
    m.weapon_range = 7;
    m.weapon_kind = 4;  // a musket
    m.health = m.max_health = 3000;
    m.facing = 8;
    m.step_x = 250;  // the goal the step keeping him off his friend's cell left
    m.step_y = 225;
    m.dest_x = 250;
    m.dest_y = 225;
  }
  std::array<int, 3> shots{};
  for (int i = 0; i < 150; ++i) {
    std::array<int, 3> before{};
    for (const int s : {0, 2}) before[std::size_t(s)] = unit_table[std::size_t(s)].firing_step;
    update_units();
    for (const int s : {0, 2})
      if (unit_table[std::size_t(s)].firing_step < before[std::size_t(s)]) ++shots[std::size_t(s)];
    steps(1);
  }
  EXPECT_GE(shots[0], 1);
  EXPECT_GE(shots[2], 1);
  EXPECT_FALSE(unit_table[0].x == unit_table[2].x && unit_table[0].y == unit_table[2].y);
}

TEST_F(EngageRange, WeaponRangeSightAndBeside) {
  unit_record& u = gen::add_unit(2, 0, 10, 10);
  gen::add_unit(60, 1, 13, 14);
  u.target_unit = 60;
  u.weapon_range = 5;
  EXPECT_TRUE(target_in_weapon_range(2));
  // Two rows of wall across the line: the first beside the viewer is looked
  // over, the second blocks.
  gen::fill_tiles(8, 12, 15, 13, gen::wall_tile);
  EXPECT_FALSE(target_in_weapon_range(2));
  gen::fill_tiles(8, 12, 15, 13, gen::grass_tile);
  u.weapon_range = 4;
  EXPECT_FALSE(target_in_weapon_range(2));
  EXPECT_FALSE(beside_target(2));
  gen::add_unit(61, 1, 9, 11);
  u.target_unit = 61;
  EXPECT_TRUE(beside_target(2));
  // Targets and units that are no slot of the table.
  for (int bad : {150, 199, 255}) {
    u.target_unit = std::uint8_t(bad);
    EXPECT_FALSE(approach_or_in_range(2)) << bad;
    EXPECT_FALSE(target_in_weapon_range(2)) << bad;
    EXPECT_FALSE(beside_target(2)) << bad;
  }
  for (int bad : {-1, 150, 1 << 30}) {
    EXPECT_FALSE(approach_or_in_range(bad));
    EXPECT_FALSE(target_in_weapon_range(bad));
    EXPECT_FALSE(beside_target(bad));
  }
}

}  // namespace
