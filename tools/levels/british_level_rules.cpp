// What the British levels that levels/world.cpp paints and peoples carry for
// their own rules and people: the French of the field north of the wall on
// levels 1, 2, 3 and 15 (a patrol, a watch and a war party's camp, a camp
// with its sentry, the officer's camp), the party's count of level 3, the
// key holder and the trap of level 4, the hero in the hut of level 6, the served
// cannon of level 7, the powder charge and the cave's way down of level 9,
// the camp across the lake of level 12, the locked storehouse of level 13
// and the officers to take prisoner on levels 15 and 16.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "missions/map_triggers.h"
#include "tools/gen.h"
#include "tools/levels/british_map_kit.h"
#include "tools/levels/campaign_map.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/map_builder.h"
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

// The facing (sixteen steps: 0 south, 4 west, 8 north, 12 east) of one on
// (x, y) who looks toward (tx, ty).
std::uint8_t facing_toward(int x, int y, int tx, int ty) {
  const double turn = std::atan2(double(x - tx), double(ty - y)) / (std::numbers::pi / 8);
  return std::uint8_t(std::lround(turn) & 15);
}

// One of a group of French: his slot, his class and his cell's offset from
// the group's fire or its leader.
struct group_man {
  int slot, char_class, dx, dy;
};

// French camped round their fire, each on his cell facing it, ready to
// fight; a camp at rest holds (`hold` steps) until it is shot at.
void camp(int fire_x, int fire_y, std::initializer_list<group_man> men, std::int16_t hold = 0) {
  camp_fire(fire_x, fire_y);
  for (const group_man& m : men) {
    unit_record& u = enemy(m.slot, fire_x + m.dx, fire_y + m.dy, m.char_class);
    u.facing = u.sent_facing = facing_toward(m.dx, m.dy, 0, 0);
    u.companion_state = hold;
  }
}

// A patrol walking its round together: its leader's points, and each man's
// place beside him, which he keeps on the whole round, his own points being
// the leader's shifted by it. Each starts on his first point, facing the
// second; all of them set off from each point at the same step.
void patrol(std::initializer_list<point> round, std::initializer_list<group_man> men) {
  constexpr std::int8_t pace = 30;  // experience: a decision every 36 steps
  const point first = round.begin()[0], second = round.begin()[1];
  for (const group_man& m : men) {
    unit_record& u = enemy(m.slot, first.x + m.dx, first.y + m.dy, m.char_class);
    u.task = 2;
    u.facing = u.sent_facing = facing_toward(first.x, first.y, second.x, second.y);
    u.experience = pace;
    u.action_timer = 100;
    int k = 0;
    for (const point& p : round)
      if (k < patrol_point_slots) u.patrol_points[k++].cell = cell_of(p.x + m.dx, p.y + m.dy);
    u.patrol_state = std::uint8_t(k);  // the number of its points
    u.target_cell = u.patrol_points[0].cell;
  }
}

// Level 1: a patrol of three walks its round over the field north of the
// wall, passing a few cells from the wall's east end.
void level1() {
  patrol({{15, 5}, {29, 3}, {34, 9}, {25, 14}}, {{50, soldier, 0, 0}, {51, grenadier, -3, 1}, {52, soldier, 1, 3}});
}

// Level 2, in the snow: three soldiers keep watch north of the wall, each
// on his post facing south; behind them a war party rests round its two
// fires, where only shots rouse it.
void level2() {
  static constexpr guard_post watch[3] = {{50, 18, 9}, {51, 24, 8}, {52, 29, 10}};
  for (const guard_post& g : watch) enemy(g.slot, g.x, g.y, g.slot == 51 ? grenadier : soldier);
  camp(19, 3,
       {{56, indian, -2, 0},
        {57, indian, -1, -2},
        {58, indian, 1, -1},
        {59, indian, 2, 1},
        {60, indian, 0, 2},
        {61, indian, -2, 2}},
       lying_in_wait);
  camp(29, 4,
       {{62, indian, -2, -1},
        {63, indian, 0, -2},
        {64, indian, 2, -1},
        {65, indian, 2, 1},
        {66, indian, -1, 2},
        {67, indian, 1, 2}},
       lying_in_wait);
}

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
  unit_record& holder = person(level4_key_holder_slot, 13, 21, ranger, 0, 0);
  holder.target_unit = no_unit;
  holder.inside_state = 100;
  holder.task = 53;
  holder.target_cell = cell_of(6, 4);
  hero_place_value = 4;
  static constexpr int ambush[4][3] = {{57, 10, 2}, {58, 12, 5}, {59, 2, 9}, {60, 9, 9}};
  for (const auto& a : ambush) {
    unit_record& u = enemy(a[0], a[1], a[2], a[0] % 2 == 0 ? brave : indian);
    u.task = hunter_task;
    u.companion_state = lying_in_wait;
  }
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
    unit_record& u = enemy(p.slot, p.x, p.y, picket_classes[i]);
    u.facing = u.sent_facing = std::uint8_t(picket_facings[i]);
  }
  unit_record& hero = person(level6_hero_slot, level6_hero_x, level6_hero_y, grenadier, 1, 1);
  hero.facing = hero.sent_facing = 8;
  hero.target_unit = no_unit;
  hero.inside_state = 100;
  hero.task = 0;
  hero_place_value = 1;
}

// The level start takes one off the party's count on level 3, whose
// second joins the party during the level elsewhere; here he is with it
// from the start, so the file counts him once more. A French camp keeps
// its fire in the north-east, a sentry walking his round west of it.
void level3() {
  level_counter_2 = std::uint8_t(party_count + 1);
  camp(33, 5, {{50, soldier, -2, 0}, {51, grenadier, 1, -2}, {52, soldier, 1, 2}});
  patrol({{26, 3}, {27, 9}, {23, 7}}, {{54, soldier, 0, 0}});
}

// An enemy cannon on the east bank firing east, its gunner (slot 96, whom
// the level start sets at it) on the crew cell behind its breech and two
// soldiers keeping it; all three carry torches in the night.
void level7() {
  add_cannon(level7_cannon_x, level7_cannon_y, 3);
  person(level7_gunner_slot, level7_cannon_x - 1, level7_cannon_y, soldier, 1, 1).target_unit = no_unit;
  static constexpr guard_post guards[2] = {{95, level7_cannon_x - 2, level7_cannon_y - 2},
                                           {97, level7_cannon_x - 3, level7_cannon_y + 2}};
  for (const guard_post& g : guards) {
    unit_record& u = enemy(g.slot, g.x, g.y, soldier);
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
    unit_record& guard = enemy(slot, x, y, soldier);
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
  enemy(53, 43, 10, soldier);
  enemy(54, 46, 11, indian);
  enemy(55, 49, 9, soldier);
}

// The storehouse of building 7, locked but to the bronze key the wounded
// sentry carries; medicine inside.
void level13() {
  house(3, 2, 6, 4, roof_1, 7);
  set_item(4, 3, std::uint16_t(medicine));
  unit_table[50].inventory[2] = bronze_key;
}

// An officer to take prisoner: no arms, dressed as a man without them
// (figure 17, whose weapon the level start gives him: no musket), and
// named as the orders call him; in that figure from the file on, no
// soldier's name is given him on the way, and he keeps his own.
unit_record& officer(int slot, int x, int y) {
  unit_record& u = enemy(slot, x, y, soldier);
  u.task = 0;
  u.ai_mode = surrenders;
  for (std::int16_t& item : u.inventory) item = 0;
  u.equip_bits = 0;
  u.sprite_code = unarmed_figure;
  std::snprintf(u.name, sizeof u.name, "%s",
                "Officier Fran\xe7"
                "ais");
  return u;
}

// The officer stands north of his men's camp, away from its fire.
void level15() {
  camp(24, 8, {{50, soldier, -2, 0}, {51, grenadier, 1, -2}, {52, soldier, 1, 2}});
  officer(56, 24, 3);
}

// Away from the cannon's line and the wolf's walk: a soldier to beat and an
// officer to take, in slot 51, whom the level start dresses as a man
// without arms too.
void level16() {
  enemy(52, 35, 27, soldier).task = 0;
  officer(51, 37, 26);
}

}  // namespace
}  // namespace british

void add_british_level_rules(int level) {
  using namespace british;
  switch (level) {
    case 1: level1(); return;
    case 2: level2(); return;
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
