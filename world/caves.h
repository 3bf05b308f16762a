// The cave map's tile rules.
#pragma once
#include <cstdint>

bool cave_tile_open(int code);
// The cave rule of the passability and sight tests; cells outside the
// planes block.
bool cave_tile_blocked(std::int32_t cell);
// A unit on a hazard tile of a cave loses health; true when its step must
// end. Until the hazards hurt: false.
bool apply_hazard_tile_damage(int unit);
