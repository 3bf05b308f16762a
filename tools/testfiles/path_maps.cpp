/*
 * Lays walls on a fresh grass map and returns the start and goal a search should join. Later fills
 * overwrite earlier ones, so enclosures are drawn solid or whole and then opened with grass. The
 * barricade pieces are the exception: they go onto whatever map is already in the planes.
 */
#include "tools/testfiles/path_maps.h"

#include "tools/levels/map_builder.h"
#include "world/map_planes.h"

namespace gen {

map_route build_u_wall_map() {
  build_map(40, 40);
  fill_tiles(13, 15, 20, 15, wall_tile);  // top arm
  fill_tiles(13, 25, 20, 25, wall_tile);  // bottom arm
  fill_tiles(20, 15, 20, 25, wall_tile);  // back
  return {5, 20, 34, 20};
}

map_route build_l_wall_map() {
  build_map(40, 40);
  fill_tiles(20, 6, 20, 26, wall_tile);
  fill_tiles(20, 26, 32, 26, wall_tile);
  return {10, 15, 30, 15};
}

map_route build_walled_island_map() {
  build_map(40, 40);
  // The solid 5 x 5 block is hollowed to 3 x 3, leaving an unbroken ring, so no route reaches the
  // goal at its centre.
  fill_tiles(28, 18, 32, 22, wall_tile);
  fill_tiles(29, 19, 31, 21, grass_tile);
  return {10, 20, 30, 20};
}

map_route build_spiral_map() {
  build_map(40, 40);
  const int c = 20;
  int k = 0;
  // Rings of r 15, 12, 9, 6 and 3 get their gaps in rows 5, 32, 11, 26 and 17, so the way in must
  // go half round between rings.
  for (int r = 15; r >= 3; r -= 3, ++k) {
    fill_tiles(c - r, c - r, c + r, c - r, wall_tile);
    fill_tiles(c - r, c + r, c + r, c + r, wall_tile);
    fill_tiles(c - r, c - r, c - r, c + r, wall_tile);
    fill_tiles(c + r, c - r, c + r, c + r, wall_tile);
    // The gap: the north side for the outer ring, then south, north, ...
    const int gy = (k % 2 == 0) ? c - r : c + r;
    fill_tiles(c - 1, gy, c + 1, gy, grass_tile);
  }
  return {2, 2, c, c};
}

map_route build_serpentine_maze() {
  build_map(200, 200);
  for (int k = 1; 4 * k < 200; ++k) {
    const int y = 4 * k;
    fill_tiles(0, y, 199, y, wall_tile);
    // Columns 0 and 199 stay wall. From (100, 2) the path must run east to column 196 or beyond,
    // pass row 4 and come back.
    if (k % 2 == 1) fill_tiles(196, y, 198, y, grass_tile);
    else fill_tiles(1, y, 3, y, grass_tile);
  }
  return {100, 2, 100, 6};
}

// The state wraps at 32 bits and the result is 0 to 32767. Seed 1 first gives 16838; 16838 % 100
// is 38, a wall when percent is 39 or more.
std::uint32_t next_map_random(std::uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 16) & 0x7FFF;
}

// Each cell takes one draw, row by row, so with the same seed and size a higher percent only adds
// walls.
void build_random_map(int width, int height, std::uint32_t seed, int percent) {
  build_map(width, height);
  std::uint32_t state = seed;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (int(next_map_random(state) % 100) < percent) set_tile(x, y, wall_tile);
}

map_route build_slot_reuse_map() {
  // The open list's cells are replaced by cheaper ones until its slots run
  // out and a freed one is taken again.
  build_map(4, 4);
  set_tile(2, 1, wall_tile);
  return {3, 0, 0, 3};
}

void put_barricade_pieces(int x, int y) {
  for (int i = 0; i < 12; ++i) {
    set_item(x + i, y, std::uint16_t(0x4000 + i));
    set_height(x + i, y, std::int8_t(i % 2 == 0 ? -3 : 4));
  }
}

map_route build_eight_behind_wall() {
  build_map(40, 40);
  fill_tiles(8, 4, 8, 23, wall_tile);
  for (int i = 0; i < 8; ++i) add_unit(i, 0, 5, 10 + i, std::uint8_t(24));
  return {5, 10, 34, 13};
}

}  // namespace gen
