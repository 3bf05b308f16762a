// The grid search: path shapes, its limits and mode bits, its buffers, and
// the paths it gives on mazes and random maps.
#include <cstdlib>

#include "path_fixture.h"
#include "reference_search.h"

namespace {

using point = std::array<std::int32_t, 2>;

constexpr int mode_whole_map = 39;  // new buffers, start, goal (bit 32 does nothing)
constexpr int mode_near = 23;       // new buffers, start, goal, at most 400 expanded cells

std::vector<point> search(const gen::map_route& r, int mode) {
  const path_request q{map_width, map_height, r.start_x, r.start_y, r.goal_x, r.goal_y};
  if (!find_path(q, mode)) return {};
  const auto& w = path_waypoints();
  return std::vector<point>(w.begin(), w.begin() + path_waypoint_count());
}

// Every leg is a straight or diagonal run of cells the search may step
// through, from the start to the goal.
::testing::AssertionResult runs_are_walkable(const std::vector<point>& p, const gen::map_route& r, int border,
                                             bool to_goal = true) {
  if (p.size() < 2) return ::testing::AssertionFailure() << "only " << p.size() << " entries";
  if (p.front() != point{r.start_x, r.start_y}) return ::testing::AssertionFailure() << "not from the start";
  if (to_goal && p.back() != point{r.goal_x, r.goal_y}) return ::testing::AssertionFailure() << "not to the goal";
  for (std::size_t i = 1; i < p.size(); ++i) {
    const int dx = p[i][0] - p[i - 1][0], dy = p[i][1] - p[i - 1][1];
    if (dx != 0 && dy != 0 && std::abs(dx) != std::abs(dy))
      return ::testing::AssertionFailure() << "leg " << i << " is neither straight nor diagonal";
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    int x = p[i - 1][0], y = p[i - 1][1];
    while (x != p[i][0] || y != p[i][1]) {
      const int nx = x + sx, ny = y + sy;
      if (nx < border || ny < border || nx > map_width - 1 - border || ny > map_height - 1 - border)
        return ::testing::AssertionFailure() << "leg " << i << " leaves the allowed area at " << nx << "," << ny;
      if (is_step_blocked(y * map_width + x, ny * map_width + nx))
        return ::testing::AssertionFailure() << "leg " << i << " steps onto " << nx << "," << ny;
      x = nx;
      y = ny;
    }
  }
  return ::testing::AssertionSuccess();
}

class GridSearch : public PathMap {};

TEST_F(GridSearch, PathShapesOnAnOpenMap) {
  struct shape {
    const char* name;
    gen::map_route route;
    std::vector<point> expected;
  };
  const shape shapes[] = {
      {"straight", {5, 5, 30, 5}, {{5, 5}, {30, 5}}},
      {"straight down", {7, 3, 7, 33}, {{7, 3}, {7, 33}}},
      {"start is goal", {9, 9, 9, 9}, {{9, 9}, {9, 9}}},
      {"diagonal run", {5, 5, 15, 15}, {{5, 5}, {15, 15}}},
      {"diagonal then straight", {5, 5, 25, 10}, {{5, 5}, {10, 10}, {25, 10}}},
  };
  for (const shape& s : shapes) {
    EXPECT_EQ(search(s.route, mode_whole_map), s.expected) << s.name;
  }
}

TEST_F(GridSearch, RoundAWallEndDiagonallyOutAndBack) {
  // Straight down is walled off up to column 8: the path runs diagonally to
  // the cell past the wall's end, diagonally back, then down.
  gen::fill_tiles(0, 12, 8, 12, gen::wall_tile);
  const gen::map_route r{2, 5, 2, 20};
  const auto p = search(r, mode_whole_map);
  EXPECT_EQ(p, (std::vector<point>{{2, 5}, {9, 12}, {2, 19}, {2, 20}}));
  EXPECT_TRUE(runs_are_walkable(p, r, 0));
}

TEST_F(GridSearch, ModeNearFailsAfter401Expansions) {
  // The goal lies just behind a long wall: the search must go 19 rows round.
  gen::fill_tiles(20, 1, 20, 39, gen::wall_tile);
  const gen::map_route r{19, 20, 21, 20};
  EXPECT_TRUE(search(r, mode_near).empty());
  EXPECT_EQ(path_expanded_count(), 401);
  const auto p = search(r, mode_whole_map);
  EXPECT_TRUE(runs_are_walkable(p, r, 0));
}

TEST_F(GridSearch, ExpansionLimitsByModeBit) {
  gen::build_walled_island_map();
  const gen::map_route r{10, 20, 30, 20};
  struct row {
    int mode;
    int closings;
  };
  const row rows[] = {{7 | 8, 201}, {7 | 16, 401}, {7 | 8 | 16, 201}};
  for (const row& c : rows) {
    EXPECT_TRUE(search(r, c.mode).empty()) << c.mode;
    EXPECT_EQ(path_expanded_count(), c.closings) << c.mode;
  }
  // On a map smaller than the limit the cells run out first: the open list
  // empties after every reachable cell was closed once.
  gen::build_map(12, 12);
  gen::fill_tiles(8, 3, 10, 3, gen::wall_tile);
  gen::fill_tiles(8, 5, 10, 5, gen::wall_tile);
  gen::fill_tiles(8, 4, 8, 4, gen::wall_tile);
  gen::fill_tiles(10, 4, 10, 4, gen::wall_tile);
  EXPECT_TRUE(search({1, 1, 9, 4}, 7 | 16).empty());
  EXPECT_EQ(path_expanded_count(), 144 - 9);
}

TEST_F(GridSearch, ModeEveryCellKeepsEachCell) {
  const gen::map_route r{5, 5, 15, 5};
  const auto p = search(r, mode_whole_map | search_every_cell);
  ASSERT_EQ(p.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(p[std::size_t(i)], (point{5 + i, 5}));
}

TEST_F(GridSearch, PathsOf200CellsFailAlthoughReached) {
  gen::build_map(230, 5);
  EXPECT_EQ(search({1, 2, 199, 2}, mode_whole_map), (std::vector<point>{{1, 2}, {199, 2}}));  // 199 cells
  EXPECT_TRUE(search({1, 2, 200, 2}, mode_whole_map).empty());                                // 200 cells
}

TEST_F(GridSearch, BlockedGoalFails) {
  gen::set_tile(30, 20, gen::wall_tile);
  EXPECT_TRUE(search({10, 20, 30, 20}, mode_whole_map).empty());
  EXPECT_TRUE(search({10, 20, 30, 20}, mode_near).empty());
}

TEST_F(GridSearch, InnerBorderDecidesTheOuterRing) {
  // Only row 0 leads past the wall.
  gen::fill_tiles(20, 1, 20, 39, gen::wall_tile);
  const gen::map_route r{15, 5, 25, 5};
  grid_inner_border = 0;
  const auto p = search(r, mode_whole_map);
  EXPECT_TRUE(runs_are_walkable(p, r, 0));
  grid_inner_border = 1;
  EXPECT_TRUE(search(r, mode_whole_map).empty());
}

TEST_F(GridSearch, CutAtFiftyEntriesEndsOnACorner) {
  // A comb of walls: the path zigzags through alternate gaps.
  gen::build_map(80, 6);
  for (int x = 2; x < 78; x += 2) {
    gen::fill_tiles(x, 0, x, 5, gen::wall_tile);
    gen::set_tile(x, (x / 2) % 2 == 0 ? 1 : 4, gen::grass_tile);
  }
  const gen::map_route r{1, 1, 77, 4};
  const auto p = search(r, mode_whole_map);
  ASSERT_EQ(p.size(), 50u);
  EXPECT_NE(p.back(), (point{77, 4}));
  EXPECT_TRUE(runs_are_walkable(p, r, 0, false));
  // The same path in full turns at every kept entry.
  const auto full = reference_find_path(80, 6, 1, 1, 77, 4, mode_whole_map | search_every_cell, 0);
  ASSERT_EQ(full.found, 1);
  EXPECT_EQ(full.points.size(), 50u);
}

TEST_F(GridSearch, FailedAllocationFailsEverySearchUntilASetUpSucceeds) {
  const gen::map_route r{5, 5, 30, 5};
  path_buffer_failures_to_come = 1;
  EXPECT_TRUE(search(r, mode_whole_map).empty());
  EXPECT_TRUE(search(r, mode_whole_map & ~search_new_buffers).empty());
  EXPECT_EQ(search(r, mode_whole_map).size(), 2u);
  // Kept for the map's size: a search without bit 1 runs on them.
  EXPECT_EQ(search(r, mode_whole_map & ~search_new_buffers).size(), 2u);
  free_path_buffers();
  EXPECT_TRUE(search(r, mode_whole_map & ~search_new_buffers).empty());
}

TEST_F(GridSearch, StartAndGoalAreKeptForModesThatDoNotReplaceThem) {
  ASSERT_EQ(search({5, 5, 30, 5}, mode_whole_map).size(), 2u);
  // Only the goal from the request: the start stays (5, 5).
  EXPECT_EQ(search({0, 0, 5, 15}, search_new_buffers | search_take_goal), (std::vector<point>{{5, 5}, {5, 15}}));
}

TEST_F(GridSearch, HostileRequestsFail) {
  struct row {
    const char* name;
    path_request q;
  };
  const row rows[] = {
      {"start left of the map", {40, 40, -1, 5, 10, 5}},
      {"start below the map", {40, 40, 5, 40, 10, 5}},
      {"goal right of the map", {40, 40, 5, 5, 40, 5}},
      {"goal far away", {40, 40, 5, 5, 2000000000, -2000000000}},
      {"width not the map's", {41, 40, 5, 5, 10, 5}},
      {"height not the map's", {40, 39, 5, 5, 10, 5}},
      {"no size", {0, 0, 0, 0, 0, 0}},
      {"negative size", {-40, -40, 5, 5, 10, 5}},
      {"huge size", {0x7FFFFFFF, 0x7FFFFFFF, 5, 5, 10, 5}},
  };
  for (const row& c : rows) {
    EXPECT_EQ(find_path(c.q, mode_whole_map), 0) << c.name;
    EXPECT_EQ(path_waypoint_count(), 0) << c.name;
  }
  EXPECT_EQ(search({5, 5, 10, 5}, mode_whole_map).size(), 2u);
}

TEST_F(GridSearch, MazesPinTheirCorners) {
  struct maze {
    const char* name;
    gen::map_route (*build)();
    std::vector<point> corners;
  };
  const maze mazes[] = {
      // Up past the end of the U's upper arm, along it, down to the goal.
      {"U", gen::build_u_wall_map, {{5, 20}, {7, 20}, {13, 14}, {21, 14}, {27, 20}, {34, 20}}},
      // Over the top of the L's upright.
      {"L", gen::build_l_wall_map, {{10, 15}, {20, 5}, {30, 15}}},
      // Ring by ring through the gaps, north and south by turns.
      {"spiral",
       gen::build_spiral_map,
       {{2, 2},   {4, 4},   {18, 4},  {19, 5},  {18, 6},  {17, 6},  {16, 7},  {8, 7},   {7, 8},   {7, 32},
        {8, 33},  {18, 33}, {19, 32}, {17, 30}, {11, 30}, {10, 29}, {10, 11}, {11, 10}, {18, 10}, {19, 11},
        {18, 12}, {17, 12}, {16, 13}, {14, 13}, {13, 14}, {13, 26}, {14, 27}, {18, 27}, {19, 26}, {16, 23},
        {16, 17}, {17, 16}, {18, 16}, {19, 17}, {19, 18}, {20, 19}, {20, 20}}},
  };
  for (const maze& m : mazes) {
    const gen::map_route r = m.build();
    reset_path_globals();
    const auto p = search(r, mode_whole_map);
    EXPECT_TRUE(runs_are_walkable(p, r, 0)) << m.name;
    ::testing::Message msg;
    for (const point& q : p) msg << "{" << q[0] << "," << q[1] << "} ";
    EXPECT_EQ(p, m.corners) << m.name << ": " << msg;
  }
}

TEST_F(GridSearch, RandomMapsGiveWalkablePathsLikeThePlainSearch) {
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    gen::build_random_map(40, 40, seed, 28);
    std::uint32_t state = seed * 7919u;
    for (int k = 0; k < 12; ++k) {
      gen::map_route r{};
      r.start_x = int(gen::next_map_random(state) % 40);
      r.start_y = int(gen::next_map_random(state) % 40);
      r.goal_x = int(gen::next_map_random(state) % 40);
      r.goal_y = int(gen::next_map_random(state) % 40);
      gen::set_tile(r.start_x, r.start_y, gen::grass_tile);
      gen::set_tile(r.goal_x, r.goal_y, gen::grass_tile);
      const int border = int(k % 2);
      grid_inner_border = border;
      const int mode = k % 3 == 0 ? mode_near : mode_whole_map;
      const auto p = search(r, mode);
      const int closings = path_expanded_count();
      const auto ref = reference_find_path(40, 40, r.start_x, r.start_y, r.goal_x, r.goal_y, mode, border);
      const bool start_inside = border == 0 || (r.start_x > 0 && r.start_y > 0 && r.start_x < 39 && r.start_y < 39);
      std::vector<point> ref_points = ref.points;
      EXPECT_EQ(p, ref_points) << "seed " << seed << " case " << k;
      EXPECT_EQ(closings, ref.closings) << "seed " << seed << " case " << k;
      if (!p.empty() && start_inside) {
        EXPECT_TRUE(runs_are_walkable(p, r, border)) << "seed " << seed << " case " << k;
      }
    }
  }
}

TEST_F(GridSearch, SlotReuseMapKeepsItsTracesWhole) {
  const gen::map_route r = gen::build_slot_reuse_map();
  reset_path_globals();
  const auto p = search(r, mode_whole_map);
  const auto ref = reference_find_path(map_width, map_height, r.start_x, r.start_y, r.goal_x, r.goal_y, mode_whole_map,
                                       0);
  EXPECT_GE(ref.open_reuses, 1);
  EXPECT_EQ(p, ref.points);
  EXPECT_TRUE(runs_are_walkable(p, r, 0));
  EXPECT_EQ(p, (std::vector<point>{{3, 0}, {2, 0}, {0, 2}, {0, 3}}));
}

}  // namespace
