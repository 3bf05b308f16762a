// What a walking unit does when its tentative step runs into another unit.
#pragma once
#include <cstdint>

// Where the unit stood before the step, to put it back.
struct step_start {
  std::int32_t x, y;
  std::uint8_t facing;
};

enum class collision_outcome {
  step_ends,  // the unit stays (or was sent elsewhere); the step is over
  passes,     // the unit walks through; the step completes without the goal test
  goes_on,    // no collision, or the unit swapped places: the goal test follows
};

struct unit_record;
// Moves a unit towed along by another (a pushed object, a led captive) by
// the tower's pixel delta: it remembers its old place for the renderer,
// takes the facing given, idles and steps its animation on (0 to 2).
void drag_unit_by(unit_record& w, std::int64_t dx, std::int64_t dy, int facing);

// Runs the collision test for the unit's tentative position and handles
// what it ran into: network objects pushed or robbed, walking through
// friends, hostile units that start to fight, waits, side-steps, swaps.
collision_outcome handle_collision(int unit, const step_start& before);
