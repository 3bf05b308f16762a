// Walking units meeting each other.
#pragma once
#include <cstdint>

// The unit the last movement test ran into, 199 none; the world step resets
// it at its start and end.
extern std::int32_t colliding_unit;

// The friend-or-foe test of movement and combat: true when the two do not
// fight each other and may pass through each other.
bool units_may_overlap(int a, int b);
