// What the builder puts on its maps for the player's orders: tamed and wild
// animals, generic people by name, crewed boats and the landmarks a right
// click reads.
#pragma once
#include <cstdint>

#include "world/unit_record.h"

namespace gen {

// Landmark tiles.
constexpr std::uint16_t cannon_tile = 843;  // the west end of a cannon firing east
constexpr std::uint16_t sign_tile = 852;
constexpr std::uint16_t altar_tile = 552;   // also 558
constexpr std::uint16_t spring_tile = 979;  // 979 to 996

// An animal of the sprite code (19 bear, 22 eagle, 23 raccoon, 38 wolf, ...)
// on cell (x, y). With hero >= 0 it is that hero's tamed companion (its
// task, leader and the skill bytes linking the two), else a wild animal
// (not a target, as the mission start leaves it).
unit_record& add_animal(int slot, int x, int y, std::uint8_t sprite_code, int hero = -1);
// The unit's name: the text of a string (a generic name such as 20458).
void name_unit(unit_record& u, int string_id);
// Boat b in use on the map with its top-left corner on cell (x, y), heading
// south, of the side (0 British, 1 French); the steersman (crew 0) and the
// rowers (-1 none) are put aboard.
void add_boat(int b, int x, int y, int side, int steersman, int rower1 = -1, int rower2 = -1);

}  // namespace gen
