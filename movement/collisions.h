// Walking units meeting each other.
#pragma once
#include <cstdint>

// The unit the last movement test ran into, 199 none; the world step resets
// it at its start and end.
extern std::int32_t colliding_unit;
