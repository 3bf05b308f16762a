#include "view/terrain_animation.h"

#include "world/map_planes.h"

int is_animated_tile(std::int32_t cell) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return 0;
  const int t = tile_plane[cell];
  return (t >= 724 && t <= 726) || (t >= 739 && t <= 741) || (t >= 744 && t <= 746) || (t >= 749 && t <= 751) ||
                 (t >= 759 && t <= 761)
             ? 1
             : 0;
}

void draw_animated_tile(std::int32_t) {}
void draw_fire_tile(std::int32_t) {}
void draw_cycling_tile(std::int32_t) {}
void draw_water_tile(std::int32_t) {}
void draw_water_edge_tile(std::int32_t) {}
