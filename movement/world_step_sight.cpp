// The occupancy plane and the sight states of the world step.
#include <algorithm>
#include <cstring>

#include "movement/unit_cells.h"
#include "movement/world_step_internal.h"
#include "world/doors.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace world_step {
namespace {

// Units with this sprite code work no doors: both placing passes test it before
// operate_doors_near.
constexpr std::uint8_t eagle = 22;

std::size_t plane_cells() {
  // The count is cut to the plane's capacity so the memsets below cannot run past the buffer; a
  // negative count clears nothing.
  const std::int64_t n = std::min<std::int64_t>(map_cell_count, plane_cell_capacity);
  return n > 0 ? std::size_t(n) : 0;
}

// Marks the unit's centre cell; a centre off the map marks nothing.
void occupy_centre(int unit, const unit_record& u) {
  // The slot is stored plus one because 0 means an empty cell: slot 0 writes 1. A later unit on
  // the same cell overwrites the earlier one.
  if (cell_in_map(u.cell)) occupancy_plane[u.cell] = std::uint8_t(unit + 1);
}

bool cell_seen(std::int32_t cell) { return cell_in_map(cell) && sight_owner_plane[cell] != 0; }

// All four corner cells must be seen. A corner off the map counts as unseen, so a unit reaching
// over the edge is not seen by this test.
bool corners_seen(const unit_record& u) {
  return cell_seen(u.cell_tl) && cell_seen(u.cell_tr) && cell_seen(u.cell_bl) && cell_seen(u.cell_br);
}

// The animal companions that watch for the player: the raccoon, the bear
// and the wolf in their companion tasks.
bool watching_companion(const unit_record& w) {
  return (w.sprite_code == 23 && w.task == 16) || (w.sprite_code == 19 && w.task == 12) ||
         (w.sprite_code == 38 && w.task == 102);
}

}  // namespace

bool watched_inside(int unit) {
  const int region = building_of(unit_table[std::size_t(unit)]);
  // Region 0 is shared by everything outside a building, so without this return two units outdoors
  // would count as being in the same one.
  if (region == 0) return false;
  const int units = clamp_slots(unit_count);
  for (int s = 0; s < units; ++s) {
    const unit_record& w = unit_table[std::size_t(s)];
    if (w.status != 0 || w.inside_state != 0 || w.side == 1 || w.is_object != 0) continue;
    if (w.side == 2 && !watching_companion(w)) continue;
    if (building_of(w) == region) return true;
  }
  return false;
}

void decide_sight_in_building(unit_record& u, bool watched) {
  // A watched unit goes 0 to 2 on its first step in sight and then to 1; an unwatched one goes
  // from 1 to 3. update_sight_state turns last step's 2 into 1 and 3 into 0 before calling this.
  if (watched) u.draw_state = u.draw_state == 0 ? 2 : 1;
  else if (u.draw_state != 0) u.draw_state = 3;
}

void rebuild_occupancy() {
  if (occupancy_plane == nullptr) return;
  // The plane is built anew each step, so this must run before update_sight_states, whose marks
  // for the other units would otherwise be wiped.
  std::memset(occupancy_plane, 0, plane_cells());
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.side != 0 || u.status != 0 || u.hidden_inside != 0) continue;
    if (u.hidden != 0) {
      u.draw_state = 0;
      continue;
    }
    occupy_centre(s, u);
    if (u.sprite_code != eagle) operate_doors_near(s, 1);
  }
}

namespace {

void update_sight_state(int unit, bool person) {
  unit_record& u = unit_table[std::size_t(unit)];
  // Status 1 leaves the sight state untouched. Any other status but 0 skips the placing and still
  // gets a sight state below.
  if (u.status == 1) return;
  if (u.status == 0) {
    if (person && u.hidden_inside != 0) return;
    if (u.hidden != 0) {
      u.draw_state = 0;
      return;
    }
    if (person) occupy_centre(unit, u);
    else update_unit_cells(unit);
    if (u.sprite_code != eagle) operate_doors_near(unit, 1);
    u.stepped = walking_now(u);
  }
  // From last step's seen flags: 3 went out (now 0), 2 came in (now 1).
  if (u.draw_state == 3) u.draw_state = 0;
  else if (u.draw_state == 2) u.draw_state = 1;
  // Underground the building region is ignored and the seen flags under the corners decide for
  // every unit that gets this far.
  if (building_of(u) == 0 || underground != 0) {
    if (corners_seen(u)) {
      if (u.draw_state == 0) u.draw_state = 2;
    } else if (u.draw_state != 0) {
      u.draw_state = 3;
    }
  } else {
    decide_sight_in_building(u, watched_inside(unit));
  }
}

}  // namespace

void update_sight_states() {
  if (occupancy_plane == nullptr || sight_owner_plane == nullptr) return;
  const int people = clamp_slots(people_count), units = clamp_slots(unit_count);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // Own persons that are no objects are left out, since rebuild_occupancy has already placed
    // them.
    if (u.side != 0 || u.is_object != 0) update_sight_state(s, true);
  }
  for (int s = people; s < units; ++s) update_sight_state(s, false);
}

void clear_seen_cells() {
  if (sight_owner_plane == nullptr) return;
  // With mode 1 every cell starts as seen. This must follow update_sight_states, which still reads
  // the flags of the step before.
  std::memset(sight_owner_plane, fog_of_war_mode == 1 ? 1 : 0, plane_cells());
}

}  // namespace world_step
