/*
 * Finds what lies under the pointer: an own boat first, then the units from the highest slot down.
 * A unit is reported by its side, with its slot left in colliding_unit; 199 means nothing was
 * found, and a boat gives 200 plus its number, so boat 3 returns 203.
 */
#include <algorithm>

#include "app/folders.h"
#include "movement/boats.h"
#include "movement/collisions.h"
#include "ui/game_input.h"
#include "ui/map_clicks.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// A unit standing across several cells is found from each of its four corner cells.
bool covers_pointer(const unit_record& u) {
  return u.cell_tl == pointer_cell || u.cell_tr == pointer_cell || u.cell_bl == pointer_cell ||
         u.cell_br == pointer_cell;
}

}  // namespace

int unit_at_cursor() {
  colliding_unit = 199;
  if (!pointer_on_map() || sight_owner_plane == nullptr || sight_owner_plane[pointer_cell] == 0) return 199;
  const int boat = own_boat_at_cell();
  if (boat != 255) return 200 + boat;
  // Objects and other players' units come first on a campaign map.
  const bool objects_first = base_mode == 0 || developer_mode == 2;
  for (int s = std::clamp(unit_count, 0, unit_slots) - 1; s >= 0; --s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    const bool covers = covers_pointer(u);
    if (covers && objects_first && (u.side == 4 || u.side == 53 || u.side == 54)) {
      colliding_unit = s;
      return u.side;
    }
    // Rowers, units held by a trigger.
    if (u.pointer_flag != 0 || !covers || u.skill_active[10] == 3) continue;
    // Sides 1 and 2 are taken as they are; sides 0 and 3 are passed over when hidden or on task
    // 52.
    if (u.side == 1 || u.side == 2 || ((u.side == 0 || u.side == 3) && u.task != 52 && u.hidden == 0)) {
      colliding_unit = s;
      return u.side;
    }
  }
  return 199;
}
