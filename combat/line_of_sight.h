// Whether one unit can see, and shoot at, another: the cells of the straight
// line between them are walked and their heights, tiles and ground objects
// looked at. Higher ground than both ends blocks, walls block (except one
// right beside the viewer), fences block only between two heights, and
// cover tiles and sunken ground leave the target partly covered.
#pragma once
#include <cstdint>

// The state of the last walk, reset by walk_sight_line.
extern std::int8_t sight_max_height;      // highest height met, starts at 0
extern std::int32_t sight_highest_cell;   // its cell (the stop cell when none rose)
extern std::uint8_t sight_block;          // 0 clear, 1 blocked by a tile, 2 a fence met
extern std::int32_t sight_obstacle_cell;  // the last fence met
// The last cell visited, starting as the walk's stop cell; where a blocked
// shot strikes. The walk's own: the path planner keeps another.
extern std::int32_t sight_stop_cell;
extern std::uint16_t sight_cells_counted;
extern std::uint8_t sight_cover;  // 0 none, 1 a cover tile on the line, 2 sunken ground

// Fences: block only between two heights.
bool is_low_obstacle_tile(int code);
// Walls of huts, rocks and the like that cover without blocking.
bool is_partial_cover_tile(int code);
// The sunken-ground objects of the item plane.
bool is_sunken_ground_object(int item);

// Resets the walk state with the stop cell and walks the cells from `from`
// to `to` (the end cell left out), calling line_of_sight_step for each.
// With an end off the map nothing is walked, the line counts as blocked
// (sight_block 1) and the answer is false.
bool walk_sight_line(std::int32_t from, std::int32_t to, std::int32_t stop);
// One cell of the walk, by column and row; cells off the map are skipped.
void line_of_sight_step(int x, int y);
// Whether the last fence lies nearer p than q: the products of the row and
// column distances, compared.
bool obstacle_nearer(std::int32_t p, std::int32_t q);

// The walk from the viewer's top-left cell to the target's, then the
// heights of the two centre cells. Leaves sight_stop_cell and sight_cover.
// Units outside the table, or standing off the map, are not seen.
bool line_of_sight(int viewer, int target);
