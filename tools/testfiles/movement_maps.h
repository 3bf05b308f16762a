// The maps and fixtures the movement tests walk units on, built with the
// map builder: the smallest open map, corridors, the home fort, and the
// tiles, overlays and inventories the movement rules look at.
#pragma once
#include <cstdint>

#include "tools/levels/map_builder.h"

namespace gen {

// Tile codes the movement rules name.
constexpr std::uint16_t rough_tile = 84;             // 84..144: one pixel slower on the surface
constexpr std::uint16_t cover_tile = 266;            // 266..426, 1535, 1620: drawn over a unit
constexpr std::uint16_t cave_slow_tile = 408;        // 408..432: one pixel slower in a cave
constexpr std::uint16_t placement_cover_tile = 427;  // cover at placement only; blocks
constexpr std::uint16_t building_tile = 433;         // a building's floor (tile class 1)
constexpr std::uint16_t cave_floor_tile = 1030;      // open ground in a cave
constexpr std::uint16_t ramp_down_west_tile = 734;
constexpr std::uint16_t ramp_level_tile = 735;
constexpr std::uint16_t ramp_up_west_tile = 736;

// The smallest open map: 6 x 3 cells of grass, flat; row 1, columns 1 to 4,
// lie inside the border.
constexpr int flat_map_width = 6, flat_map_height = 3;
void build_flat_map();

// A corridor `width` cells wide (rows 2 to 1 + width) running the whole
// inside of a map `length` cells long, walls on both sides; the map's outer
// rows are grass.
void build_corridor(int length, int width);
constexpr int corridor_first_row = 2;

// The home fort map of a side (0 British, 1 French): grass, 200 x 200
// unless told, base_mode set, the local player on that side.
void build_home_fort(int side, int width = 200, int height = 200);
constexpr std::int32_t fort_yard_cell = 35600;

void set_overlay(int x, int y, std::uint8_t value);
// Every inventory slot of the unit holds the kind.
void fill_inventory(int slot, std::int16_t kind);

}  // namespace gen
