// The path planner: straight walks, goals and formation offsets, the grid
// search's use, the wall follower, unreachable goals and stuck units.
#include <algorithm>

#include "app/folders.h"
#include "app/main_windows.h"
#include "combat/damage.h"
#include "platform/window.h"
#include "box_recorder.h"
#include "path_fixture.h"
#include "view/scroll_position.h"
#include "view/view_geometry.h"

namespace {

using Planner = PathUnits;

TEST_F(Planner, OwnCellAndOpenLinesWalkStraight) {
  struct row {
    const char* name;
    int x, y;
  };
  const row rows[] = {{"own cell", 10, 10}, {"east", 30, 10}, {"diagonal", 20, 20}, {"north-west", 3, 2}};
  for (const row& r : rows) {
    unit_record& u = gen::add_unit(0, 0, 10, 10);
    u.last_waypoint = 7;
    plan(0, r.x, r.y);
    EXPECT_EQ(u.moving, 1) << r.name;
    EXPECT_EQ(u.last_waypoint, 0) << r.name;
    EXPECT_EQ(u.dest_x, r.x * 25) << r.name;
    EXPECT_EQ(u.dest_y, r.y * 25) << r.name;
    EXPECT_EQ(u.step_x, r.x * 25) << r.name;
    EXPECT_EQ(u.target_cell, cell(r.x, r.y)) << r.name;
    EXPECT_EQ(u.x, 250) << r.name;  // the simulated walk is undone
    EXPECT_EQ(long_path_done, 0) << r.name;
  }
}

// A member's place in the formation is dropped near the map's edge, and
// beyond a wall from the clicked cell (or in it) it is the last cell
// before the wall: he stays on the clicked cell's side, not round on the
// far side on his own. Clicked beside a palisade from inside, a member
// whose place lay in the wall stayed inside. Over water a place stays.
TEST_F(Planner, FormationPlacesNearTheEdgeOrBeyondAWall) {
  gen::fill_tiles(28, 10, 28, 30, gen::wall_tile);
  gen::fill_tiles(5, 33, 15, 34, gen::water_tile);
  struct row {
    const char* name;
    int goal_x, goal_y;
    int dx, dy;
    int leader;  // path_group_leader
    int expected_x, expected_y;
  };
  const row rows[] = {
      {"inside", 20, 20, 3, -2, 5, 23, 18},
      {"column + offset at 2", 5, 20, -3, 0, 5, 2, 20},
      {"column + offset at 1", 4, 20, -3, 0, 5, 4, 20},
      {"column + offset at size - 2", 35, 20, 3, 0, 5, 38, 20},
      {"column + offset at size - 1", 36, 20, 3, 0, 5, 36, 20},
      {"row + offset at size - 1", 20, 37, 0, 2, 5, 20, 37},
      {"row + offset at 2", 20, 4, 1, -2, 5, 21, 2},
      {"leader not a unit", 20, 20, 3, 3, -1, 20, 20},
      {"along a wall", 27, 20, 0, 3, 5, 27, 23},
      {"in a wall", 26, 20, 2, 0, 5, 27, 20},
      {"beyond a wall", 25, 20, 4, 1, 5, 27, 21},
      {"over water", 10, 31, -1, 4, 5, 9, 35},
      {"a wall clicked, the place beside it", 28, 20, -1, 0, 5, 27, 20},
  };
  for (const row& r : rows) {
    gen::add_unit(5, 0, 10, 10).formation_index = 4;
    unit_table[5].formation_leader = 7;
    unit_record& u = gen::add_unit(1, 0, 10, 12);
    u.formation_index = std::int16_t(4 + r.dx);
    u.formation_leader = std::int16_t(7 + r.dy);
    u.formation_state = 9;
    path_in_formation = 1;
    path_group_leader = std::int8_t(r.leader);
    long_path_done = 0;
    path_target_cell = cell(r.goal_x, r.goal_y);
    plan_path_from_position(1);
    EXPECT_EQ(planned_target_cell, cell(r.expected_x, r.expected_y)) << r.name;
    EXPECT_EQ(u.target_cell, cell(r.expected_x, r.expected_y)) << r.name;
    EXPECT_EQ(u.formation_state, 9) << r.name;
  }
  // Planned alone, the unit forgets its formation place.
  path_in_formation = 0;
  plan_path_from_position(1);
  EXPECT_EQ(unit_table[1].formation_state, 0);
}

// A comb in a closed corridor: the grid path turns at every tooth.
gen::map_route build_comb() {
  gen::build_map(40, 40);
  gen::fill_tiles(3, 9, 37, 9, gen::wall_tile);
  gen::fill_tiles(3, 17, 37, 17, gen::wall_tile);
  gen::fill_tiles(3, 9, 3, 17, gen::wall_tile);
  gen::fill_tiles(37, 9, 37, 17, gen::wall_tile);
  for (int x = 6; x <= 32; x += 2) {
    gen::fill_tiles(x, 10, x, 16, gen::wall_tile);
    gen::set_tile(x, ((x / 2) % 2 == 0) ? 11 : 15, gen::grass_tile);
  }
  return {4, 13, 33, 13};
}

TEST_F(Planner, AGridPathOfMoreThan26PointsKeepsItsFirst25) {
  const gen::map_route r = build_comb();
  gen::add_unit(0, 0, r.start_x, r.start_y);
  plan(0, r.goal_x, r.goal_y);
  // The same search again, for its points.
  grid_inner_border = 1;
  ignored_unit = 0;
  ASSERT_EQ(find_path({40, 40, r.start_x, r.start_y, r.goal_x, r.goal_y}, 23), 1);
  const int n = path_waypoint_count();
  ASSERT_GT(n, 26);
  std::vector<std::int32_t> first25;
  for (int i = 1; i <= 25; ++i)
    first25.push_back(cell(path_waypoints()[std::size_t(i)][0], path_waypoints()[std::size_t(i)][1]));
  const unit_record& u = unit_table[0];
  EXPECT_EQ(route(0), first25);
  EXPECT_EQ(u.last_waypoint, 24);
  EXPECT_EQ(u.waypoint_index, 0);
  EXPECT_EQ(u.dest_x, u.waypoints[0].x);
  EXPECT_EQ(u.moving, 1);
  EXPECT_EQ(u.step_x, r.goal_x * 25);
  EXPECT_EQ(u.target_cell, cell(r.goal_x, r.goal_y));
  EXPECT_EQ(long_path_done, 1);
}

TEST_F(Planner, SearchModeAndInnerBorder) {
  // The goal just behind a long wall needs more than 400 expanded cells.
  // Own units and allies whose short search fails search the whole map
  // before they follow walls (`whole_map` says whether the first search
  // covers it); they get there either way.
  struct row {
    const char* name;
    int side;
    std::uint8_t marker;
    std::uint8_t cave;
    std::uint8_t forced;
    std::int8_t inside;
    bool whole_map;
    int border;
  };
  const row rows[] = {
      {"own unit", 0, 0, 0, 0, 0, false, 1},
      {"own unit, marker tile", 0, 1, 0, 0, 0, true, 1},
      {"own unit, marker tile, in a cave", 0, 1, 1, 0, 0, false, 1},
      {"own unit, forced, in a cave", 0, 1, 1, 1, 0, true, 1},
      {"own unit in a building", 0, 0, 0, 0, 1, false, 0},
      {"ally", 3, 0, 0, 0, 0, false, 1},
      {"ally, forced", 3, 0, 0, 1, 0, true, 1},
      {"enemy, forced", 1, 0, 0, 1, 0, true, 0},
      {"animal, forced, marker", 2, 1, 0, 1, 0, true, 0},
  };
  for (const row& r : rows) {
    // Cave floor and rock underground.
    gen::build_map(40, 40, r.cave ? 400 : gen::grass_tile);
    gen::fill_tiles(20, 2, 20, 37, r.cave ? 5 : gen::wall_tile);  // row 1 leads round
    unit_record& u = gen::add_unit(0, r.side, 19, 20);
    u.inside_state = r.inside;
    marker_tile_present = r.marker;
    underground = r.cave;
    path_forced = r.forced;
    grid_inner_border = 7;
    plan(0, 21, 20);
    EXPECT_EQ(grid_inner_border, r.border) << r.name;
    const bool second = std::count(calls.begin(), calls.end(), std::string("whole_map_search(0)")) == 1;
    EXPECT_EQ(second, !r.whole_map) << r.name;
    calls.clear();
    EXPECT_GT(path_expanded_count(), 401) << r.name;
    EXPECT_EQ(u.target_cell, cell(21, 20)) << r.name;
    EXPECT_GE(u.last_waypoint, 1) << r.name;
    path_forced = 0;
  }
  underground = 0;
}

TEST_F(Planner, EscalationForcesTheSearchThenGivesUp) {
  // An enemy far from an unreachable goal: first the follower, then the
  // grid search whatever the distance, then it stops where it is.
  gen::build_walled_island_map();
  unit_record& u = gen::add_unit(60, 1, 1, 20);
  auto expanded_after = [&](int) {
    find_path({0, 0, 0, 0, 0, 0}, 0);  // the count back to 0
    plan(60, 30, 20);
    return path_expanded_count();
  };
  EXPECT_EQ(expanded_after(1), 0);
  EXPECT_EQ(u.path_state, 1);
  EXPECT_GT(expanded_after(2), 0);
  EXPECT_EQ(path_expanded_count(), 401);  // the mode stays the near one
  EXPECT_EQ(u.path_state, 2);
  EXPECT_EQ(expanded_after(3), 0);
  EXPECT_EQ(u.path_state, 0);
  EXPECT_EQ(u.target_cell, cell(1, 20));
  EXPECT_EQ(u.dest_x, 25);
  EXPECT_EQ(u.moving, 1);

  // Own units escalate only in a network game.
  unit_record& own = gen::add_unit(0, 0, 1, 22);
  plan(0, 30, 20);
  plan(0, 30, 20);
  EXPECT_EQ(own.path_state, 0);
  network_mode = 2;
  plan(0, 30, 20);
  EXPECT_EQ(own.path_state, 1);
}

TEST_F(Planner, OccupiedCellsBlockTheStraightWalkOfEnemiesAndAnimals) {
  struct row {
    const char* name;
    int side;
    int task;
    int network;
    int refused;
  };
  const row rows[] = {
      {"own unit", 0, 0, 0, 0},
      {"ally", 3, 0, 0, 0},
      {"enemy", 1, 0, 0, 1},
      {"enemy on task 2", 1, 2, 0, 0},
      {"animal", 2, 0, 0, 1},
      {"enemy, network game", 1, 0, 2, 0},
      {"animal, network game", 2, 0, 2, 1},
  };
  for (const row& r : rows) {
    gen::build_map(40, 40);
    unit_record& u = gen::add_unit(30, r.side, 5, 10);
    u.task = std::uint8_t(r.task);
    network_mode = r.network;
    occupancy_plane[cell(12, 10)] = 77;
    u.dest_x = 20 * 25;
    u.dest_y = 10 * 25;
    waypoint_count = 0;
    EXPECT_EQ(test_straight_walk(30), r.refused) << r.name;
    if (r.refused) {
      EXPECT_EQ(probe_cell, cell(11, 10)) << r.name;
    }
    network_mode = 0;
  }
}

class FarGoal : public Planner, public ::testing::WithParamInterface<int> {};

TEST_P(FarGoal, TheFollowerOrTheWholeMapsSearchBringsTheUnitRoundTheWall) {
  // Round the U and the L: an enemy gets the follower's route and walks
  // it; an own unit 30 cells or more from its goal gets the whole map's
  // search (the follower alone took parties the long way round).
  struct row {
    const char* name;
    gen::map_route (*build)();
    int side;
    int start_x, start_y;  // -1: the map's start
    int goal_x, goal_y;
  };
  const row rows[] = {
      {"U, own unit, 31 cells", gen::build_u_wall_map, 0, -1, -1, 36, 20},
      {"U, enemy", gen::build_u_wall_map, 1, -1, -1, 34, 20},
      {"L, own unit, 31 cells", gen::build_l_wall_map, 0, 2, 2, 33, 33},
      {"L, enemy", gen::build_l_wall_map, 1, -1, -1, 30, 15},
  };
  const row& r = rows[GetParam()];
  gen::map_route m = r.build();
  if (r.start_x >= 0) m.start_x = r.start_x, m.start_y = r.start_y;
  reset_path_globals();
  const int slot = r.side == 0 ? 0 : 60;
  unit_record& u = gen::add_unit(slot, r.side, m.start_x, m.start_y);
  find_path({0, 0, 0, 0, 0, 0}, 0);
  plan(slot, r.goal_x, r.goal_y);
  if (r.side == 0) EXPECT_GT(path_expanded_count(), 0) << r.name;
  else EXPECT_EQ(path_expanded_count(), 0) << r.name;  // no grid search
  EXPECT_GE(u.last_waypoint, 1) << r.name;
  EXPECT_LE(u.last_waypoint, 24) << r.name;
  EXPECT_EQ(u.x, m.start_x * 25);
  EXPECT_LT(walk(slot, r.goal_x, r.goal_y), 3000) << r.name << " stopped at " << u.x / 25 << "," << u.y / 25;
}

INSTANTIATE_TEST_SUITE_P(Walls, FarGoal, ::testing::Range(0, 4));

TEST_F(Planner, AWalledInGoalLeavesTheUnitWhereItIs) {
  struct row {
    const char* name;
    int side;
    int network;
    int owner;
    const char* line;  // the call noted, or none
    bool message;
  };
  const row rows[] = {
      {"own unit", 0, 0, 0, "play_unit_line(0,k)", false},
      {"enemy", 1, 0, 0, nullptr, false},
      {"own unit in a network game", 0, 2, 0, "play_unit_line(0,k)", false},
      {"another machine's unit", 4, 2, 1, nullptr, true},
  };
  for (const row& r : rows) {
    gen::build_walled_island_map();
    reset_path_globals();
    network_mode = r.network;
    unit_record& u = gen::add_unit(0, r.side, 10, 20);
    u.owner = r.owner;
    u.x += 3;  // not on the cell's corner
    calls.clear();
    sent_messages().clear();
    plan(0, 30, 20);
    EXPECT_EQ(u.dest_x, 250) << r.name;
    EXPECT_EQ(u.dest_y, 500) << r.name;
    EXPECT_EQ(u.step_x, 250) << r.name;
    EXPECT_EQ(u.last_waypoint, 0) << r.name;
    EXPECT_EQ(u.x, 253) << r.name;
    const int lines = int(std::count_if(calls.begin(), calls.end(),
                                        [](const std::string& c) { return c.rfind("play_unit_line", 0) == 0; }));
    if (r.line) {
      EXPECT_GE(std::count(calls.begin(), calls.end(), std::string(r.line)), 1) << r.name;
    } else {
      EXPECT_EQ(lines, 0) << r.name;
    }
    const auto& sent = sent_messages();
    const bool told = std::any_of(sent.begin(), sent.end(), [](const sent_message& m) {
      return m.type == 134 && m.destination == 254 && m.words() == std::vector<int>{0, 10, 0};
    });
    EXPECT_EQ(told, r.message) << r.name;
    EXPECT_GE(planning_failures[0], 1) << r.name;
  }
}

// A party stopped in a row against a wall that stands across the line to a
// goal far beyond its gap. The member in the middle, a friend on each side,
// could only turn its back to the wall: the follower then kept its hand on
// a friend's cell, went round in open ground and gave up ("cannot get
// there"), again at every new order while the friends stood there. It
// gets the route a member planned alone gets, and walks it to the goal;
// toward a goal walled in, the route to the follower's nearest point.
TEST_F(Planner, AMemberBetweenTwoFriendsAtAWallFollowsItToTheGap) {
  constexpr int goal_x = 30, goal_y = 55;  // 36 rows away: no grid search
  for (const bool walled_in : {false, true}) {
    SCOPED_TRACE(walled_in ? "goal walled in" : "goal beyond the gap");
    // The route a member planned alone takes, then the middle member's.
    std::vector<std::int32_t> alone;
    for (const bool friends : {false, true}) {
      gen::build_map(60, 60);
      reset_path_globals();
      planning_failures.fill(0);
      gen::fill_tiles(1, 20, 58, 20, gen::wall_tile);
      gen::fill_tiles(40, 20, 41, 20, gen::grass_tile);  // the gap
      if (walled_in) {
        gen::fill_tiles(25, 50, 35, 58, gen::wall_tile);
        gen::fill_tiles(26, 51, 34, 57, gen::grass_tile);
      }
      for (int s = 0; s < 3; ++s) {
        if (!friends && s != 1) continue;
        gen::add_unit(s, 0, 19 + s, 19);
        occupancy_plane[cell(19 + s, 19)] = std::uint8_t(s + 1);
      }
      calls.clear();
      plan(1, goal_x, goal_y);
      const unit_record& u = unit_table[1];
      EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("play_unit_line(1,k)")), 0) << friends;
      EXPECT_EQ(planning_failures[1], 0) << friends;
      EXPECT_EQ(u.moving, 1) << friends;
      EXPECT_EQ(u.x, 500) << friends;  // the simulations are undone
      if (!friends) {
        alone = route(1);
        continue;
      }
      EXPECT_EQ(route(1), alone);
      EXPECT_EQ(u.target_cell, cell(goal_x, goal_y));
      if (walled_in) continue;
      // And it walks there, past its friends, as the world steps run.
      for (int i = 0; i < 3000 && !(u.moving == 0 && u.cell == cell(goal_x, goal_y)); ++i) {
        run_deferred_path();
        update_world();
      }
      EXPECT_EQ(u.cell, cell(goal_x, goal_y)) << "stopped at " << u.x / 25 << "," << u.y / 25;
    }
  }
}

TEST_F(Planner, FailuresCountUpToTheStuckReport) {
  gen::build_walled_island_map();
  unit_record& u = gen::add_unit(0, 0, 10, 20);
  // Each call: the grid search and the follower fail.
  plan(0, 30, 20);
  EXPECT_EQ(planning_failures[0], 2);
  for (int i = 0; i < 9; ++i) plan(0, 30, 20);
  EXPECT_EQ(planning_failures[0], 20);
  plan(0, 30, 20);  // the 21st failure reports it; the follower's adds one
  EXPECT_EQ(planning_failures[0], 1);
  EXPECT_EQ(u.x, 250);  // the nudge is undone by the request
  EXPECT_EQ(u.status, 0);
}

TEST_F(Planner, StuckUnitsAreNudgedRemovedOrKilled) {
  struct row {
    const char* name;
    int side;
    int x, y;  // pixels
    bool on_screen;
    int expected_x, expected_y;
    int status;
    int health;
    bool dies;  // killed in view: lies as a body
  };
  const row rows[] = {
      {"person", 0, 100, 200, true, 75, 175, 0, 100, false},
      {"person at 25", 1, 25, 26, true, 25, 1, 0, 100, false},
      {"person at the edge", 3, 10, 0, true, 10, 0, 0, 100, false},
      {"animal off screen", 2, 900, 900, false, 900, 900, 1, 100, false},
      {"animal on screen", 2, 100, 100, true, 100, 100, 2, 0, true},
  };
  for (const row& r : rows) {
    unit_record& u = gen::add_unit(110, r.side, 0, 0);
    u.x = r.x;
    u.y = r.y;
    view_cols = 30;
    view_rows = 20;
    scroll_x = r.on_screen ? 0 : 100;
    scroll_y = 0;
    planning_failures[110] = 21;
    report_unit_stuck(110);
    EXPECT_EQ(planning_failures[110], 0) << r.name;
    EXPECT_EQ(u.x, r.expected_x) << r.name;
    EXPECT_EQ(u.y, r.expected_y) << r.name;
    EXPECT_EQ(u.health > 0 ? 100 : 0, r.health) << r.name;
    EXPECT_EQ(u.status, r.status) << r.name;
  }
  scroll_x = 0;
}

TEST_F(Planner, TheFollowerRestartsOnceWithTheOtherHand) {
  // A closed room: the follower goes round its walls back to the unit's
  // cell, then again the other way round, and keeps the route up to the
  // entry before the one nearest the goal: the second round passes the
  // corners (14,14), (10,14), (10,10), then (14,10), the nearest, so the
  // route ends on (10,10) (shortened: straight there).
  gen::fill_tiles(9, 9, 15, 15, gen::wall_tile);
  gen::fill_tiles(10, 10, 14, 14, gen::grass_tile);
  unit_record& u = gen::add_unit(0, 0, 12, 14);
  plan(0, 34, 4);  // more than 30 cells away: no grid search
  EXPECT_EQ(u.moving, 1);
  EXPECT_EQ(route(0), std::vector<std::int32_t>{cell(10, 10)});
  EXPECT_EQ(u.dest_x, 250);
  EXPECT_EQ(u.target_cell, cell(34, 4));
  EXPECT_EQ(planning_failures[0], 0);
}

TEST_F(Planner, DeveloperModeThreeNamesTheStuckUnit) {
  BoxRecorder boxes;
  developer_mode = 3;
  gen::add_unit(12, 0, 20, 20);
  plat::set_window_text(main_view_window, "");
  plan(12, 25, 20);
  EXPECT_EQ(plat::get_window_text(main_view_window), main_view_window ? "Waypoint Calculation" : "");
  report_unit_stuck(12);
  developer_mode = 0;
  ASSERT_EQ(BoxRecorder::shown().size(), 1u);
  EXPECT_EQ(BoxRecorder::shown()[0].text, "Character 12 is stuck in a loop.");
  EXPECT_EQ(BoxRecorder::shown()[0].caption, "Movement problem");
  EXPECT_EQ(BoxRecorder::shown()[0].type, std::uint32_t(plat::MB_OK | plat::MB_TASKMODAL));
  EXPECT_EQ(BoxRecorder::shown()[0].owner, main_view_window);
}

}  // namespace
