/*
 * Builds maps for walking units, then changes single cells or units in place. Each build replaces
 * the current map, whose size set_overlay checks against. Cells off the map and slots out of range
 * are ignored.
 */
#include "tools/testfiles/movement_maps.h"

#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

void build_flat_map() { build_map(flat_map_width, flat_map_height); }

void build_corridor(int length, int width) {
  const int height = width + 4;
  build_map(length, height);
  // The lane is cut out of solid wall: length 10, width 1 walls rows 1 to 3, then opens row 2,
  // columns 1 to 8.
  fill_tiles(0, 1, length - 1, height - 2, wall_tile);
  fill_tiles(1, corridor_first_row, length - 2, corridor_first_row + width - 1, grass_tile);
}

void build_home_fort(int side, int width, int height) {
  build_map(width, height);
  base_mode = 1;
  set_local_side(std::uint8_t(side));
}

void set_overlay(int x, int y, std::uint8_t value) {
  if (x >= 0 && y >= 0 && x < map_width && y < map_height) overlay_plane[cell_of(x, y)] = value;
}

void fill_inventory(int slot, std::int16_t kind) {
  if (slot < 0 || slot >= unit_slots) return;
  for (std::int16_t& item : unit_table[std::size_t(slot)].inventory) item = kind;
}

}  // namespace gen
