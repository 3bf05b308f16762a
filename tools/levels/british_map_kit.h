// What the British levels are built from: an empty walled level, woods,
// water and houses, and the party (the people: levels/people.h).
#pragma once
#include <cstdint>
#include <string>

#include "tools/levels/people.h"

namespace gen::british {

constexpr std::uint16_t grass = 1, wall = 430, rock = 852;
// Roofs of buildings 1 to 4 that can be walked under.
constexpr std::uint16_t roof_1 = 434, roof_2 = 463, roof_3 = 517, roof_4 = 555;
// French character classes.
constexpr int soldier = 0, indian = 1, trader = 2, grenadier = 5, militiaman = 8, brave = 10;
// British character classes.
constexpr int redcoat = 0, farmer = 1, ranger = 2;
// Items.
constexpr std::int16_t golden_key = 1, bronze_key = 3, medicine = 26, powder_charge = 41;

// An empty level: grass inside a wall round the edge, no unit; the level
// number, side 0 and the terrain variant set.
void begin_level(int number, int width, int height, int variant);
// Woods are the map builder's `woods`, as on the French levels.
void water(int x0, int y0, int x1, int y1);
// A house: its roof over the rectangle, its cells in the building region.
void house(int x0, int y0, int x1, int y1, std::uint16_t roof, std::uint8_t region);

// The British party of `members` (rosters 0, 2, 3, 4 in this order) on the
// start cells below the marker; the slots before first_npc_slot (8).
void party(int marker_x, int marker_y, int members);
// The enemies counted, the way down to the level's cave when it has one,
// and the level with its companion written as `file`.
bool finish_level(const std::string& dir, const char* file);

}  // namespace gen::british
