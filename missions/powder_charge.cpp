#include "missions/powder_charge.h"

#include "missions/tutorial_state.h"
#include "world/level_state.h"
#include "world/map_planes.h"

std::int32_t powder_charge_cell = -1;

void find_powder_charge() {
  powder_charge_cell = -1;
  demolition_countdown = 201;  // the fuse is not lit
  if (!item_plane) return;
  for (std::int32_t c = 0; c < map_cell_count && c < plane_cell_capacity; ++c) {
    if (item_plane[c] == 41 || item_plane[c] == 41 + 128) {
      powder_charge_cell = c;
      level_event_code = 54;
      return;
    }
  }
}
