/*
 * Keeps the charge's cell and its building in step, either by scanning the map or from a cell
 * already known.
 */
#include "missions/powder_charge.h"

#include <algorithm>

#include "missions/tutorial_state.h"
#include "world/level_state.h"
#include "world/map_planes.h"

std::int32_t powder_charge_cell = -1;

void find_powder_charge() {
  powder_charge_cell = -1;
  demolition_building = 0;
  demolition_countdown = 201;  // the fuse is not lit
  if (!item_plane || !region_plane) return;
  // Stops at the smaller size so the index stays inside both planes.
  const std::int32_t n = std::min(map_cell_count, plane_cell_capacity);
  for (std::int32_t c = 0; c < n; ++c) {
    if (item_plane[c] == 41 && region_plane[c] != 0) {
      powder_charge_cell = c;
      demolition_building = region_plane[c];
      level_event_code = 54;
      return;
    }
  }
}

void restore_charge_region() {
  demolition_building = 0;
  // The cell is checked before it indexes the plane; an unusable one becomes -1.
  if (powder_charge_cell < 0 || !region_plane || !cell_in_map(powder_charge_cell)) {
    powder_charge_cell = -1;
    return;
  }
  demolition_building = region_plane[powder_charge_cell];
}
