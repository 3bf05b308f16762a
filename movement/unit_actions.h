// The current action of a unit (unit_record::action), shared by movement,
// combat and the AI.
#pragma once
#include <cstdint>

enum : std::uint8_t {
  ACTION_IDLE = 0,
  ACTION_WALK = 1,
  ACTION_WALK_TO_PICK_UP = 2,  // the item on the goal cell is taken on arrival
  ACTION_ATTACK = 3,           // attacking target_unit
  ACTION_APPROACH = 4,         // approaching or following target_unit, close combat
  ACTION_SERVE_CANNON = 5,
  ACTION_WALK_TO_FIRE = 6,  // becomes ACTION_ATTACK on arrival
  ACTION_FLANK = 8,         // re-planned to the target's cell on arrival, then ACTION_APPROACH
  ACTION_ROUTED = 9,
  ACTION_ENTER_BUILDING = 10,  // becomes ACTION_IN_BUILDING and status 2 on arrival
  ACTION_IN_BUILDING = 11,
  ACTION_CAUGHT = 12,   // held by a map trigger (water state 3)
  ACTION_OFF_MAP = 13,  // waits off the map to come back
};
