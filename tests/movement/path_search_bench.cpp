// Speed of the grid search and of whole planning calls, next to a plain
// copy of 960000 bytes (an 800 x 600 frame of 16-bit pixels) measured in the
// same run. The goal: a 30-cell grid search in 20 microseconds or less,
// about one copy.
#include <benchmark/benchmark.h>

#include "bench_ratios.h"
#include "movement/grid_search.h"
#include "movement/marker_tile.h"
#include "movement/path_planner.h"
#include "movement/path_requests.h"
#include "tools/levels/map_builder.h"
#include "tools/testfiles/path_maps.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

namespace {

const char* const copy_name = "BM_Copy960000";

void prepare() {
  static bool ready = false;
  if (!ready) {
    init_tile_attributes();
    fill_neighbour_offsets();
    ready = true;
  }
  ignored_unit = no_unit;
  path_avoid_flags = 0;
  grid_inner_border = 1;
  marker_tile_present = 0;
}

void search_loop(benchmark::State& state, const gen::map_route& r, int mode, int expect_found) {
  const path_request q{map_width, map_height, r.start_x, r.start_y, r.goal_x, r.goal_y};
  if (find_path(q, mode) != expect_found) {
    state.SkipWithError("the search did not end as the scenario expects");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(find_path(q, mode));
  state.counters["expanded"] = path_expanded_count();
  state.counters["points"] = path_waypoint_count();
}

// Mode 23 round the U to a goal 29 cells away: the way round needs more
// than 400 expanded cells, so this is the near search at its limit (401).
void BM_SearchRoundU(benchmark::State& state) {
  const gen::map_route r = gen::build_u_wall_map();
  prepare();
  search_loop(state, r, 23, 0);
}

// The same with mode 39: the search finds the way round.
void BM_SearchRoundUWholeMap(benchmark::State& state) {
  const gen::map_route r = gen::build_u_wall_map();
  prepare();
  search_loop(state, r, 39, 1);
}

// Mode 23 along 20 open cells: found within the limit.
void BM_SearchOpen20(benchmark::State& state) {
  gen::build_map(40, 40);
  prepare();
  search_loop(state, {5, 20, 25, 20}, 23, 1);
}

// Mode 23 with the goal just behind a long wall: fails at 401 expansions.
void BM_SearchFailsAt401(benchmark::State& state) {
  gen::build_map(40, 40);
  gen::fill_tiles(20, 2, 20, 37, gen::wall_tile);
  prepare();
  search_loop(state, {19, 20, 21, 20}, 23, 0);
}

// Mode 39 on the 200 x 200 maze toward a goal many corridors down: fails
// after 2000 iterations.
void BM_MazeFailsAt2000(benchmark::State& state) {
  gen::build_serpentine_maze();
  prepare();
  search_loop(state, {100, 2, 100, 190}, 39, 0);
}

// Mode 39 on the maze round the first wall's end: a path of 198 cells.
void BM_MazeNear199Cells(benchmark::State& state) {
  gen::build_serpentine_maze();
  prepare();
  search_loop(state, {100, 2, 97, 6}, 39, 1);
}

// Whole planning calls: the request routine with its straight walk and the
// long computation. After them, the last call's outcome is the scenario's:
// a route (the planner counted no failure and gave the unit at least
// `least_waypoints`) or, with `least_waypoints` 0, a failure counted.
void plan_loop(benchmark::State& state, int side, int x, int y, int gx, int gy, int least_waypoints) {
  prepare();
  gen::add_unit(60, side, x, y);
  for (auto _ : state) {
    long_path_done = 0;
    planning_failures.fill(0);
    unit_table[60].path_state = 0;
    path_target_cell = gy * map_width + gx;
    plan_unit_path(60);
  }
  const int waypoints = unit_table[60].last_waypoint + 1;
  state.counters["waypoints"] = waypoints;
  const bool failed = planning_failures[60] > 0;
  if (least_waypoints == 0 && !failed) state.SkipWithError("the planner found a route to a goal it cannot reach");
  if (least_waypoints > 0 && (failed || waypoints < least_waypoints))
    state.SkipWithError("the planner gave the unit no route or a shorter one than the scenario's");
}

// The follower on the spiral (an enemy, so no grid search).
void BM_FollowerSpiral(benchmark::State& state) {
  const gen::map_route r = gen::build_spiral_map();
  plan_loop(state, 1, r.start_x, r.start_y, r.goal_x, r.goal_y, 16);
}

// An own unit across the maze: the grid search is out of reach, the
// follower works along the corridors.
void BM_PlanAcrossMaze(benchmark::State& state) {
  gen::build_serpentine_maze();
  plan_loop(state, 0, 100, 2, 100, 30, 6);
}

// An own unit to an unreachable goal 20 cells away: the grid search fails
// at its limit, then the follower.
void BM_PlanUnreachable(benchmark::State& state) {
  const gen::map_route r = gen::build_walled_island_map();
  plan_loop(state, 0, r.start_x, r.start_y, r.goal_x, r.goal_y, 0);
}

BENCHMARK(copy_960000)->Name(copy_name);
BENCHMARK(BM_SearchRoundU);
BENCHMARK(BM_SearchRoundUWholeMap);
BENCHMARK(BM_SearchOpen20);
BENCHMARK(BM_SearchFailsAt401);
BENCHMARK(BM_MazeFailsAt2000);
BENCHMARK(BM_MazeNear199Cells);
BENCHMARK(BM_FollowerSpiral);
BENCHMARK(BM_PlanAcrossMaze);
BENCHMARK(BM_PlanUnreachable);

}  // namespace

int main(int argc, char** argv) {
  return run_with_ratios(
      argc, argv, "Each as a multiple of a 960000-byte copy (goal: the near searches about 1 or less):", copy_name,
      {"BM_SearchRoundU", "BM_SearchRoundUWholeMap", "BM_SearchOpen20", "BM_SearchFailsAt401", "BM_MazeFailsAt2000",
       "BM_MazeNear199Cells", "BM_FollowerSpiral", "BM_PlanAcrossMaze", "BM_PlanUnreachable"});
}
