#include "missions/raid_cells.h"

#include "world/level_state.h"
#include "world/map_planes.h"

std::int32_t raid_entry_cell() {
  return local_side() == 0 ? 84 : 171 * map_width + 199;
}
