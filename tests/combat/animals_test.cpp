// The animals' own step on builder maps: every second call, patrols and
// guard routes, wandering sectors, the kinds' step rules, pack wolves and
// followers, the raccoon's errands and the animals' frames.
#include <cstring>

#include "combat/npc_animation.h"
#include "combat/npc_stepping.h"
#include "combat/npc_update.h"
#include "combat/raccoon.h"
#include "frontend/shop_state.h"
#include "missions/tutorial_state.h"
#include "movement/unit_stepping.h"
#include "skills_fixture.h"
#include "tools/testfiles/map_builder_orders.h"
#include "world/items.h"

namespace {

// Runs the animals' step on small built maps and checks what it leaves behind: unit fields, the
// item plane and the recorded calls. A test places its units, bends a few fields towards the case
// it wants, then runs one pass with act, or calls the move step, frame or drop function directly.
// Units, planes and counters are globals shared by the tests, so the fixture restarts the pass
// alternation first and clears the tutorial state afterwards. Table tests that depend on the map
// build it anew for each row.
class Animals : public Skills {
 protected:
  void SetUp() override {
    Skills::SetUp();
    people_count = 100;
    // Passes alternate between acting and resting; restarting here makes a test's first
    // update_npcs an acting one, whatever ran before it.
    restart_npc_updates();
  }
  void TearDown() override {
    // The raccoon test switches the tutorial on; left set, these globals would carry over into
    // later tests.
    tutorial_mode = tutorial_step = tutorial_step_done = 0;
    Skills::TearDown();
  }
  // An animal standing on (x, y), arrived, with the task.
  static unit_record& animal(int slot, int x, int y, std::uint8_t sprite, std::uint8_t task) {
    unit_record& a = gen::add_unit(slot, 2, x, y, sprite);
    a.task = task;
    // A destination equal to the position is what counts as arrived. Tests that need an animal
    // still on its way shift x or dest_x afterwards.
    a.dest_x = a.x;
    a.dest_y = a.y;
    a.action = 1;
    return a;
  }
  // One acting call of update_npcs (the next one would rest).
  void act() {
    // Without the restart, every second act in a test would fall on a resting call and change
    // nothing. Clearing the calls makes called() count this pass alone.
    restart_npc_updates();
    calls.clear();
    update_npcs();
  }
  static void set_waypoint(unit_record& u, int i, int x, int y, int wait = 0) {
    // Positions run 25 units to a cell, so cell 15 is stored as 375.
    u.waypoints[i].x = x * 25;
    u.waypoints[i].y = y * 25;
    u.waypoints[i].wait = std::int16_t(wait);
  }
};

TEST_F(Animals, TheyActOnTheFirstCallThenEveryOther) {
  unit_record& a = animal(120, 10, 10, 21, 20);
  a.wait_counter = 9;
  std::vector<int> left;
  for (int i = 0; i < 5; ++i) {
    update_npcs();
    left.push_back(a.wait_counter);
  }
  // Calls 1, 3 and 5 act and take one off the wait: 9 to 8, 7 and 6. Calls 2 and 4 leave it alone.
  EXPECT_EQ(left, (std::vector<int>{8, 8, 7, 7, 6}));
  EXPECT_EQ(called("update_npcs"), 5);
  // A negative count is no wait.
  a.wait_counter = -4;
  // The destination lies four cells east, so an animal that still waited would show by staying at
  // x 250.
  a.dest_x = a.x + 100;
  act();
  EXPECT_EQ(a.wait_counter, 0);
  EXPECT_NE(a.x, 250);
}

TEST_F(Animals, APatrolGoesRoundItsWaypointsOnce) {
  struct {
    const char* name;
    int index, count;
    // to_x is a cell column. After the last waypoint both index and count go to 0, and the animal
    // heads for waypoint 0 at column 5.
    int next_index, next_count, to_x;
  } cases[] = {
      {"to the next", 0, 3, 1, 3, 15},
      {"to the last", 1, 3, 2, 3, 20},
      {"past the last: back to the first, the patrol over", 2, 3, 0, 0, 5},
      {"an index past the count: over", 7, 3, 0, 0, 5},
      {"a count past the table: over", 0, 30, 0, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& a = animal(120, 10, 10, 21, 1);
    set_waypoint(a, 0, 5, 5, -3);
    set_waypoint(a, 1, 15, 5, 4);
    set_waypoint(a, 2, 20, 5);
    a.waypoint_index = std::uint8_t(c.index);
    // last_waypoint holds how many waypoints there are, not the last index: with 3, index 1 still
    // moves on to 2, and index 2 is the end.
    a.last_waypoint = std::uint8_t(c.count);
    act();
    EXPECT_EQ(a.waypoint_index, c.next_index);
    EXPECT_EQ(a.last_waypoint, c.next_count);
    EXPECT_EQ(a.dest_x, c.to_x * 25);
    EXPECT_EQ(a.step_x, c.to_x * 25);
  }
}

TEST_F(Animals, AGuardWalksItsRoute) {
  struct {
    const char* name;
    int count, index;
    bool at_point;
    int waypoints;
    int next_index;
    // Only the sign is read: 0 means the guard keeps to its route or waypoints, and at_point tells
    // which of the two is checked.
    std::int32_t target;  // -1: wanders
  } cases[] = {
      {"at its point: the next", 3, 0, true, 0, 1, 0},
      {"at its last point: the first again", 3, 2, true, 0, 0, 0},
      {"an index past the count: the first", 3, 9, true, 0, 0, 0},
      {"no route (count 6)", 6, 0, true, 0, 0, -1},
      {"no route (count 0)", 0, 0, true, 0, 0, -1},
      {"between points with waypoints left", 3, 0, false, 3, 0, 0},
      {"past its last waypoint: wanders", 3, 0, false, 1, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    unit_record& a = animal(120, 10, 10, 21, 2);
    for (int i = 0; i < 5; ++i) a.patrol_points[i].cell = gen::cell_of(3 + 5 * i, 20);
    a.patrol_state = std::uint8_t(c.count);
    a.patrol_index = std::uint8_t(c.index);
    // Having come to a point means that the target cell is the guard's own cell. The other choice,
    // (30,20), is far enough off not to count as reached.
    a.target_cell = c.at_point ? a.cell : gen::cell_of(30, 20);
    a.last_waypoint = std::uint8_t(c.waypoints);
    a.waypoint_index = 0;
    set_waypoint(a, 1, 12, 3);
    set_waypoint(a, 2, 14, 3);
    // A fixed seed makes the wander cell the same in every run, so the check that dest_x left 250
    // cannot fail by an unlucky draw.
    set_random_state(3);
    act();
    if (c.target < 0) {
      EXPECT_LT(a.dest_y / 25, 29) << "a wander cell";
      EXPECT_NE(a.dest_x, 250);
      continue;
    }
    if (c.at_point) {
      EXPECT_EQ(a.patrol_index, c.next_index);
      // From index 0 the guard turns to point 1, cell (8,20), and plans one path there.
      EXPECT_EQ(a.target_cell, a.patrol_points[c.next_index].cell);
      EXPECT_EQ(called("plan_unit_path(120)"), 1);
    } else {
      // Between points, the guard takes the next waypoint of the path it already has, (12,3), so
      // dest_x becomes 300.
      EXPECT_EQ(a.waypoint_index, 1);
      EXPECT_EQ(a.dest_x, 12 * 25);
      EXPECT_EQ(a.moving, 1);
    }
  }
}

// A guard standing beside the point it makes for, which another animal
// holds, has come to it: on to the next point. Three cells off it has not,
// and with no waypoints left it wanders.
TEST_F(Animals, AGuardBesideItsPointAnotherHoldsGoesOn) {
  for (const int off : {1, 2, 3}) {
    SCOPED_TRACE(off);
    gen::build_map(W, H);
    unit_record& a = animal(120, 10, 10, 21, 2);
    for (int i = 0; i < 5; ++i) a.patrol_points[i].cell = gen::cell_of(10 + off, 10 + 5 * i);
    a.patrol_state = 3;
    a.patrol_index = 0;
    a.target_cell = a.patrol_points[0].cell;
    animal(121, 10 + off, 10, 21, 20);  // stays where it is
    std::memset(occupancy_plane, 0, std::size_t(W * H));
    // The occupancy plane holds slot plus one, with 0 for an empty cell: 122 is the animal in slot
    // 121, and 121 the guard in slot 120.
    occupancy_plane[a.target_cell] = 122;
    occupancy_plane[a.cell] = 121;
    set_random_state(3);
    act();
    // Two cells off still counts as having come to the point; at three the index stays at 0 and no
    // path is planned.
    if (off <= 2) {
      EXPECT_EQ(a.patrol_index, 1);
      EXPECT_EQ(a.target_cell, a.patrol_points[1].cell);
      EXPECT_EQ(called("plan_unit_path(120)"), 1);
    } else {
      EXPECT_EQ(a.patrol_index, 0);
      EXPECT_EQ(called("plan_unit_path(120)"), 0);
    }
  }
}

TEST_F(Animals, WanderSectorsHaveCellsAndNoFight) {
  build_wander_sectors();
  // 40 x 30: columns of sectors 0 to 3 (sector 4 would start on the last
  // column), rows 0 to 2.
  EXPECT_EQ(wander_sector_count(), 12);
  for (int i = 0; i < wander_sector_count(); ++i) {
    EXPECT_LE(wander_sectors()[i].column, 3);
    EXPECT_LE(wander_sectors()[i].row, 2);
  }
  // Of these three units only this one costs a sector: it fights in column 1, row 1, so 12 becomes
  // 11. The unit at (25,5) has action 1, which is no fight, and its sector stays.
  gen::add_unit(60, 1, 15, 15).action = 3;
  gen::add_unit(61, 1, 39, 29).action = 4;  // on the last column: no sector's
  gen::add_unit(62, 1, 25, 5).action = 1;
  build_wander_sectors();
  EXPECT_EQ(wander_sector_count(), 11);
  std::int32_t column = 0, row = 0;
  for (int i = 0; i < 500; ++i) {
    ASSERT_TRUE(pick_wander_cell(&column, &row));
    // The map is 40 x 30, so the last column (39) and last row (29) are never picked.
    ASSERT_TRUE(column >= 0 && column < 39 && row >= 0 && row < 29) << column << "," << row;
    ASSERT_FALSE(column / 10 == 1 && row / 10 == 1);
  }
  // The large map: only its first 200 columns and rows.
  gen::build_map(296, 296);
  build_wander_sectors();
  // Sectors are 10 cells square: 200 / 10 gives 20 each way, 400 in all.
  EXPECT_EQ(wander_sector_count(), 400);
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(pick_wander_cell(&column, &row));
    ASSERT_TRUE(column >= 0 && column <= 199 && row >= 0 && row <= 199) << column << "," << row;
  }
  // No sector at all: a wanderer keeps its destination.
  gen::build_map(1, 1);
  build_wander_sectors();
  EXPECT_EQ(wander_sector_count(), 0);
  EXPECT_FALSE(pick_wander_cell(&column, &row));
}

TEST_F(Animals, ABeaverKeepsToTheWater) {
  gen::fill_tiles(5, 5, 15, 15, gen::water_tile);
  unit_record& b = animal(120, 15, 10, 20, 0);
  b.x += 12;  // its centre on the water's last column
  const std::int32_t x = b.x, y = b.y;
  struct {
    int counter;
    // Whether the blocked beaver picks a new destination column, row or both: count 0 changes
    // both, 1 the column only, 2 the row only.
    bool column, row;
  } cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, true, true}, {-2, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    b.x = x;
    b.y = y;
    b.facing = 12;  // east, onto land
    b.dest_x = x + 200;
    b.dest_y = y;
    b.step_x = x + 200;
    b.step_y = y;
    b.wait_counter = std::int16_t(c.counter);
    // Seeded so that the newly picked column and row are known to differ from the old ones, which
    // the two inequality checks below rely on.
    set_random_state(11);
    npc_move_step(120);
    EXPECT_EQ(b.x, x);  // back in the water
    EXPECT_EQ(b.y, y);
    EXPECT_EQ(b.dest_x != x + 200, c.column);
    EXPECT_EQ(b.dest_y != y, c.row);
    // A count outside 0 to 2 is taken as 0, so 3 and -2 both end at 1. Count 2 ends at 3, which
    // the next blocked step would take as 0 again.
    EXPECT_EQ(b.wait_counter, (c.counter >= 0 && c.counter <= 2 ? c.counter : 0) + 1);
  }
  // In the water it swims on.
  b.facing = 4;
  b.dest_x = x - 100;
  b.dest_y = y;
  npc_move_step(120);
  EXPECT_LT(b.x, x);
  EXPECT_EQ(b.moving, 1);
  // A step that succeeds clears the count of blocked ones, and drawn_x keeps the position from
  // before the step.
  EXPECT_EQ(b.wait_counter, 0);
  EXPECT_EQ(b.drawn_x, x);
}

TEST_F(Animals, ABearThatRunsIntoWhatItMayNotPassFights) {
  struct {
    const char* name;
    int network;
    std::uint8_t other_side, other_sprite;
    bool fight;
  } cases[] = {
      {"an enemy", 0, 1, 24, true},
      {"another bear in a network game", 2, 2, 19, true},
      {"another bear in single play: they pass", 0, 2, 19, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    network_mode = c.network;
    unit_record& a = animal(120, 10, 10, 19, 0);
    unit_record& b = gen::add_unit(121, c.other_side, 11, 10, c.other_sprite);
    a.moving = b.moving = 1;
    a.facing = 12;
    a.dest_x = 400;
    // This puts the bear at 260, with the other unit at 275 straight ahead.
    a.x += 10;  // a step from touching
    b.dest_x = 100;
    npc_move_step(120);
    EXPECT_EQ(a.action, c.fight ? 4 : 1);
    // The blocked step is undone in both outcomes; bears that may pass each other wait 5 instead
    // of fighting.
    EXPECT_EQ(a.x, 260);  // back where it stepped from
    if (!c.fight) {
      EXPECT_EQ(a.wait_counter, 5);
      continue;
    }
    EXPECT_EQ(a.target_unit, 121);
    EXPECT_EQ(b.action, 4);
    EXPECT_EQ(b.target_unit, 120);
    if (c.other_side == 1) {
      EXPECT_EQ(b.needs_update, 2);  // an enemy fights
    }
    // Each destination becomes the position of the unit's own cell, 10 x 25 and 11 x 25, although
    // the first bear stands at 260.
    EXPECT_EQ(a.dest_x, 250);  // both stopped on their cells
    EXPECT_EQ(b.dest_x, 275);
  }
  network_mode = 0;
}

TEST_F(Animals, APackWolfFollowsItsLeaderAndEndsThePass) {
  unit_record& leader = animal(110, 20, 20, 38, 0);
  leader.action = 1;
  unit_record& w = animal(120, 10, 10, 38, 3);
  // For a pack wolf, npc_state holds the leader's slot.
  w.npc_state = 110;
  w.action_timer = 2;
  w.x += 5;  // still on its way
  unit_record& later = animal(130, 5, 5, 21, 20);
  later.wait_counter = 3;
  act();
  EXPECT_EQ(called("plan_unit_path(120)"), 1);
  EXPECT_EQ(path_target_cell, leader.cell);
  EXPECT_EQ(w.action_timer, 100);
  // Slot 130 comes after the wolf's slot 120, so its untouched wait shows that the pass stopped
  // there.
  EXPECT_EQ(later.wait_counter, 3);  // the pass ended with the wolf
  // The leader attacks: the wolf joins it on its target.
  unit_record& prey = gen::add_unit(70, 1, 25, 25);
  leader.action = 3;
  leader.target_unit = 70;
  w.action_timer = 1;
  act();
  EXPECT_EQ(w.action, 4);
  EXPECT_EQ(path_target_cell, prey.cell);
  // A leader number past the table: no pack to follow.
  w.npc_state = 200;
  w.action_timer = 1;
  w.action = 1;
  act();
  // The wait goes from 3 to 2 because this pass runs on past the wolf. It also shows that the
  // second pass had stopped at the wolf, or the wait would be lower.
  EXPECT_EQ(later.wait_counter, 2);
}

TEST_F(Animals, AFollowerGivesUpBeyondFifteenCells) {
  for (const int distance : {15, 16}) {
    SCOPED_TRACE(distance);
    gen::build_map(W, H);
    unit_record& bear = animal(120, 5, 5, 19, 0);
    bear.action = 4;
    bear.action_timer = 1;
    bear.x += 3;
    bear.target_unit = 60;
    // The target also stands two rows lower, yet 15 columns off is still near enough, so the rows
    // are not added to the distance.
    unit_record& t = gen::add_unit(60, 1, 5 + distance, 7);
    t.moving = 1;
    act();
    EXPECT_EQ(bear.action, distance == 15 ? 4 : 1);
    EXPECT_EQ(bear.target_cell, distance == 15 ? t.cell : 0);
  }
}

TEST_F(Animals, TheRaccoonFetchesAndDelivers) {
  init_item_names();
  network_mode = 2;
  unit_record& hero = gen::add_unit(1, 0, 20, 20);
  unit_record& r = gen::add_animal(120, 10, 10, 23, 1);
  r.dest_x = r.x;
  r.dest_y = r.y;
  // Explosives, a body and an item the shop keeps back are left.
  shop_stock_entry[7].not_sold = 1;
  // A level's items carry 128 on top of their kind: 169 is 41 and 135 is 7, so both forms of the
  // explosives and of the kept-back item are tried. 319 is the body.
  for (const int code : {41, 169, 319, 7, 135}) {
    SCOPED_TRACE(code);
    gen::set_item(10, 10, std::uint16_t(code));
    act();
    EXPECT_EQ(r.inventory[0], 0);
    EXPECT_EQ(item_plane[gen::cell_of(10, 10)], code);
  }
  shop_stock_entry[7].not_sold = 0;
  gen::set_item(10, 10, 128 + 24);  // a level's item: taken as kind 24
  tutorial_mode = 1;
  tutorial_step = 14;
  act();
  EXPECT_EQ(r.inventory[0], 24);
  EXPECT_EQ(item_plane[gen::cell_of(10, 10)], 0);
  // The escape is a single byte for the accented o, and it ends at the l, which is no hex digit.
  EXPECT_EQ(text(), "Faites apporter les explosifs au personnage qui contr\xf4le le Raton-Laveur.");
  EXPECT_EQ(fx(), "FX_RACCN.WAV");
  // Carrying one, it takes no second.
  gen::set_item(10, 10, 5);
  act();
  EXPECT_EQ(r.inventory[0], 24);
  // Clears the cell again, so that the delivery below can lay the item on the raccoon's own cell.
  gen::set_item(10, 10, 0);
  // Its leader two cells off: it keeps the item; beside it: delivered.
  act();
  EXPECT_EQ(r.inventory[0], 24);
  hero.x = 11 * 25;
  hero.y = 11 * 25;
  // The position was changed by hand, so the hero's cell has to be worked out again before the
  // raccoon can find it near.
  set_unit_cells(hero);
  r.selected = 1;
  act();
  EXPECT_EQ(r.inventory[0], 0);
  // The item comes back as plain kind 24, without the 128 it was picked up with.
  EXPECT_EQ(item_plane[gen::cell_of(10, 10)], 24);
  EXPECT_EQ(r.task, 0);
  EXPECT_EQ(r.leader_slot, no_unit);
  EXPECT_EQ(r.action, 0);
  EXPECT_EQ(r.selected, 0);
  EXPECT_EQ(tutorial_step_done, 1);
  // In the network game the drop is also sent, once, as kind, cell and the raccoon's slot.
  EXPECT_EQ(sent(119), (std::vector<std::vector<int>>{{24, gen::cell_of(10, 10), 120}}));
}

TEST_F(Animals, ADroppedItemGoesToTheFirstCellThatTakesIt) {
  unit_record& u = gen::add_unit(120, 2, 10, 10, 23);
  u.inventory[0] = 12;
  // Refused in turn: item 0, an item number of 70, and slot 150, where no unit was placed.
  EXPECT_FALSE(drop_item_near_unit(120, 0));
  EXPECT_FALSE(drop_item_near_unit(120, 70));
  EXPECT_FALSE(drop_item_near_unit(150, 12));
  gen::set_item(10, 10, 3);
  gen::set_tile(9, 10, gen::wall_tile);
  EXPECT_TRUE(drop_item_near_unit(120, 12));
  EXPECT_NE(item_plane[gen::cell_of(9, 10)], 12);
  int placed = 0;
  // Counts over the whole map, so an item that was lost or laid twice would both show.
  for (int c = 0; c < W * H; ++c) placed += item_plane[c] == 12;
  EXPECT_EQ(placed, 1);
}

TEST_F(Animals, FramesByFormFacingAndCounter) {
  struct {
    const char* name;
    std::uint8_t sprite;
    int facing, action, moving, counter;
    std::uint8_t deer, beaver;
    // frame is written as the first frame for the form and facing plus the step: the wolf walking
    // east at counter 5 gives 114 + 5. Some cycles turn back or run at half pace: the walking bear
    // shows 18 + 2 at counter 2 and 18 + 1 at 3, and the biting wolf at counter 5 is on step 2.
    // next is the counter left behind.
    int frame, next;
  } cases[] = {
      {"wolf walking east", 38, 12, 1, 1, 5, 0, 0, 114 + 5, 6},
      {"wolf walking west wraps at 24", 38, 4, 1, 1, 23, 0, 0, 36 + 23, 0},
      {"wolf walking north wraps at 18", 38, 8, 1, 1, 17, 0, 0, 78 + 17, 0},
      {"wolf standing", 38, 2, 1, 0, 4, 0, 0, 18, 5},
      {"wolf biting south-east", 38, 14, 4, 0, 5, 0, 0, 156 + 21 + 2, 6},
      {"wolf biting wraps after 8", 38, 0, 4, 0, 8, 0, 0, 156, 0},
      {"bear fighting north", 19, 8, 4, 1, 2, 0, 0, 24 + 12 + 1, 3},
      {"bear walking", 19, 12, 1, 1, 2, 0, 0, 18 + 2, 3},
      {"bear walking wraps at 4", 19, 12, 1, 1, 3, 0, 0, 18 + 1, 0},
      {"snake slithering", 37, 4, 1, 1, 4, 0, 0, 6 + 2, 5},
      {"snake wraps at 8", 37, 4, 1, 1, 7, 0, 0, 6 + 1, 0},
      {"eagle always flies", 22, 10, 1, 0, 11, 0, 0, 76 + 11, 0},
      {"eagle north wraps at 16", 22, 8, 1, 0, 15, 0, 0, 60 + 15, 0},
      {"a deer skin walking", 24, 8, 1, 1, 3, 1, 0, 24 + 3, 4},
      {"a deer skin standing", 24, 8, 1, 0, 3, 1, 0, 24, 4},
      {"a beaver skin", 24, 0, 1, 1, 1, 0, 2, 1, 2},
      {"a counter a file brings", 20, 0, 1, 1, 200, 0, 0, 0, 0},
      {"a facing a file brings", 20, 40, 1, 1, 1, 0, 0, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unit_record& u = gen::add_unit(120, 2, 5, 5, c.sprite);
    u.facing = std::uint8_t(c.facing);
    u.action = std::uint8_t(c.action);
    u.moving = std::uint8_t(c.moving);
    u.anim_counter = std::uint8_t(c.counter);
    u.skill_active[14] = c.deer;
    u.skill_active[15] = c.beaver;
    // The call also advances anim_counter, so it must run exactly once for each row, before the
    // counter is checked.
    EXPECT_EQ(npc_animation_frame(120), c.frame);
    EXPECT_EQ(u.anim_counter, c.next);
  }
}

}  // namespace
