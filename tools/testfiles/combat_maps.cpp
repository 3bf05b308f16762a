/*
 * Builds the combat test maps in the map builder's shared world: build_map sets the size first,
 * then tiles, heights, items and triggers are laid on it.
 */
#include "tools/testfiles/combat_maps.h"

namespace gen {

namespace {
void fill_heights(int x0, int y0, int x1, int y1, std::int8_t h) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set_height(x, y, h);
}
}  // namespace

void build_sight_map() {
  build_map(sight_map_width, sight_map_height);
  set_tile(3, 3, wall_tile);
  set_tile(3, 5, wall_tile);
  set_tile(5, 5, wall_tile);
  fill_heights(1, 7, 3, 7, -5);
  fill_heights(5, 7, 7, 7, -5);
  set_height(10, 7, 6);
  fill_heights(0, 9, 4, 12, 6);
  set_tile(4, 10, fence_tile);
  fill_heights(0, 13, 2, 15, 6);
  set_tile(6, 14, fence_tile);
  fill_heights(16, 9, 20, 9, -5);
  set_tile(14, 9, fence_tile);
  set_tile(14, 11, cover_wall_tile);
  set_item(14, 13, sunken_object);
  set_height(14, 13, -10);
}

void build_projectile_map() {
  build_map(projectile_map_width, projectile_map_height);
  fill_tiles(20, 5, 20, 15, wall_tile);
  // Seventeen traps to a row, two cells apart both ways: trap 0 lies on (2, 22), trap 20 on (8,
  // 24) and the last, 50, on (34, 26).
  for (int i = 0; i < projectile_map_traps; ++i) add_trigger(2 + i % 17 * 2, 22 + i / 17 * 2, 8);
}

void build_large_map() { build_map(large_map_side, large_map_side); }

}  // namespace gen
