/*
 * Stamps an explosion's crater on the overlay plane, quarter by quarter, and can pass it on to the
 * other machines.
 */
#include "missions/craters.h"

#include <cstdint>

#include "net/cell_messages.h"
#include "net/network.h"
#include "view/overlay_animation.h"
#include "world/map_planes.h"

void place_crater(int x, int y, bool send) {
  if (x < 0 || y < 0 || x >= map_width || y >= map_height) return;
  const std::int64_t cell = std::int64_t(y) * map_width + x;
  if (!cell_in_map(cell)) return;
  // In the last column cell + 1 is the first cell of the next row, so the right half is left out.
  const bool right = x + 1 < map_width, below = y + 1 < map_height;
  overlay_plane[cell] = 200;
  if (right) overlay_plane[cell + 1] = 201;
  if (below && cell_in_map(cell + map_width)) overlay_plane[cell + map_width] = 202;
  if (right && below && cell_in_map(cell + map_width + 1)) overlay_plane[cell + map_width + 1] = 203;
  overlay_animation_active = 1;
  if (send && network_mode != 0) send_overlay_mark(200, cell);
}
