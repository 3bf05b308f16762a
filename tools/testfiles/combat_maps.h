// The maps the combat tests shoot and look across, built with the map
// builder: a map of sight lines past walls, heights, fences, cover and
// sunken ground; a map of throws and rock traps; the largest map.
#pragma once
#include <cstdint>

#include "tools/levels/map_builder.h"

namespace gen {

// Tile and item codes the sight rules name.
constexpr std::uint16_t fence_tile = 1158;      // blocks only between two heights
constexpr std::uint16_t cover_wall_tile = 412;  // covers without blocking
constexpr std::uint16_t sunken_object = 16384;  // 16384..16395: sunken ground

// The sight map, 24 x 16 cells of grass at height 0 (x, y):
// - row 1: nothing at all;
// - row 3: a wall on (3, 3); row 5: walls on (3, 5) and (5, 5);
// - row 7: cells 1..3 and 5..7 sunk to -5 round (4, 7) at 0; a hill of 6
//   on (10, 7);
// - a terrace at 6 over x 0..4, rows 9..12, with a fence on its edge at
//   (4, 10); a rise at 6 over x 0..2, rows 13..15, with a fence down on
//   the low ground at (6, 14);
// - row 9: x 16..20 sunk to -5 behind a fence on (14, 9);
// - row 11: a cover wall on (14, 11); row 13: a sunken object on
//   (14, 13), its cell lowered by 10 as a level load does.
constexpr int sight_map_width = 24, sight_map_height = 16;
void build_sight_map();

// The projectile map, 40 x 30 cells of grass: a wall down column 20 from
// row 5 to row 15 across the throw from (14, 10) to (26, 10); 51 rock traps
// (trigger type 8, each aimed at its own cell) on rows 22, 24 and 26, one
// more than the projectile table can arm.
constexpr int projectile_map_width = 40, projectile_map_height = 30;
constexpr int projectile_map_traps = 51;
void build_projectile_map();

// The largest map, 296 x 296 cells: its cells run past 65535.
constexpr int large_map_side = 296;
void build_large_map();

}  // namespace gen
