/*
 * Runs one step of the world and holds the small helpers its passes share. Movement comes first,
 * then the occupancy plane, the sight states, the look-out and the test for the level's end. A
 * network machine whose index is not 0 skips persons, creatures and boats, but still works out
 * occupancy and sight for itself. The sight states use the previous step's seen flags, so those
 * are cleared only afterwards.
 */
#include "movement/world_update.h"

#include <algorithm>

#include "app/call_log.h"
#include "combat/npc_update.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "movement/boats.h"
#include "movement/collisions.h"
#include "movement/world_step_internal.h"
#include "net/network.h"
#include "ui/mission_end.h"
#include "view/unit_sprite_sets.h"
#include "world/level_state.h"
#include "world/unit_table.h"

namespace world_step {

bool network_game() { return network_mode != 0; }

int clamp_slots(std::int32_t count) { return std::clamp<std::int32_t>(count, 0, unit_slots); }

int building_of(const unit_record& u) {
  // Read as an unsigned byte, a stored -1 becomes 255, which is past the regions and gives 0.
  const int b = std::uint8_t(u.building);
  return b < building_region_count ? b : 0;
}

std::uint8_t walking_now(const unit_record& u) {
  return (u.moving != 0 && u.wait_counter == 0 && u.companion_state == 0) ? 1 : 0;
}

namespace {

// Which building regions hold a present own person (surface map only).
void mark_occupied_regions() {
  occupied_regions.fill(0);
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side != 0 || u.status != 0) continue;
    const int b = building_of(u);
    if (b != 0) occupied_regions[std::size_t(b)] = 1;
  }
}

}  // namespace
}  // namespace world_step

bool update_world() {
  using namespace world_step;
  note_call("update_world");
  if (mission_end_code != 0 && !network_game()) return false;
  if (underground == 0) mark_occupied_regions();
  colliding_unit = 199;
  const bool slave = network_game() && own_machine_index != 0;
  if (slave) {
    // The master moves the units and replicates them.
    update_merchant_button();
    update_projectiles();
    update_smoke_puffs();
  } else {
    update_projectiles();
    update_smoke_puffs();
    move_persons();
    update_npcs();
    if (canoes_needed != 0) update_boats();
  }
  rebuild_occupancy();
  update_sight_states();
  clear_seen_cells();
  const int inside = look_out_and_count_exits();
  // The count must come from this step's look-out; on true the view is left alone.
  if (test_level_end(inside)) return true;
  colliding_unit = 199;
  follow_view();
  return true;
}
