// What the British levels that gen_world.cpp paints and peoples carry for
// their own rules: the party's count of level 3, the key holder and the
// trap of level 4, the hero in the hut of level 6, the served
// cannon of level 7, the powder charge and the cave's way down of level 9,
// the camp across the lake of level 12, the locked storehouse of level 13
// and the officers to take prisoner on levels 15 and 16.
#include <cstdio>

#include "missions/map_triggers.h"
#include "tools/gen.h"
#include "tools/gen_british_map_kit.h"
#include "tools/gen_campaign_map.h"
#include "tools/gen_levels_british.h"
#include "tools/map_builder.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

namespace british {
namespace {

constexpr int hunter_task = 4;                 // waits for its prey; a guard once the trap springs
constexpr int surrenders = 2;                  // ai_mode: taken prisoner by whoever comes next to it
constexpr std::int16_t lying_in_wait = 30000;  // steps of an enemy's hold
constexpr std::uint8_t unarmed_figure = 17;

// The hero holds the key of the house of building 2 (his target, which the
// level start marks 4: to be brought there) and stands with the party, in
// its slot 5. He is a traitor: met, he leads the party into the house; once
// he is inside with a member of the party the trap is sprung, and the
// braves lying in wait in the woods round it (hunters held still until
// then) fall on the party.
void level4() {
  woods(2, 1, 14, 9, 25, 4);
  house(level4_house_x0, level4_house_y0, level4_house_x1, level4_house_y1, roof_2, 2);
  party_count = level4_key_holder_slot + 1;
  level_counter_2 = 5;  // the four members and the hero, whose slot the level start takes off
  unit_record& holder = person(level4_key_holder_slot, ranger, 0, 0, 13, 21);
  holder.inside_state = 100;
  holder.task = 53;
  holder.target_cell = cell_of(6, 4);
  hero_place_value = 4;
  static constexpr int ambush[4][3] = {{57, 10, 2}, {58, 12, 5}, {59, 2, 9}, {60, 9, 9}};
  for (const auto& a : ambush)
    enemy(a[0], a[0] % 2 == 0 ? brave : indian, a[1], a[2], hunter_task).companion_state = lying_in_wait;
  // The field's laid trap would catch the party on its first walk.
  trigger_plane[cell_of(12, 12)] = 0;
  item_plane[cell_of(12, 12)] = 0;
  map_triggers[0] = map_trigger{};
}

// The hero, gone over to the French, waits unseen in the hut of building 5
// east of the river (in the slot of the last enemy): the level start puts
// him there as a joiner inside a building, whom the party never wins back
// on this level; seen there, he is the traitor the mission's end speaks of.
// Three French have come over the river and keep the track at the west end
// of the south bridge, looking west along it: the party that follows the
// track east, as the briefing tells it, meets them there. The other French
// (the map's) stand their ground on the east bank.
void level6() {
  static constexpr int picket_classes[3] = {soldier, grenadier, soldier};
  static constexpr int picket_facings[3] = {4, 3, 5};  // west, toward the party
  for (int i = 0; i < 3; ++i) {
    const guard_post& p = level6_picket[i];
    unit_record& u = enemy(p.slot, picket_classes[i], p.x, p.y);
    u.facing = u.sent_facing = std::uint8_t(picket_facings[i]);
  }
  unit_record& hero = person(level6_hero_slot, grenadier, 1, 1, level6_hero_x, level6_hero_y);
  hero.facing = hero.sent_facing = 8;
  hero.inside_state = 100;
  hero.task = 0;
  hero_place_value = 1;
}

// The level start takes one off the party's count on level 3, whose
// second joins the party during the level elsewhere; here he is with it
// from the start, so the file counts him once more.
void level3() { level_counter_2 = std::uint8_t(party_count + 1); }

// An enemy cannon on the east bank firing east, its gunner (slot 96, whom
// the level start sets at it) on the crew cell behind its breech and two
// soldiers keeping it; all three carry torches in the night.
void level7() {
  add_cannon(level7_cannon_x, level7_cannon_y, 3);
  person(level7_gunner_slot, soldier, 1, 1, level7_cannon_x - 1, level7_cannon_y);
  static constexpr guard_post guards[2] = {{95, level7_cannon_x - 2, level7_cannon_y - 2},
                                           {97, level7_cannon_x - 3, level7_cannon_y + 2}};
  for (const guard_post& g : guards) {
    unit_record& u = enemy(g.slot, soldier, g.x, g.y);
    u.facing = u.sent_facing = 2;  // south-west, toward the bridge
  }
  for (int s : {95, level7_gunner_slot, 97}) give_torch(s);
}

// The powder charge in the hut by the party (building 1), two French
// soldiers keeping it, and the cave's way down on its entrance. The
// soldiers of the small levels' field are not on this one: the guards are
// the enemy the briefing names, and the first blow or shot at them lets
// the party leave once the fuse is lit.
void level9() {
  for (int s = 50; s < 56; ++s) unit_table[std::size_t(s)].status = 1;
  for (const auto& [slot, x, y] : level9_guards) {
    unit_record& guard = enemy(slot, soldier, x, y);
    guard.facing = guard.sent_facing = 4;  // west, toward the party
  }
  charge_hut(22, 19, 23, 20, 1);
  set_item(22, 19, std::uint16_t(powder_charge));
  add_trigger(level9_entrance_cell % map_width, level9_entrance_cell / map_width, 24);
}

// A French camp on the lake's far shore: the contact that lets the party
// leave is made there.
void level12() {
  house(44, 6, 47, 8, roof_1, 1);
  enemy(53, soldier, 43, 10);
  enemy(54, indian, 46, 11);
  enemy(55, soldier, 49, 9);
}

// The storehouse of building 7, locked but to the bronze key the wounded
// sentry carries; medicine inside.
void level13() {
  house(3, 2, 6, 4, roof_1, 7);
  set_item(4, 3, std::uint16_t(medicine));
  unit_table[50].inventory[2] = bronze_key;
}

unit_record& officer(int slot, int x, int y) {
  unit_record& u = enemy(slot, soldier, x, y, 0);
  u.ai_mode = surrenders;
  for (std::int16_t& item : u.inventory) item = 0;
  u.equip_bits = 0;
  return u;
}

void level15() { officer(56, 24, 3); }

// Away from the cannon's line and the wolf's walk: a soldier to beat and an
// officer to take. The officer stands in slot 51, whom the level start
// dresses as a man without arms (figure 17); in that figure from the file
// on, no soldier's name is given him on the way, and he keeps his own.
void level16() {
  enemy(52, soldier, 35, 27, 0);
  unit_record& u = officer(51, 37, 26);
  u.sprite_code = unarmed_figure;
  std::snprintf(u.name, sizeof u.name, "%s",
                "Officier Fran\xe7"
                "ais");
}

}  // namespace
}  // namespace british

void add_british_level_rules(int level) {
  using namespace british;
  switch (level) {
    case 3: level3(); return;
    case 4: level4(); return;
    case 6: level6(); return;
    case 7: level7(); return;
    case 9: level9(); return;
    case 12: level12(); return;
    case 13: level13(); return;
    case 15: level15(); return;
    case 16: level16(); return;
    default: return;
  }
}

}  // namespace gen
