// Walking units meeting each other: whether two units may pass through
// each other, and whether a unit's box at its tentative position runs into
// another unit's box.
#pragma once
#include <cstdint>

// The unit the last collision test named, 199 none; the world step resets
// it at its start and end.
extern std::int32_t colliding_unit;

// The one friend-or-foe test of movement and combat: true when a and b do
// not fight each other and may pass through each other. False for a number
// that is not a unit slot.
bool units_may_overlap(int a, int b);

enum : int {
  COLLISION_NONE = 0,
  COLLISION_WAIT = 99,       // a friend walking another way; nobody named
  COLLISION_CROSSING = 100,  // a friend coming on a diagonal; named
  COLLISION_BLOCKED = 101,   // a hostile unit, a standing friend or one head-on; named
};
// The collision test of the unit's present (tentative) position. A hostile
// unit blocks on any corner of the unit's box; a friend only on the corners
// leading in the unit's facing, and then by its own motion. Raccoons never
// collide; eagles, raccoons and units aboard a boat are never run into.
int test_unit_collision(int unit);
