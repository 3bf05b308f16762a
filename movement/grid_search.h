// The short-range path search: best first over the map's cells with eight
// neighbours, unit step costs and an estimate of half the Manhattan
// distance, bounded in iterations and expanded cells. The result is the
// start, every cell where the path turns, and the goal.
#pragma once
#include <array>
#include <cstdint>

struct path_request {
  std::int32_t width;  // the map's size, which sizes the buffers
  std::int32_t height;
  std::int32_t start_x;
  std::int32_t start_y;
  std::int32_t goal_x;
  std::int32_t goal_y;
};

// Mode bits of find_path.
constexpr int search_new_buffers = 1;  // buffers for the request's map size
constexpr int search_take_start = 2;   // start from the request
constexpr int search_take_goal = 4;    // goal from the request
constexpr int search_limit_200 = 8;    // at most 200 expanded cells
constexpr int search_limit_400 = 16;   // at most 400 expanded cells
constexpr int search_every_cell = 64;  // every cell of the path, not only the corners
// A far goal: as many iterations as the map has cells, not 2000.
constexpr int search_far = 128;

constexpr int path_waypoint_slots = 50;

// 1 keeps the search off the outermost ring of cells.
extern std::int32_t grid_inner_border;

// 1 when a path was found (read it with path_waypoint_count and
// path_waypoints), else 0: no buffers, a start or goal off the map, an
// empty open list, 2000 iterations, the expansion limit, a full list, or a
// path of 200 cells or more.
int find_path(const path_request& request, int mode);
int path_waypoint_count();  // 2..50 after a success
// (column, row) of the entries: the start first, the goal last unless the
// list was cut at 50 entries.
const std::array<std::array<std::int32_t, 2>, path_waypoint_slots>& path_waypoints();
// Cells the last search closed (for tests and tools).
std::int32_t path_expanded_count();
