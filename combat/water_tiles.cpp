/*
 * Sorts map cells by tile number and searches outward from a cell for a pond.
 */
#include "combat/water_tiles.h"

#include "world/map_planes.h"

int water_tile_class(std::int32_t cell) {
  if (!cell_in_map(cell)) return 0;
  const int tile = tile_plane[cell];
  // Tile 816 gives 1, 817 gives 0 and 832 gives 1 again.
  if (tile >= 797 && tile <= 834 && !(tile >= 817 && tile <= 831)) return 1;
  if (tile >= 1082 && tile <= 1148) return 2;
  return 0;
}

std::int32_t find_water_near(std::int32_t cell) {
  if (map_width <= 0 || !cell_in_map(cell)) return -1;
  const std::int64_t x = cell % map_width, y = cell / map_width;
  // Column and row are tested apart, so a step left of column 0 fails instead of wrapping into the
  // row above.
  const auto pond = [](std::int64_t cx, std::int64_t cy) {
    return cx >= 0 && cy >= 0 && cx < map_width && cy < map_height &&
           water_tile_class(std::int32_t(cy * map_width + cx)) == 2;
  };
  for (std::int64_t k = 0; k < 100; ++k) {
    if (pond(x - k, y)) return std::int32_t(y * map_width + x - k);
    if (pond(x + k, y)) return std::int32_t(y * map_width + x + k);
    if (pond(x, y - k)) return std::int32_t((y - k) * map_width + x);
    if (pond(x, y + k)) return std::int32_t((y + k) * map_width + x);
  }
  return -1;
}
