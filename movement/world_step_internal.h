// The passes of the world step, shared by its files.
#pragma once
#include <cstdint>

#include "world/unit_record.h"

namespace world_step {

bool network_game();
// The slot count a pass may visit: a count from a file or a peer cut to
// the table.
int clamp_slots(std::int32_t count);
// Building region of the unit as the region tables index it, 0 for none or
// a value past the 40 regions.
int building_of(const unit_record& u);
// The unit walks and waits for nothing (drives the walking animation).
std::uint8_t walking_now(const unit_record& u);
// A watcher of the local player's side stands in the unit's building.
bool watched_inside(int unit);
// Sight state of a unit in a building, from the watcher search.
void decide_sight_in_building(unit_record& u, bool watched);
// The unit's pixel position lies in exit zone `slot` (0 to 3).
bool in_exit_zone(const unit_record& u, int slot);

void move_persons();             // the person pass
void rebuild_occupancy();        // own persons on the occupancy plane
void update_sight_states();      // everybody else placed, sight states decided
void clear_seen_cells();         // the seen flags for this step's look-out
int look_out_and_count_exits();  // look-out, flags, and the units counting at the exit
// The level's end from the exit count; true when the step must return at
// once (the next mission has begun).
bool test_level_end(int inside);
void follow_view();

}  // namespace world_step
