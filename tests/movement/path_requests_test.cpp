// Path requests: the one long computation per world step and the parked
// requests, blocked goals, enemy groups, occupancy, the level fix-ups and
// the home fort's marking.
#include "movement/barricade_heights.h"
#include "movement/free_neighbour_cell.h"
#include "path_fixture.h"
#include "tools/testfiles/movement_maps.h"
#include "world/level_file.h"
#include "world/world_folder.h"

namespace {

using Requests = PathUnits;

// plan_unit_path is called directly here, not through the fixture's plan(), because plan() clears
// long_path_done before each request. With the flag left standing, all these calls count as one
// world step: slot 0 gets the long computation, and slots 1 to 7 are parked.
TEST_F(Requests, EightOwnUnitsTakeTheirLongComputationsInTurn) {
  const gen::map_route r = gen::build_eight_behind_wall();
  reset_request_switches();
  gen::add_unit(60, 1, 5, 25);  // an enemy in the same step
  const std::int32_t goal = cell(r.goal_x, r.goal_y);
  // The goal is written again before each call, so no request depends on what the previous one
  // left in path_target_cell.
  for (int s = 0; s < 8; ++s) {
    path_target_cell = goal;
    plan_unit_path(s);
  }
  path_target_cell = goal;
  plan_unit_path(60);
  EXPECT_GE(unit_table[0].last_waypoint, 1);
  EXPECT_EQ(unit_side_records[0].pending_path, 0);
  for (int s = 1; s < 8; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    const unit_side_record& side = unit_side_records[std::size_t(s)];
    EXPECT_EQ(side.pending_path, 1) << s;
    EXPECT_EQ(side.pending_goal, goal) << s;
    EXPECT_EQ(side.pending_forced, 0) << s;
    // A parked unit already carries the final goal in step_x, step_y and target_cell, although its
    // route is still to be computed.
    EXPECT_EQ(u.step_x, r.goal_x * 25) << s;
    EXPECT_EQ(u.step_y, r.goal_y * 25) << s;
    EXPECT_EQ(u.target_cell, goal) << s;
  }
  EXPECT_EQ(unit_side_records[60].pending_path, 0);  // enemies are never parked
  EXPECT_GE(unit_table[60].last_waypoint, 1);

  // One parked request per world step, in slot order.
  for (int step = 1; step < 8; ++step) {
    // The log is emptied at every step so that the count below covers this step alone.
    calls.clear();
    run_deferred_path();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "plan_unit_path(" + std::to_string(step) + ")"), 1);
    // Slots up to the current step have been served and the rest still wait: after step 3, slots 1
    // to 3 read 0 and slots 4 to 7 read 1.
    for (int s = 1; s < 8; ++s) EXPECT_EQ(unit_side_records[std::size_t(s)].pending_path, s > step ? 1 : 0) << step;
    EXPECT_GE(unit_table[std::size_t(step)].last_waypoint, 1) << step;
    // Serving a parked request uses up the step's one long computation, so a new long request in
    // the same step would have to be parked.
    EXPECT_EQ(long_path_done, 1);
  }
  // With nothing left to serve, the run clears long_path_done and plans no unit. Its own entry is
  // the single line in the log.
  calls.clear();
  run_deferred_path();
  EXPECT_EQ(long_path_done, 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "run_deferred_path"), 1);
  EXPECT_EQ(calls.size(), 1u);
}

// Slot 0 has status 1 and slot 1 is on side 1, so both are passed over but keep their requests.
// Slot 2 is the first that qualifies and is served. Slot 3 also qualifies, but has to wait for the
// next world step.
TEST_F(Requests, ParkedRequestsOfRemovedUnitsAndEnemiesWait) {
  gen::build_eight_behind_wall();
  for (int s = 0; s < 4; ++s) {
    unit_side_records[std::size_t(s)].pending_path = 1;
    unit_side_records[std::size_t(s)].pending_goal = cell(34, 13);
  }
  unit_table[0].status = 1;
  unit_table[1].side = 1;
  run_deferred_path();
  EXPECT_EQ(unit_side_records[0].pending_path, 1);
  EXPECT_EQ(unit_side_records[1].pending_path, 1);
  EXPECT_EQ(unit_side_records[2].pending_path, 0);
  EXPECT_EQ(unit_side_records[3].pending_path, 1);
  EXPECT_EQ(unit_table[2].target_cell, cell(34, 13));
}

// The leader has formation index 0 and the member 2, so a click on column 30 sends the member to
// column 32. When the request is parked, the goal kept is the clicked column 30, while dest_x
// still holds 32 * 25 = 800.
TEST_F(Requests, AParkedGoalKeepsNoFormationOffset) {
  gen::build_eight_behind_wall();
  unit_table[0].formation_index = 0;
  unit_table[1].formation_index = 2;  // two columns right of the leader
  path_group_leader = 0;
  path_in_formation = 1;
  // Setting the flag by hand makes this request the second long one of the step, which is what
  // gets it parked.
  long_path_done = 1;  // a long computation ran in this step
  path_target_cell = cell(30, 13);
  plan_path_from_position(1);
  EXPECT_EQ(unit_side_records[1].pending_path, 1);
  EXPECT_EQ(unit_side_records[1].pending_goal, cell(30, 13));
  EXPECT_EQ(unit_table[1].target_cell, cell(30, 13));
  EXPECT_EQ(unit_table[1].step_x, 30 * 25);
  // Its destination was set for the offset goal before the walk failed.
  EXPECT_EQ(unit_table[1].dest_x, 32 * 25);
}

TEST_F(Requests, AForcedParkedRequestStaysForcedUntilTheLevelChanges) {
  // 31 columns away: only a forced request searches the grid.
  gen::build_map(60, 40);
  gen::fill_tiles(20, 2, 20, 37, gen::wall_tile);
  gen::add_unit(3, 0, 2, 20);
  unit_side_record& side = unit_side_records[3];
  // The flag is set once, outside the loop, while pending_path and the goal are set again in each
  // round. The second round therefore searches the whole map only if the first left pending_forced
  // standing.
  side.pending_forced = 1;
  for (int k = 0; k < 2; ++k) {
    side.pending_path = 1;
    side.pending_goal = cell(33, 20);
    // An empty search brings the expanded count back to 0, so the count read below comes from the
    // parked request.
    find_path({0, 0, 0, 0, 0, 0}, 0);
    run_deferred_path();
    EXPECT_GT(path_expanded_count(), 401) << k;  // the whole map
    // The global switch is back at rest after the run, so the force does not carry over to the
    // next unit's request. The unit's own record keeps it.
    EXPECT_EQ(path_forced, 0);
    EXPECT_EQ(side.pending_forced, 1);
    EXPECT_GE(unit_table[3].last_waypoint, 1);
  }
  // A forced request parked behind another keeps the flag.
  unit_side_records[4] = unit_side_record{};
  gen::add_unit(4, 0, 2, 22);
  // The step's long computation is marked as spent, so the forced request of slot 4 is parked, and
  // path_forced has to be copied into its record.
  long_path_done = 1;
  path_forced = 1;
  path_target_cell = cell(33, 20);
  plan_unit_path(4);
  path_forced = 0;
  EXPECT_EQ(unit_side_records[4].pending_forced, 1);
  clear_parked_path_requests();
  for (const unit_side_record& r : unit_side_records) {
    EXPECT_EQ(r.pending_path, 0);
    EXPECT_EQ(r.pending_forced, 0);
  }
}

// Among the cells around the occupied goal, the one nearest the walker is taken. In the border
// rows the walker stands at (0, 5) beside the goal (1, 5). An enemy may take column 0 and gets (0,
// 5), but an own unit, or an enemy in a network game, is kept off the edge and gets (1, 4).
TEST_F(Requests, AnOccupiedGoalMovesToTheNearestNeighbour) {
  struct row {
    const char* name;
    int side;
    int network;
    int unit_x, unit_y;
    int goal_x, goal_y;
    int expected_x, expected_y;
  };
  const row rows[] = {
      {"walker west", 0, 0, 5, 20, 20, 20, 19, 20},
      {"walker north-west: a tie, first in ring order", 0, 0, 5, 5, 20, 20, 19, 19},
      {"walker south", 0, 0, 20, 35, 20, 20, 20, 21},
      {"own unit on the border band", 0, 0, 0, 5, 1, 5, 1, 4},
      {"enemy may take the edge", 1, 0, 0, 5, 1, 5, 0, 5},
      {"enemy in a network game keeps off it", 1, 2, 0, 5, 1, 5, 1, 4},
  };
  for (const row& r : rows) {
    gen::build_map(40, 40);
    unit_record& u = gen::add_unit(2, r.side, r.unit_x, r.unit_y);
    network_mode = r.network;
    gen::add_unit(40, 0, r.goal_x, r.goal_y);
    // An occupancy mark is the slot number plus one, here 41 for slot 40, which leaves 0 to mean a
    // free cell.
    occupancy_plane[cell(r.goal_x, r.goal_y)] = 41;
    // A neighbour that is itself occupied still counts.
    occupancy_plane[cell(r.expected_x, r.expected_y)] = 42;
    // The cell search is called without the planner, so its inputs are set by hand: the switch,
    // the planned cell, and the destination in pixels at 25 to a cell.
    avoid_occupied_cells = 1;
    planned_target_cell = cell(r.goal_x, r.goal_y);
    u.dest_x = r.goal_x * 25;
    u.dest_y = r.goal_y * 25;
    EXPECT_TRUE(find_free_cell_near_target(2)) << r.name;
    EXPECT_EQ(u.dest_x, r.expected_x * 25) << r.name;
    EXPECT_EQ(u.dest_y, r.expected_y * 25) << r.name;
    EXPECT_EQ(u.step_x, r.expected_x * 25) << r.name;
    network_mode = 0;
  }
  // A free goal stays.
  unit_record& u = gen::add_unit(2, 0, 5, 5);
  // 300 is 12 * 25, the pixel position of the free cell (12, 12). The search must return false and
  // leave it alone.
  u.dest_x = u.dest_y = 300;
  planned_target_cell = cell(12, 12);
  EXPECT_FALSE(find_free_cell_near_target(2));
  EXPECT_EQ(u.dest_x, 300);
}

// On a map 100 cells wide, cell 1234 is column 34, row 12, so the corner is at 34 * 25 = 850 and
// 12 * 25 = 300. The 7 and 11 pixels added to the position must not show in the destination.
TEST_F(Requests, SnapToCell) {
  gen::build_map(100, 40);
  unit_record& u = gen::add_unit(5, 0, 34, 12);
  u.x += 7;
  u.y += 11;
  ASSERT_EQ(u.cell, 1234);
  snap_unit_to_cell(5);
  EXPECT_EQ(u.dest_x, 850);
  EXPECT_EQ(u.step_x, 850);
  EXPECT_EQ(u.dest_y, 300);
  EXPECT_EQ(u.step_y, 300);
}

// Planning the leader also plans its followers, each at the goal plus its formation difference
// from the leader. With the goal (25, 20), slot 61 at (-1, 0) goes to (24, 20) and slot 63 at (0,
// 2) to (25, 22). Followers with action 3 or 4 are skipped. A target_cell of -1 shows that a unit
// was not planned.
TEST_F(Requests, AnEnemyLeaderReplansItsFollowersWithOffsets) {
  unit_record& leader = gen::add_unit(60, 1, 10, 10);
  leader.leader_slot = 200;
  leader.formation_index = 0;
  leader.formation_leader = 0;
  struct follower {
    int slot, x, y;
    std::uint8_t action;
    int dx, dy;
  };
  const follower fs[] = {{61, 9, 10, 0, -1, 0}, {62, 11, 10, 3, 1, 0}, {63, 10, 11, 1, 0, 2}, {64, 12, 12, 4, 2, 2}};
  for (const follower& f : fs) {
    unit_record& u = gen::add_unit(f.slot, 1, f.x, f.y);
    u.leader_slot = 60;
    u.action = f.action;
    u.formation_index = std::int16_t(f.dx);
    u.formation_leader = std::int16_t(f.dy);
    u.target_cell = -1;
  }
  // Its leader is 61, itself a follower of 60. Re-planning covers the leader's direct followers
  // and does not pass down to theirs.
  unit_record& other = gen::add_unit(65, 1, 5, 5);  // another group
  other.leader_slot = 61;
  other.target_cell = -1;
  path_group_leader = 60;
  calls.clear();
  plan(60, 25, 20);
  const std::vector<std::string> planned(calls.begin(), calls.end());
  // The log also fixes the order: the leader first, then its followers by rising slot.
  EXPECT_EQ(planned, (std::vector<std::string>{"plan_unit_path(60)", "plan_unit_path(61)", "plan_unit_path(63)"}));
  EXPECT_EQ(unit_table[61].target_cell, cell(24, 20));
  EXPECT_EQ(unit_table[63].target_cell, cell(25, 22));
  EXPECT_EQ(unit_table[62].target_cell, -1);  // attacking: left alone
  EXPECT_EQ(unit_table[64].target_cell, -1);  // following: left alone
  EXPECT_EQ(unit_table[65].target_cell, -1);
  EXPECT_EQ(leader.target_cell, cell(25, 20));
  EXPECT_EQ(path_in_formation, 1);
  // A follower planned alone keeps its offset against the group leader.
  unit_table[61].target_cell = -1;
  // path_in_formation is still 1 from the group's planning, since plan() does not reset it, and
  // path_group_leader is still 60. That is what gives the lone follower its offset.
  plan(61, 25, 20);
  EXPECT_EQ(unit_table[61].target_cell, cell(24, 20));
  // plan_path_from_position does not re-plan the group.
  calls.clear();
  path_target_cell = cell(25, 20);
  plan_path_from_position(60);
  EXPECT_EQ(calls, std::vector<std::string>{"plan_path_from_position(60)"});
}

// plan_unit_path takes the unit's own mark off its cell while it plans and writes it afterwards,
// whereas plan_path_from_position leaves the occupancy as it finds it. The same goal therefore
// gives different destinations through the two calls.
TEST_F(Requests, OccupancyPositionAndFacing) {
  // The goal is the unit's own cell: freed, it stays the destination; left
  // marked, the destination moves beside it.
  unit_record& u = gen::add_unit(7, 0, 10, 10);
  u.x += 5;
  occupancy_plane[u.cell] = 8;
  plan(7, 10, 10);
  EXPECT_EQ(u.dest_x, 250);
  EXPECT_EQ(occupancy_plane[u.cell], 8);
  EXPECT_EQ(u.x, 255);

  u.facing = 0;
  path_target_cell = cell(10, 10);
  plan_path_from_position(7);
  // The new cell may share a row or a column with the old one, so the check is that the two
  // coordinates do not both match.
  EXPECT_NE(u.dest_x == 250 && u.dest_y == 250, true);
  EXPECT_EQ(occupancy_plane[u.cell], 8);
  occupancy_plane[u.cell] = 0;
  plan_path_from_position(7);
  EXPECT_EQ(occupancy_plane[u.cell], 0);

  // The facing stays as the planner left it: toward the goal.
  u.facing = 0;
  plan(7, 30, 10);
  EXPECT_EQ(u.facing, 12);
  EXPECT_EQ(u.x, 255);
  EXPECT_EQ(u.y, 250);
  // The cell was unmarked before this call, so plan_unit_path does not put back the old value: it
  // writes slot plus one, 8 for slot 7.
  EXPECT_EQ(occupancy_plane[u.cell], 8);
}

TEST_F(Requests, MarkerTileAndBarricadeHeights) {
  detect_marker_tile();
  EXPECT_EQ(marker_tile_present, 0);
  // (39, 39) is the map's last cell, 39 * 40 + 39 = 1599, so the scan has to run up to the full
  // cell count.
  gen::set_tile(39, 39, gen::marker_tile);
  detect_marker_tile();
  EXPECT_EQ(marker_tile_present, 1);
  gen::set_tile(39, 39, gen::grass_tile);
  gen::set_tile(0, 0, gen::marker_tile);
  detect_marker_tile();
  EXPECT_EQ(marker_tile_present, 1);

  gen::put_barricade_pieces(5, 5);
  gen::set_item(20, 5, 0x400C);  // not a piece
  gen::set_height(20, 5, 4);
  lower_special_cell_heights();
  // The twelve pieces lie in columns 5 to 16 and end alternately at -3 and -6, starting with -3.
  // The other item at column 20 keeps its height of 4.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(height_plane[cell(5 + i, 5)], i % 2 == 0 ? -3 : -6) << i;
  EXPECT_EQ(height_plane[cell(20, 5)], 4);
}

TEST_F(Requests, HomeFortLeaversAreMarked) {
  struct row {
    const char* name;
    int side;
    int x, y;  // the unit's cell
    int goal_x, goal_y;
    bool marked;
  };
  // The exempt cells are numbered row * width + column. The British fort is 210 wide, so (90, 117)
  // is 117 * 210 + 90 = 24660. The French one is 229 wide, so (78, 96) is 96 * 229 + 78 = 22062. A
  // change to either width would move these cells.
  const row rows[] = {
      {"British, box A to outside", 0, 80, 130, 10, 10, true},
      {"British, box B to outside", 0, 110, 135, 10, 10, true},
      {"British, exempt cell 24660", 0, 90, 117, 10, 10, false},
      {"British, exempt cell 29477", 0, 77, 140, 10, 10, false},
      {"British, goal in box B", 0, 80, 130, 105, 130, false},
      {"British, outside the fort", 0, 40, 40, 10, 10, false},
      {"British, French box only", 0, 70, 90, 10, 10, false},
      {"French, box A to outside", 1, 80, 100, 10, 10, true},
      {"French, box C to outside", 1, 90, 85, 10, 10, true},
      {"French, exempt cell 22062", 1, 78, 96, 10, 10, false},
      {"French, exempt cell 27091", 1, 69, 118, 10, 10, false},
      {"French, goal in box A", 1, 90, 85, 70, 100, false},
  };
  for (const row& r : rows) {
    gen::build_home_fort(r.side, gen::home_fort_width[r.side], gen::home_fort_height[r.side]);
    // The unit is on side 0 in every row; the row's side chooses the fort that is built.
    unit_record& u = gen::add_unit(3, 0, r.x, r.y);
    u.order_code = 4;
    path_target_cell = cell(r.goal_x, r.goal_y);
    mark_home_fort_leaver(3);
    // Marking adds bits to the order and keeps those already there: 4 | 0x13 is 0x17.
    EXPECT_EQ(u.order_code, r.marked ? (4 | 0x13) : 4) << r.name << " cell " << u.cell;
    // Elsewhere the bits would spoil the order.
    base_mode = 0;
    // An order of 3 would turn into 0x13 if the bits were added, so an unwanted marking shows.
    u.order_code = 3;
    mark_home_fort_leaver(3);
    EXPECT_EQ(u.order_code, 3) << r.name;
  }
  base_mode = 0;
  set_local_side(0);
}

// A goal outside 1 to 1599 on this 40 by 40 map is replaced by the unit's own cell, 10 * 40 + 10 =
// 410; goal 0 counts as outside too. Leader numbers or offsets that cannot be used leave the
// clicked goal, 1230, as it is. An offset of 32000 columns, for instance, must not move the goal
// off the map.
TEST_F(Requests, HostileInput) {
  struct row {
    const char* name;
    std::int32_t target;
    std::uint8_t leader;
    std::int8_t group_leader;
    std::int16_t formation_x;
    std::int32_t expected_target;
  };
  const std::int32_t own = 10 * 40 + 10;
  const row rows[] = {
      {"goal below the map", -5, 199, 0, 0, own},
      {"goal 0", 0, 199, 0, 0, own},
      {"goal at the cell count", 1600, 199, 0, 0, own},
      {"goal far beyond", 0x7FFFFFFF, 199, 0, 0, own},
      {"leader 150", 30 * 40 + 30, 150, 0, 0, 30 * 40 + 30},
      {"leader 255 with offsets", 30 * 40 + 30, 255, 5, 3, 30 * 40 + 30},
      {"group leader -1", 30 * 40 + 30, 61, -1, 3, 30 * 40 + 30},
      {"group leader -128", 30 * 40 + 30, 61, -128, 3, 30 * 40 + 30},
      {"offset past the edge", 30 * 40 + 30, 61, 5, 32000, 30 * 40 + 30},
  };
  for (const row& r : rows) {
    gen::build_map(40, 40);
    unit_record& u = gen::add_unit(60, 1, 10, 10);
    u.leader_slot = r.leader;
    u.formation_index = r.formation_x;
    gen::add_unit(61, 1, 3, 3);
    gen::add_unit(5, 0, 20, 20);
    path_group_leader = r.group_leader;
    plan(60, 0, 0);  // the cell is replaced below
    path_target_cell = r.target;
    long_path_done = 0;
    plan_unit_path(60);
    EXPECT_EQ(u.target_cell, r.expected_target) << r.name;
  }
  // Parked goals and unit numbers off the table.
  gen::build_map(40, 40);
  gen::add_unit(2, 0, 10, 10);
  unit_side_records[2].pending_path = 1;
  unit_side_records[2].pending_goal = -77;
  run_deferred_path();
  EXPECT_EQ(unit_table[2].target_cell, own);
  // Just find_free_cell_near_target has a result to compare. For the other calls the test is that
  // they return.
  for (int bad : {-1, 150, 199, 200, 100000}) {
    plan_unit_path(bad);
    plan_follower_path(bad);
    plan_path_from_position(bad);
    report_unit_stuck(bad);
    mark_home_fort_leaver(bad);
    snap_unit_to_cell(bad);
    EXPECT_FALSE(find_free_cell_near_target(bad));
  }
  // Positions far off the map.
  unit_record& u = gen::add_unit(3, 0, 5, 5);
  // This lies 15 below the largest 32-bit integer, so adding a single cell of 25 pixels would
  // overflow. The planner must still hand the position back unchanged.
  u.x = 0x7FFFFFF0;
  u.y = -0x7FFFFFF0;
  plan(3, 20, 20);
  EXPECT_EQ(u.x, 0x7FFFFFF0);
  // No map: nothing happens.
  gen::add_unit(4, 0, 5, 5).target_cell = 77;
  // With a width of 0 a cell number cannot be divided into row and column, so the planner has to
  // return before it touches the unit. The old target 77 shows that it did.
  map_width = 0;
  plan(4, 1, 1);
  EXPECT_EQ(unit_table[4].target_cell, 77);
  map_width = 40;
}

TEST_F(Requests, AFollowerRouteAtTheListBound) {
  // The spiral's goal from a far corner as an enemy: the follower runs to
  // its bounds; the route stays in the unit's 25 waypoints.
  const gen::map_route r = gen::build_spiral_map();
  reset_request_switches();
  unit_record& u = gen::add_unit(60, 1, r.start_x, r.start_y);
  plan(60, r.goal_x, r.goal_y);
  EXPECT_LE(u.last_waypoint, 24);
  for (int i = 0; i <= u.last_waypoint; ++i) {
    EXPECT_GE(u.waypoints[i].cell, 0);
    EXPECT_LT(u.waypoints[i].cell, 1600);
  }
  // The follower's working list is counted apart from the unit's 25 waypoints: its count may reach
  // 200, and -1 is allowed as well.
  EXPECT_GE(waypoint_count, -1);
  EXPECT_LT(waypoint_count, 201);
}

class LevelLoad : public WorldFolder {};

TEST_F(LevelLoad, ParkedRequestsAreDroppedWhenALevelLoads) {
  // Both flags are raised in every record first, so a slot that the load passed over would show up
  // below.
  for (unit_side_record& r : unit_side_records) r.pending_path = r.pending_forced = 1;
  ASSERT_EQ(load_level_file(".\\leveldat\\level6.lev", 0), 1);
  for (const unit_side_record& r : unit_side_records) {
    EXPECT_EQ(r.pending_path, 0);
    EXPECT_EQ(r.pending_forced, 0);
  }
}

}  // namespace
