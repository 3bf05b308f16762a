// The British campaign's levels 1 to 18: what each level's file must carry
// for its own rules (added to the levels levels/world.cpp paints), the levels
// written here from nothing, the orders and objectives the briefing shows
// and the speech their events name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// What the rules of a British level levels/world.cpp has painted and
// peopled need (the key holder of level 4, the cannon of level 7, ...); called
// before its enemies are counted. Nothing for a level without any.
void add_british_level_rules(int level);
// The British levels that are not levels/world.cpp's, each with its companion.
bool write_british_levels(const std::string& dir);
// One of them by file name ("level18"), its world left in the tables; false
// for a name that is none of them.
bool write_british_level(const std::string& dir, const std::string& file);

struct level_texts {
  const char* orders;      // ".\textfren\level%d.txt"
  const char* objectives;  // ".\textfren\oevel%d.txt"
};
// The briefing's texts of a British level (1 to 18), null for another.
const level_texts* british_level_texts(int level);
// The speech files the British levels' events play (".\waves\IDS....wav").
std::vector<std::string> british_level_waves();

// Level 4: the hero, in the party's slot 5, holds the key of the house of
// building 2 (from (4, 3) to (8, 6)), where he leads the party into a trap.
constexpr int level4_key_holder_slot = 5;
constexpr int level4_house_x0 = 4, level4_house_y0 = 3, level4_house_x1 = 8, level4_house_y1 = 6;

// Level 6: the hero's slot, in the hut of building 5 (from (142, 112) to
// (145, 114)).
constexpr int level6_hero_slot = 99, level6_hero_x = 143, level6_hero_y = 113;
// An enemy set to keep a cell: slot, column, row.
struct guard_post {
  int slot, x, y;
};
// Level 6: the French picket that keeps the track at the west end of the
// south bridge (its planks on rows 120 and 121 from column 121): a sentry
// on the track, two behind him.
constexpr guard_post level6_picket[3] = {{90, 110, 118}, {91, 113, 121}, {92, 115, 117}};

// Level 7: the French cannon on the east bank, firing east, its anchor at
// the breech; its gunner stands on the crew cell west of it.
constexpr int level7_cannon_x = 167, level7_cannon_y = 100, level7_gunner_slot = 96;

// Level 9: the French soldiers who keep the hut holding the powder charge
// (from (22, 19) to (23, 20), east of the party), south-east of it, out of
// sight of the allies beyond the wall.
constexpr guard_post level9_guards[2] = {{50, 26, 21}, {51, 24, 23}};

// Level 10, 40 x 57: Rudd (slot 1) waits south of his cabin in the northern
// woods; the war party (slots 50 to 52) camps between him and the flag.
constexpr int level10_width = 40, level10_height = 57;
constexpr int level10_marker_x = 6, level10_marker_y = 25;
constexpr int level10_rudd_slot = 1, level10_rudd_x = 20, level10_rudd_y = 7;
constexpr int level10_first_warrior = 50, level10_warriors = 3;

// Level 11, 40 x 30: the landing's flag, Stroud (slot 3) hiding in the
// eastern woods, and the French patrol's camp in the south-west woods.
constexpr int level11_width = 40, level11_height = 30;
constexpr int level11_marker_x = 20, level11_marker_y = 20;
constexpr int level11_stroud_slot = 3, level11_stroud_x = 32, level11_stroud_y = 17;
constexpr guard_post level11_camp[3] = {{51, 5, 24}, {53, 7, 24}, {55, 6, 25}};

// Level 14, 40 x 30: the trapper who joins the party, south of the frozen
// pond in the south-east, out of the trading post's sight.
constexpr int level14_trapper_slot = 5, level14_trapper_x = 30, level14_trapper_y = 26;

// Level 17, 40 x 30: the outpost's flag at the back of its palisade (its
// ground short of the gate), the redcoat who keeps it (the only one on the
// flag's ground), the cells before its gate where the French set off, and
// the French waiting beyond the creek (slots 50 to 57).
constexpr int level17_marker_x = 20, level17_marker_y = 25, level17_keeper_slot = 8;
constexpr int level17_gate_row = 16, level17_creek_row = 12;
constexpr int level17_first_french = 50, level17_french = 8;

// Level 18, 100 columns wide (the fort's gates and the hero's cell are
// fixed cells of that width): the fort's commander, the golden key's cell,
// the start marker and the garrison's posts, which each man keeps until he
// sees the party.
constexpr int level18_width = 100, level18_height = 48;
constexpr int level18_commander_slot = 85;
constexpr int level18_key_x = 3, level18_key_y = 34;
constexpr int level18_marker_x = 20, level18_marker_y = 44;
constexpr guard_post level18_garrison[5] = {{50, 16, 12}, {51, 17, 20}, {52, 20, 28}, {56, 26, 19}, {60, 32, 27}};

// Level 18: the small gate of planks in the fort's west wall, which the
// golden key opens.
constexpr int level18_small_gate_x = 6, level18_small_gate_y = 18;

}  // namespace gen
