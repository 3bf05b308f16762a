// Maps for the path searches, built with the map builder: walls across the
// straight line, enclosed goals, mazes, seeded random fields and the home
// fort's sizes. Each leaves the map in the planes, like build_map.
#pragma once
#include <cstdint>

namespace gen {

constexpr std::uint16_t marker_tile = 735;  // the tile that switches on the whole-map search

// A start cell and a goal cell of a built map.
struct map_route {
  int start_x, start_y;
  int goal_x, goal_y;
};

// 40 x 40: a U of wall open toward the start, the goal 29 cells east of the
// start behind the U's back.
map_route build_u_wall_map();
// 40 x 40: an L of wall across the straight line from the start to the goal.
map_route build_l_wall_map();
// 40 x 40: the goal on a free cell walled in on every side.
map_route build_walled_island_map();
// 40 x 40: nested square walls, each with one gap on alternate sides, the
// goal in the middle.
map_route build_spiral_map();
// 200 x 200: corridors 3 cells wide between walls every fourth row, joined
// by a gap at alternate ends (the right end first). The route is from the
// first corridor to the second, 3 cells apart on the map.
map_route build_serpentine_maze();
// width x height of grass with a wall on about `percent` of the cells, from
// the seed (the same seed gives the same map).
void build_random_map(int width, int height, std::uint32_t seed, int percent);
// The next number of the random map's generator.
std::uint32_t next_map_random(std::uint32_t& state);
// A 4 x 4 map on which the search's open list uses up its slots and takes
// a freed one again.
map_route build_slot_reuse_map();
// The twelve barricade pieces (items 0x4000 to 0x400B) from (x, y) east,
// on heights alternately -3 and 4.
void put_barricade_pieces(int x, int y);
// 40 x 40: a wall down column 8 (rows 4 to 23); units 0 to 7 stand west of
// it on column 5, rows 10 to 17; the goal lies 29 columns east of them.
map_route build_eight_behind_wall();
// The home fort's width for each side (0 British, 1 French) that puts its
// exempt cells (24660 and 29477, 22062 and 27091) in its first box; build
// it with build_home_fort(side, width, home_fort_height[side]).
constexpr int home_fort_width[2] = {210, 229};
constexpr int home_fort_height[2] = {150, 135};

}  // namespace gen
