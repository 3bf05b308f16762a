#include "movement/barricade_heights.h"

#include "world/map_planes.h"

void lower_special_cell_heights() {
  if (!item_plane || !height_plane) return;
  for (std::int32_t c = 0; c < map_cell_count && c < plane_cell_capacity; ++c) {
    const int item = item_plane[c];
    // A negative height already blocks the cell: it is left as it is.
    if (item >= 0x4000 && item <= 0x400B && height_plane[c] >= 0) height_plane[c] = std::int8_t(height_plane[c] - 10);
  }
}
