/*
 * Scans the tile plane for tile 735 and keeps the result in a flag until the next scan.
 */
#include "movement/marker_tile.h"

#include "world/map_planes.h"

std::uint8_t marker_tile_present = 0;

void detect_marker_tile() {
  marker_tile_present = 0;
  if (!tile_plane) return;
  for (std::int32_t c = 0; c < map_cell_count && c < plane_cell_capacity; ++c) {
    if (tile_plane[c] == 735) {
      marker_tile_present = 1;
      return;
    }
  }
}
