// Level 18, the British campaign's last: the French fort by the lake. Its
// main gate is shut; the golden key, left in the empty guard hut to the
// south-west, opens the small gate of planks in the west wall, and from
// inside the main gate can be opened. The hero, gone over to the French,
// waits in the fort's guard house with his bodyguard (slot 55, who comes on
// the map with him); the fort's commander (slot 85) keeps to his house and
// each man of the garrison to his post until he sees the party.
// With the commander dead the party goes back to where it came from. The
// gates' cells, the hero's cell and the slots are those the level's rules
// name, for a map 100 columns wide.
#include "tools/gen.h"
#include "tools/levels/british_map_kit.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/map_builder.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

namespace british {
namespace {

constexpr std::uint16_t shut_gate = 1518;
constexpr std::uint16_t small_gate_shut = 1529;  // a gate's planks, which block walkers and sight
constexpr std::uint16_t gate_post_west = 1524, gate_post_east = 1528;
constexpr int fort_x0 = 6, fort_y0 = 10, fort_x1 = 34, fort_y1 = 30;
constexpr int hero_slot = 8, bodyguard_slot = 55;
constexpr int french_officer_sprite = 3;

void paint_fort() {
  fill_tiles(fort_x0, fort_y0, fort_x1, fort_y0, wall);
  fill_tiles(fort_x0, fort_y1, fort_x1, fort_y1, wall);
  fill_tiles(fort_x0, fort_y0, fort_x0, fort_y1, wall);
  fill_tiles(fort_x1, fort_y0, fort_x1, fort_y1, wall);
  // The west wall, and the south wall west of the main gate, are two cells
  // thick (but for the small gate's way in): a soldier looks and shoots
  // over a wall he stands beside, and the path from the guard hut to the
  // small gate runs round that corner and along the west wall.
  fill_tiles(fort_x0 + 1, fort_y0 + 1, fort_x0 + 1, fort_y1 - 1, wall);
  fill_tiles(fort_x0 + 1, fort_y1 - 1, 9, fort_y1 - 1, wall);
  // The small gate: planks in the stone, shut, its passage behind.
  set_tile(fort_x0, 18, small_gate_shut);
  set_tile(fort_x0 + 1, 18, grass);
  // The main gate (cells 3010 to 3014) and its posts outside (3110, 3114).
  fill_tiles(10, 30, 14, 30, shut_gate);
  set_tile(10, 31, gate_post_west);
  set_tile(14, 31, gate_post_east);
  // Before the gate (3111 to 3113): shut, try the small gate.
  const int before = add_trigger(11, 31, 22);
  add_trigger_cell(12, 31, before);
  add_trigger_cell(13, 31, before);
  // Behind it (2911 to 2914): open it from inside.
  const int behind = add_trigger(11, 29, 22);
  for (int x = 12; x <= 14; ++x) add_trigger_cell(x, 29, behind);
  // Outside the small gate (cell 1805), which the golden key opens.
  add_trigger(5, 18, 22);
  house(24, 12, 29, 15, roof_3, 3);  // the commander's
  house(19, 14, 22, 16, roof_2, 2);  // the guard house
  add_cannon(33, 27, 3);             // through the east wall, its crew on (32, 27)
}

void paint_land() {
  water(47, 1, 98, 46);
  // A wooded point into the lake, the way down to the cave at its tip.
  fill_tiles(46, 17, 61, 23, grass);
  keep_clear(19, 31, 21, 43);  // the road to the gate
  keep_clear(5, 17, 5, 19);    // the path to the small gate
  woods(46, 17, 55, 23, 30, 22);
  woods(36, 2, 45, 46, 35, 18);
  woods(1, 1, 45, 8, 25, 19);
  woods(1, 32, 45, 46, 22, 20);
  woods(1, 10, 4, 30, 30, 21);
  house(2, 33, 4, 35, roof_1, 1);  // the guard hut, the key on its floor
  set_item(level18_key_x, level18_key_y, std::uint16_t(golden_key));
}

void people() {
  // The hero's slot: the level start puts him on cell 1521, in the guard
  // house, where he fights for the French.
  unit_record& hero = ally(hero_slot, 21, 15, redcoat);
  hero.inside_state = 100;
  // A house that does not heal: the traitor can be beaten in it.
  hero_place_value = 3;
  enemy(bodyguard_slot, 20, 15, soldier).status = 1;
  // The commander stands still in his house, where the garrison's fights
  // elsewhere do not draw him; he fights whoever of the party he sees or
  // who strikes him.
  unit_record& commander = enemy(level18_commander_slot, 26, 13, soldier);
  commander.sprite_code = french_officer_sprite;
  commander.ambush_wait = 1;
  // The garrison, each man on his post until he sees one of the party or is
  // struck (and then fights, whatever boxes a player is reading): the
  // party that comes in by the small gate and keeps along the west wall
  // meets them a post or two at a time. A sentry on the north wall, one in
  // the west of the yard, the main gate's guard, the commander's door guard
  // and the gunner at the cannon. None sees the way from the flag to the
  // guard hut or along the west wall to the small gate (a look reaches ten
  // cells, an Indian's eleven, over the walls).
  static constexpr int classes[5] = {soldier, indian, soldier, soldier, soldier};
  for (int i = 0; i < 5; ++i) {
    const guard_post& p = level18_garrison[i];
    enemy(p.slot, p.x, p.y, classes[i]).ambush_wait = 1;
  }
  animal(100, 40, 20, 21);
  animal(101, 42, 36, 19);
}

}  // namespace
}  // namespace british

bool write_british_fort_level(const std::string& dir) {
  british::begin_level(18, level18_width, level18_height, 0);
  // The party first: the woods that reach its flag leave its cells open.
  british::party(level18_marker_x, level18_marker_y, 4);
  british::paint_land();
  british::paint_fort();
  british::people();
  return british::finish_level(dir, "level18");
}

}  // namespace gen
