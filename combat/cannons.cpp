#include "combat/cannons.h"

#include "app/call_log.h"

std::array<std::uint8_t, cannon_area_bytes> cannon_area{};

void find_level_cannons() {}

#include "world/map_planes.h"

int cannon_facing_at(std::int32_t cell) {
  if (tile_plane == nullptr || !cell_in_map(cell)) return 0;
  const int tile = tile_plane[cell];
  return tile >= 835 && tile <= 850 ? (tile - 835) / 4 + 1 : 0;
}

void draw_cannon_tile(std::int32_t) {}
void redraw_cannon_aim_at_tile(std::int32_t) {}

void update_cannons() { note_call("update_cannons"); }
