// The caves under the campaign's levels: for each level that has one, its
// way down on the surface, the cave map ".\leveldat\caves%d.lev" with its
// way up, and what lives and lies in it. The cells are those the game's
// cave tables pair (the surface cell of the way down with the cave cell
// the party is placed round, the cave cell of the way up with the surface
// cell it comes back up round), on the level's own map size. Level 9's
// cave and the tutorial's are written with the saved state (gen.h).
#pragma once
#include <cstdint>
#include <string>

namespace gen {

enum class cave_creature {
  none,
  lake_monster,  // trigger 23 on the shore of the cave's water, bites who stands there
  squid,         // trigger 36 on the shore, the squid in the water east of it
  spider,        // trigger 38 below its web of 3 x 3 cells
  lava,          // a pool of lava and burning ground to cross (level 30)
};

// Another way down, into another part of the cave: a trapdoor (trigger
// 19, which takes only the one who opens it) or a whirlpool in a river
// (trigger 31, which carries the swimmer down on level 6).
struct cave_way {
  std::int32_t surface = -1;
  std::uint8_t trigger = 0;
  std::int32_t arrival = -1;  // cave: where it brings the party
};

struct level_cave {
  int level;
  std::int32_t entrance;  // surface: the way down (cave entrance tile)
  std::int32_t arrival;   // cave: the party is placed round it
  std::int32_t way_up;    // cave: the way up (cave entrance tile, trigger 19)
  std::int32_t comes_up;  // surface: the party comes back up round it
  cave_creature creature;
  // The way down's trigger: 24, the cave entrance and its question; 19 on
  // level 15, the waterfall the message window asks about.
  std::uint8_t way_down = 24;
  cave_way other_ways[2] = {};
  // What lies in the den beside the gold: medicine, or on level 3 the
  // dynamite whose finding the level tells of.
  std::uint16_t find = 26;
};

// Levels 18 and 36 share their cells; levels whose map the table's cells
// did not fit were made wider or taller (5: 72 x 30, 10: 40 x 57, 13: 115
// x 30, 15: 40 x 47, 21 and 25: 200 x 30).
inline constexpr level_cave level_caves[] = {
    {3, 541, 827, 756, 468, cave_creature::none, 24, {}, 24},
    {5, 1353, 1420, 1349, 1280, cave_creature::none},
    // The trapdoor north of the river, the whirlpool in it.
    {6, 4926, 4525, 4726, 4926, cave_creature::none, 24, {{3698, 19, 3698}, {5320, 31, 890}}},
    {7, 9608, 9288, 9288, 9608, cave_creature::none},
    {10, 2204, 1406, 1406, 2204, cave_creature::lake_monster},
    {13, 3234, 3160, 3161, 3234, cave_creature::squid},
    {15, 1730, 1746, 1746, 1730, cave_creature::spider, 19},
    {18, 2058, 2057, 2057, 2058, cave_creature::none},
    {20, 2572, 2500, 2500, 2572, cave_creature::lake_monster},
    {21, 4411, 4409, 4409, 4411, cave_creature::none},
    {24, 2658, 2586, 2586, 2658, cave_creature::spider},
    {25, 5038, 5036, 5036, 5038, cave_creature::none},
    {27, 844, 842, 842, 844, cave_creature::none},
    {30, 1332, 1332, 1332, 1332, cave_creature::lava},
    {32, 1146, 1144, 1144, 1146, cave_creature::squid},
    {36, 2058, 2057, 2057, 2058, cave_creature::none},
};

// The level's cave, null for a level without one.
const level_cave* find_level_cave(int level);
// On the surface map just built for the level: its way down, and room in
// the unit table for the cave's animals (the cave map's units take the
// slots from the first non-party slot on, people before animals, as on
// the surface). Nothing for a level without a cave. Called before the
// surface is written; the cave is painted to its size.
void add_cave_entrance(int level);
// The caves of the levels whose surface was built since the generator
// started, each of its surface's size.
bool write_level_caves(const std::string& dir);

}  // namespace gen
