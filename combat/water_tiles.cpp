#include "combat/water_tiles.h"

#include "world/map_planes.h"

int water_tile_class(std::int64_t cell) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return 0;
  const int t = tile_plane[cell];
  if (t >= 797 && t <= 834 && !(t >= 817 && t <= 831)) return 1;
  if (t >= 1082 && t <= 1148) return 2;
  return 0;
}
