// Getting past a friend: it steps aside and walks on, the two swap places,
// or one that shares the other's target gives up near its destination.
#include "movement_fixture.h"

namespace {

using SideStep = Movement;

// In the 3-wide corridor (rows 2 to 4) of a 30-cell map: u walks east along
// row 3 toward (25, 3); a friend w stands on (13, 3), just ahead.
class Corridor : public Movement {
 protected:
  void SetUp() override {
    Movement::SetUp();
    gen::build_corridor(30, 3);
  }
  unit_record& walker() {
    unit_record& u = unit_at_pixel(0, 0, 300, 75);
    walk_to(u, 625, 75, 12);
    return u;
  }
  unit_record& friend_ahead() { return unit_at_pixel(1, 0, 326, 75); }
};

TEST_F(Corridor, AStandingFriendStepsAsideAndWalksOnToItsOldTarget) {
  unit_record& u = walker();
  unit_record& w = friend_ahead();
  // w is on a route of 23 entries, at its last but one (waypoint 22 of
  // 0..22), the destination it stands on.
  for (int i = 0; i <= 22; ++i) w.waypoints[i] = waypoint{gen::cell_of(13, 3), 326, 75, 0, {0, 0}};
  w.waypoints[22] = waypoint{gen::cell_of(20, 3), 500, 75, 3, {0, 0}};
  w.last_waypoint = 22;
  w.waypoint_index = 21;
  w.dest_x = 326;
  w.step_x = 500;  // the route ends on its goal
  w.target_cell = gen::cell_of(20, 3);
  move_unit_step(0);
  EXPECT_EQ(u.x, 300);
  EXPECT_EQ(u.wait_counter, 8);
  // u walks east (direction 12 from u to w): w steps to the cell north of
  // it, (13, 2).
  EXPECT_EQ(w.dest_x, 325);
  EXPECT_EQ(w.dest_y, 50);
  EXPECT_EQ(w.last_waypoint, 23);
  EXPECT_EQ(w.waypoints[22].x, 326);  // its present target, kept after the side-step
  EXPECT_EQ(w.waypoints[22].wait, 8);
  EXPECT_EQ(w.waypoints[23].x, 500);
  EXPECT_EQ(w.waypoints[23].wait, 8);
  // The world goes on: w walks aside, then back along its route; u passes.
  for (int i = 0; i < 300 && !(u.x == 625 && w.x == 500 && w.moving == 0); ++i) steps(1);
  EXPECT_EQ(u.x, 625);
  EXPECT_EQ(u.y, 75);
  EXPECT_EQ(w.x, 500);
  EXPECT_EQ(w.y, 75);
}

TEST_F(Corridor, AFriendWithoutARouteComesBackWhereItStood) {
  unit_record& u = walker();
  unit_record& w = friend_ahead();
  // What an older route left behind.
  w.waypoint_index = 3;
  w.waypoints[0] = waypoint{gen::cell_of(2, 3), 50, 75, 0, {0, 0}};
  move_unit_step(0);
  EXPECT_EQ(w.last_waypoint, 1);
  EXPECT_EQ(w.waypoint_index, 0);
  EXPECT_EQ(w.waypoints[0].x, 326);
  EXPECT_EQ(w.waypoints[1].x, 326);
  EXPECT_EQ(w.waypoints[1].y, 75);
  EXPECT_EQ(w.waypoints[1].cell, gen::cell_of(13, 3));
  EXPECT_EQ(w.waypoints[1].wait, 20);
  EXPECT_EQ(u.wait_counter, 8);
}

// A member walked a planned route round a wall, then straight on across open
// ground; asked to step aside twice before he is done with the first, he
// walks on to the straight walk's goal, never back to where the older route
// began.
TEST_F(SideStep, TwoSideStepsOnAStraightWalkKeepItsGoal) {
  gen::fill_tiles(12, 5, 12, 20, gen::wall_tile);
  unit_record& w = unit_at_pixel(0, 0, 8 * 25, 12 * 25);
  path_target_cell = cell(16, 12);
  plan_unit_path(0);
  ASSERT_GT(w.last_waypoint, 0);  // round the wall
  for (int i = 0; i < 600 && !(w.moving == 0 && w.cell == cell(16, 12)); ++i) steps(1);
  ASSERT_EQ(w.cell, cell(16, 12));
  path_target_cell = cell(34, 12);
  plan_unit_path(0);
  ASSERT_EQ(w.last_waypoint, 0);  // a straight walk
  steps(12);
  const int from_col = w.cell % W;
  ASSERT_GT(from_col, 16);
  // A friend just behind him, on his own way, asks him twice to step aside.
  unit_record& f = gen::add_unit(1, 0, from_col - 1, 12);
  for (int i = 0; i < 2; ++i) {
    colliding_unit = 0;
    EXPECT_TRUE(ask_blocker_to_step_aside(1));
  }
  f.status = 1;  // gone on his way
  int westmost = from_col;
  for (int i = 0; i < 600 && !(w.moving == 0 && w.x == w.dest_x && w.y == w.dest_y); ++i) {
    steps(1);
    westmost = std::min(westmost, int(w.x / 25));
  }
  EXPECT_EQ(w.cell, cell(34, 12));
  EXPECT_GE(westmost, from_col - 1);
}

TEST_F(Corridor, AFullRouteIsNotAskedAgain) {
  for (int last : {23, 24, 200}) {
    SCOPED_TRACE(last);
    gen::build_corridor(30, 3);
    unit_record& u = walker();
    unit_record& w = friend_ahead();
    w.last_waypoint = std::uint8_t(last);
    w.waypoint_index = 0;
    const int before_x = w.x;
    move_unit_step(0);
    if (last == 23) {
      EXPECT_EQ(w.last_waypoint, 24);  // the 25th and last place
      EXPECT_EQ(u.wait_counter, 8);
      continue;
    }
    EXPECT_EQ(w.last_waypoint, last);
    EXPECT_FALSE(push_current_destination(1));
    // Not near its destination: u swaps places with w.
    EXPECT_EQ(u.x, before_x);
    EXPECT_EQ(w.x, 300);
    EXPECT_GE(w.wait_counter, 10);
    EXPECT_LE(w.wait_counter, 29);
  }
}

TEST_F(Corridor, TheSecondSideCellWhenTheFirstIsTaken) {
  unit_record& u = walker();
  unit_record& w = friend_ahead();
  gen::set_tile(13, 2, gen::wall_tile);
  move_unit_step(0);
  EXPECT_EQ(w.dest_x, 325);
  EXPECT_EQ(w.dest_y, 100);  // south instead
  EXPECT_EQ(u.wait_counter, 8);
  gen::build_corridor(30, 3);
  unit_record& u2 = walker();
  unit_record& w2 = friend_ahead();
  occupancy_plane[gen::cell_of(13, 2)] = 9;  // someone stands there
  gen::set_tile(13, 4, gen::water_tile);
  u2.skill_active[10] = 1;  // water, even one the asking unit may swim, is no side cell
  move_unit_step(0);
  EXPECT_EQ(w2.last_waypoint, 0);
  EXPECT_EQ(u2.x, 326);  // swapped
}

TEST_F(SideStep, SideCellsKeepOffTheMapsOuterBand) {
  // The two side cells lie across the asking unit's way; the first is
  // taken when usable, and neither may lie in the map's outer band (column
  // above W - 3 or row above H - 3 included).
  struct {
    const char* name;
    int wx, wy, ux, uy;
    bool asked;
    int want_x, want_y;
  } cases[] = {
      {"from the east: south of it", 5, 5, 6, 5, true, 5, 6},
      {"from the north: east of it", 1, 5, 1, 4, true, 2, 5},
      {"from the north at column W-3: east is past W-3, west", W - 3, 5, W - 3, 4, true, W - 4, 5},
      {"from the north at column W-2: west", W - 2, 5, W - 2, 4, true, W - 3, 5},
      {"from the east at row H-3: south is past H-3, north", 5, H - 3, 6, H - 3, true, 5, H - 4},
      {"from the east at row 1: south", 5, 1, 6, 1, true, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    gen::add_unit(0, 0, c.ux, c.uy);
    unit_record& w = gen::add_unit(1, 0, c.wx, c.wy);
    colliding_unit = 1;
    EXPECT_EQ(ask_blocker_to_step_aside(0), c.asked);
    EXPECT_EQ(w.dest_x, c.want_x * 25);
    EXPECT_EQ(w.dest_y, c.want_y * 25);
  }
}

TEST_F(SideStep, ACliffBesideIsNoSideCell) {
  gen::add_unit(0, 0, 5, 4);  // north of w: the side cells are east, then west
  unit_record& w = gen::add_unit(1, 0, 5, 5);
  gen::set_height(6, 5, 6);
  colliding_unit = 1;
  EXPECT_TRUE(ask_blocker_to_step_aside(0));
  EXPECT_EQ(w.dest_x, 100);  // west: the east cell is 6 higher
  underground = 1;
  gen::fill_tiles(0, 0, W - 1, H - 1, gen::cave_floor_tile);
  unit_record& w2 = gen::add_unit(1, 0, 5, 5);
  EXPECT_TRUE(ask_blocker_to_step_aside(0));
  EXPECT_EQ(w2.dest_x, 150);  // in a cave heights do not count
  underground = 0;
}

TEST_F(SideStep, UnitsThatAreNoNeighboursWalkThroughEachOther) {
  unit_record& u = gen::add_unit(0, 0, 5, 5);
  unit_record& w = gen::add_unit(1, 0, 5, 5);  // one centre cell: no direction
  colliding_unit = 1;
  EXPECT_FALSE(ask_blocker_to_step_aside(0));
  EXPECT_EQ(u.formation_state, 1);
  EXPECT_EQ(w.formation_state, 1);
  EXPECT_EQ(w.last_waypoint, 0);
}

TEST_F(SideStep, DirectionBetweenCentreCells) {
  struct {
    int dx, dy;
    int want;
  } cases[] = {
      {0, 1, 0},  {-1, 1, 2}, {-1, 0, 4}, {-1, -1, 6}, {0, -1, 8}, {1, -1, 10}, {1, 0, 12},   {1, 1, 14},
      {-2, 0, 4}, {2, 0, 12}, {0, -2, 8}, {0, 2, 0},   {0, 0, 99}, {2, 1, 99},  {-2, -2, 99}, {3, 0, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    gen::add_unit(0, 0, 10, 10);
    gen::add_unit(1, 0, 10 + c.dx, 10 + c.dy);
    EXPECT_EQ(direction_to_unit(0, 1), c.want);
  }
  // Across the map's edge no neighbour is found: (0, 11) is not east of
  // (W - 1, 10) even though its cell number is one more.
  gen::add_unit(0, 0, W - 1, 10);
  gen::add_unit(1, 0, 0, 11);
  EXPECT_EQ(direction_to_unit(0, 1), 99);
}

TEST_F(SideStep, SharingATargetTheOneNearItsDestinationStops) {
  struct {
    const char* name;
    int u_dest, w_dest;  // destination columns on row 10
    bool same_target;
    bool u_stops, w_stops;
    bool same_goal = false;  // both pixel goals on the cell (12, 10)
    int u_route = -1;        // u on a route of three waypoints, at this one
    bool u_waits = false;    // u's route waits its turn to be planned
  } cases[] = {
      {"u near", 12, 30, true, true, false},
      {"w near", 30, 12, true, false, true},
      {"both near", 13, 13, true, true, true},
      {"neither near", 30, 35, true, false, false},
      {"other targets", 12, 13, false, false, false},
      // Goals moved onto one cell beside different targets: the two would
      // otherwise ask each other to step aside for ever.
      {"other targets, one goal cell", 12, 12, false, true, true, true},
      // Near only as the crow flies: a wall between, which u's route goes
      // round (by its door), or u's route not yet planned. Stopped there,
      // u stayed on the wall's far side for good, however often ordered.
      {"u near, round a wall", 12, 30, true, false, false, false, 0},
      {"u near, on its route's last leg", 12, 30, true, true, false, false, 2},
      {"u near, its route waiting", 12, 30, true, false, false, false, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gen::build_map(W, H);
    calls.clear();
    unit_record& u = gen::add_unit(0, 0, 8, 10);
    unit_record& w = gen::add_unit(1, 0, 9, 10);
    // Straight walks: the destination is the goal of the walk.
    u.dest_x = u.step_x = c.u_dest * 25;
    w.dest_x = w.step_x = c.w_dest * 25;
    u.target_cell = gen::cell_of(20, 20);
    w.target_cell = c.same_target ? u.target_cell : gen::cell_of(21, 20);
    if (c.same_goal) {
      u.step_x = w.step_x = 12 * 25;
      u.step_y = w.step_y = 10 * 25;
    }
    if (c.u_route >= 0) {
      u.last_waypoint = 2;
      u.waypoint_index = std::uint8_t(c.u_route);
      u.dest_x = 9 * 25;  // the next corner
    }
    unit_side_records[0].pending_path = c.u_waits ? 1 : 0;
    EXPECT_EQ(give_way_on_shared_target(0, 1), c.u_stops || c.w_stops);
    unit_side_records[0].pending_path = 0;
    EXPECT_EQ(called("plan_unit_path(0)"), c.u_stops ? 1 : 0);
    EXPECT_EQ(called("plan_unit_path(1)"), c.w_stops ? 1 : 0);
    if (c.u_stops) {
      EXPECT_EQ(u.dest_x, 200);
    }
  }
}

// Within five cells of the goal of the whole walk; on a route the next
// waypoint is always near and does not count.
TEST_F(SideStep, NearTheDestinationMeansWithinFiveCellsOfTheGoal) {
  unit_record& u = gen::add_unit(0, 0, 10, 10);
  struct {
    int goal_col, goal_row;
    bool near;
  } cases[] = {{15, 10, true}, {16, 10, false}, {5, 15, true}, {4, 10, false}, {10, 16, false}};
  for (const auto& c : cases) {
    u.step_x = c.goal_col * 25 + 24;
    u.step_y = c.goal_row * 25;
    u.dest_x = 11 * 25;  // the next waypoint, one cell on
    u.dest_y = 10 * 25;
    EXPECT_EQ(near_destination(0), c.near) << c.goal_col << "," << c.goal_row;
  }
}

TEST_F(SideStep, ASwapExchangesPlacesAndCells) {
  unit_record& a = gen::add_unit(0, 0, 5, 5);
  unit_record& b = gen::add_unit(1, 0, 6, 5);
  a.x = 130;
  a.target_cell = gen::cell_of(9, 9);
  b.target_cell = gen::cell_of(9, 8);
  swap_unit_positions(0, 1);
  EXPECT_EQ(a.x, 150);
  EXPECT_EQ(b.x, 130);
  EXPECT_EQ(a.cell, gen::cell_of(6, 5));
  EXPECT_EQ(b.cell, gen::cell_of(5, 5));
  EXPECT_EQ(called("plan_unit_path(0)"), 0);
  // Walking to one target cell, a stops where it now stands, near it...
  b.target_cell = a.target_cell;
  a.step_x = 9 * 25;
  a.step_y = 9 * 25;
  swap_unit_positions(0, 1);
  EXPECT_EQ(called("plan_unit_path(0)"), 1);
  EXPECT_EQ(a.target_cell, gen::cell_of(5, 5));
  // ...but far from it (a group's members all bound for the order's goal)
  // it walks on.
  calls.clear();
  a.target_cell = b.target_cell = gen::cell_of(30, 5);
  a.step_x = 30 * 25;
  a.step_y = 5 * 25;
  swap_unit_positions(0, 1);
  EXPECT_EQ(called("plan_unit_path(0)"), 0);
}

TEST_F(Corridor, NearItsDestinationAWalkerSometimesStopsInstead) {
  int stopped = 0, swapped = 0;
  for (int i = 0; i < 40; ++i) {
    gen::build_corridor(30, 3);
    calls.clear();
    unit_record& u = walker();
    u.dest_x = u.step_x = 400;  // four cells on
    unit_record& w = friend_ahead();
    w.last_waypoint = 24;
    move_unit_step(0);
    if (called("plan_unit_path(0)") == 1) {
      ++stopped;
      EXPECT_EQ(u.x, 300);
      EXPECT_EQ(u.target_cell, gen::cell_of(12, 3));
    } else {
      ++swapped;
      EXPECT_EQ(u.x, 326);
    }
  }
  EXPECT_GT(stopped, 5);
  EXPECT_GT(swapped, 15);
}

}  // namespace
