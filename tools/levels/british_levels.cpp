// The British levels written from nothing: 5 (the farm held until help
// comes), 8 (the settler's wife taken by raiders), 10 (the guide found in
// the woods), 11 (a night on the lake shore until the canoe comes at dawn),
// 14 (the trappers' post in the snow), 17 (the outpost and its soldiers);
// level 18 has a file of its own. Each is 40 x 30 but level 8 (60 x 40:
// its raiders' help comes in by the south edge's 41st column), level 5
// (72 x 30) and level 10 (40 x 57), whose caves' ways down lie east and
// south of their lessons.
#include <cstring>

#include "movement/boats.h"
#include "tools/gen.h"
#include "tools/levels/british_map_kit.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/map_builder.h"
#include "tools/levels/map_builder_boats.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

bool write_british_fort_level(const std::string& dir);  // levels/british_fort_level.cpp

namespace british {
namespace {

constexpr std::int16_t hold_until_called = 30000;  // steps an enemy holds (a move delay)

void name_person(int slot, const char* text) {
  unit_record& u = unit_table[std::size_t(slot)];
  std::memset(u.name, 0, sizeof u.name);
  std::strncpy(u.name, text, sizeof u.name - 1);
}

// The farm below its wall (row 17 from the west edge, the gap east of
// column 19) is held for the mission's clock, its people (slots 8 and 9)
// alive: the level is lost with both. The French come through the wood from
// the open north-west edge, where the first wave's soldier (the only odd
// slot among them) comes back while the clock runs. The party holds the
// wall's east end, close to it: a man beside a wall looks and shoots over
// it, as the French do from its north side, out of whose musket shot the
// leader keeps south of the farm.
bool level5(const std::string& dir) {
  begin_level(5, 72, 30, 0);
  fill_tiles(0, 1, 0, 9, grass);
  fill_tiles(1, 17, 19, 17, wall);  // from the map's west edge: the way round is by its east end
  house(22, 19, 23, 20, roof_1, 1);
  water(1, 27, 3, 28);
  // The stream rises two rows below the map's north edge: a walker sent
  // over it near the edge goes round its head, where water running into
  // the edge would turn him back and forth along its bank.
  water(34, 3, 35, 15);
  woods(3, 3, 16, 12, 25, 5);
  woods(25, 23, 37, 28, 20, 6);
  // East of the stream, the wooded hills over the cave, its way down in a
  // small clearing among their trees.
  keep_clear(55, 16, 59, 20);
  woods(42, 2, 70, 28, 30, 41);
  party(10, 20, 4);
  ally(8, 17, 22, farmer);
  ally(9, 18, 23, farmer);
  // The French wait in the wood in three waves; each sets off when its
  // hold is over (about 15 s, 80 s and 160 s into the mission), round the
  // wall's east end to the farm, and fights whoever it meets there.
  static constexpr struct {
    int slot, char_class, x, y, to_x, to_y;
    std::int16_t hold;
  } waves[6] = {{53, soldier, 13, 10, 19, 19, 250}, {54, brave, 15, 7, 21, 22, 250},
                {56, soldier, 5, 7, 18, 21, 1300},  {52, indian, 10, 9, 20, 23, 1300},
                {50, indian, 4, 3, 17, 19, 2700},   {58, soldier, 16, 4, 22, 22, 2700}};
  for (const auto& e : waves) {
    unit_record& u = enemy(e.slot, e.x, e.y, e.char_class);
    u.target_cell = cell_of(e.to_x, e.to_y);
    u.companion_state = e.hold;
  }
  animal(100, 30, 12, 21);
  animal(101, 33, 26, 21);  // deer in the woods by the stream and south of the farm
  return finish_level(dir, "level5");
}

// The settler's wife (slot 7, the party's last) is held in the raiders'
// camp in the north-east; the raiders wait for her rescuers, and whoever is
// near her when the clock runs low kills her. The party comes from the
// south-west across the creek and brings her back.
bool level8(const std::string& dir) {
  begin_level(8, 60, 40, 0);
  fill_tiles(40, 39, 58, 39, grass);
  water(1, 18, 58, 19);
  fill_tiles(12, 18, 14, 19, grass);
  fill_tiles(44, 18, 46, 19, grass);
  woods(20, 3, 38, 14, 30, 8);
  woods(2, 22, 16, 30, 20, 9);
  woods(24, 24, 56, 36, 15, 10);
  house(46, 5, 48, 7, roof_1, 1);
  house(52, 9, 54, 10, roof_1, 2);
  party(8, 33, 4);
  party_count = 8;  // her slot is the party's: met, she joins it
  unit_record& wife = person(7, 50, 8, farmer, 0, 0);
  wife.target_unit = no_unit;
  wife.sprite_code = 15;
  wife.task = 53;
  wife.target_cell = wife.cell;
  name_person(7, "Mary Hutton");
  // The raiders about their camp's two huts: their warriors on the side of
  // the creek, their soldiers (the odd slots, whom the level brings back
  // when they fall) beyond the huts.
  static constexpr int raiders[6][4] = {{50, brave, 44, 12},  {51, soldier, 57, 4}, {52, indian, 48, 11},
                                        {53, soldier, 54, 1}, {54, brave, 43, 6},   {55, soldier, 58, 10}};
  for (const auto& r : raiders) enemy(r[0], r[2], r[3], r[1]).companion_state = hold_until_called;
  animal(100, 30, 30, 21);
  animal(101, 8, 12, 23);
  return finish_level(dir, "level8");
}

// Rudd, a guide of the roster (19, none of the campaign's first
// volunteers), waits south of his cabin in the northern woods. A war party
// of three braves camps round its fire in the clearing between him and the
// party, their bows reaching a cell further than the party's muskets (an
// Indian's musket would hit too hard for a party of three). Met, Rudd
// leads the party out: the level is won a moment after he has joined (its
// clock), and not at its flag (its file counts no enemy to beat before the
// party may leave there).
bool level10(const std::string& dir) {
  begin_level(10, level10_width, level10_height, 0);
  woods(2, 2, 37, 14, 35, 11);
  woods(2, 15, 37, 22, 12, 12);
  water(30, 18, 37, 24);
  // South of the party's start, the woods the cave's way down lies under,
  // in their south-west corner.
  woods(10, 30, 37, 54, 25, 43);
  water(20, 40, 26, 44);
  house(18, 3, 21, 5, roof_1, 1);
  party(level10_marker_x, level10_marker_y, 4);
  joiner(level10_rudd_slot, level10_rudd_x, level10_rudd_y, ranger, 19);
  level_counter_2 = 3;  // Rudd joins the members alive when he is met
  // Slot, class, column, row and the way he faces, round their fire.
  static constexpr int war_party[level10_warriors][5] = {{50, brave, 12, 16, 12},
                                                         {51, brave, 13, 15, 0},
                                                         {52, brave, 15, 17, 6}};
  for (const auto& w : war_party) {
    unit_record& u = enemy(w[0], w[2], w[3], w[1]);
    u.facing = u.sent_facing = std::uint8_t(w[4]);
  }
  animal(100, 32, 20, 20);  // a beaver in the pond
  return finish_level(dir, "level10");
}

// Night on the lake shore: the party holds the landing by its flag until
// dawn, when the canoe (boat 0, its rowers 8 and 9 seated at the level's
// start) may take it off; Stroud, a scout (roster 10), hides in the eastern
// woods. He waits in the party's last slot: met, he joins it as every
// joiner does, with his word (the game keeps slot 1 of this level for a
// companion who comes along without one). A French patrol camps round its
// fire in the south-west woods and stays there unless attacked (those who
// fall come back in by the south edge's open row). Its Indian scouts wait
// at the south edge and come up, one at nightfall, one at midnight and one
// before dawn, each after his hold, to the ground just south of the
// party's start cells.
bool level11(const std::string& dir) {
  begin_level(11, level11_width, level11_height, 2);
  fill_tiles(1, 29, 29, 29, grass);
  water(2, 1, 37, 10);
  woods(26, 12, 37, 24, 30, 13);
  woods(2, 18, 14, 27, 25, 14);
  party(level11_marker_x, level11_marker_y, 4);
  joiner(level11_stroud_slot, level11_stroud_x, level11_stroud_y, ranger, 10);
  level_counter_2 = 3;  // slot 3 joins the members alive when he is met
  put_boat(0, 17, 7, 4, 0);
  ally(8, 16, 11, ranger);
  ally(9, 21, 11, ranger);
  // The camp, its soldiers facing their fire at (6, 24); their hold
  // outlasts the night (5000 steps).
  static constexpr std::uint8_t to_the_fire[3] = {12, 4, 8};
  for (int k = 0; k < 3; ++k) {
    const guard_post& c = level11_camp[k];
    unit_record& u = enemy(c.slot, c.x, c.y, soldier);
    u.facing = u.sent_facing = to_the_fire[k];
    u.companion_state = hold_until_called;
  }
  // The scouts: slot, class, column, and the world steps he waits.
  static constexpr int scouts[3][4] = {{50, brave, 13, 120}, {52, indian, 20, 1700}, {54, brave, 26, 3300}};
  for (const auto& e : scouts) {
    unit_record& u = enemy(e[0], e[2], 28, e[1]);
    u.facing = u.sent_facing = 8;  // north, toward the landing
    u.companion_state = std::int16_t(e[3]);
    u.target_cell = cell_of(15 + (e[0] - 50) * 2, 23);
  }
  return finish_level(dir, "level11");
}

// The trappers' post in the snow: the French traders and their escort hold
// it; a trapper (slot 5) waits on the south shore of the frozen pond, in
// the south-east, out of the post's sight from the way along the south
// edge. Met, he joins the party, and the level is won a moment later (its
// clock); else the party holds out until the clock runs out, the traders
// who fall coming back by the north edge while it runs.
bool level14(const std::string& dir) {
  begin_level(14, 40, 30, 1);
  house(18, 10, 22, 13, roof_1, 1);
  water(28, 19, 33, 24);
  woods(2, 2, 14, 12, 30, 15);
  woods(28, 2, 37, 12, 30, 16);
  party(8, 24, 4);
  party_count = 6;  // the trapper's slot is the party's
  joiner(level14_trapper_slot, level14_trapper_x, level14_trapper_y, ranger, -1);
  name_person(level14_trapper_slot, "Jacob Moss");
  static constexpr int post[5][4] = {{50, soldier, 17, 15},
                                     {51, trader, 19, 9},
                                     {52, soldier, 23, 15},
                                     {53, trader, 21, 9},
                                     {55, trader, 24, 11}};
  for (const auto& e : post) enemy(e[0], e[2], e[3], e[1]);
  animal(100, 35, 8, 21);
  animal(101, 5, 5, 21);  // deer in the woods of the north-east and of the north-west
  return finish_level(dir, "level14");
}

// The outpost: the party starts in its palisade, whose gate opens north
// toward the creek's bridge. Two redcoats keep the gate from outside, one
// the west wall, one the cannon that fires east through the east wall (on
// its crew cell) and one the flag. The French wait in the woods beyond the
// creek until one of the party steps out before the gate: two watch the
// bridge, three camp in the north-west clearing, three keep a post in the
// north-east. The flag stands at the back of the palisade, its ground
// (five cells every way) short of the gate. Once the French charge is
// beaten (one of them fallen, none standing south of the creek), the level
// is won when every living member is back by the flag, whoever of the
// redcoats lives (the flag's keeper, the only one on its ground, counts
// with the party there).
bool level17(const std::string& dir) {
  begin_level(17, 40, 30, 0);
  fill_tiles(10, 17, 30, 17, wall);
  fill_tiles(10, 28, 30, 28, wall);
  fill_tiles(10, 17, 10, 28, wall);
  fill_tiles(30, 17, 30, 28, wall);
  fill_tiles(19, 17, 21, 17, grass);  // the palisade's gate
  set_tile(30, 23, grass);
  add_cannon(31, 23, 3);
  water(1, level17_creek_row, 38, level17_creek_row + 1);
  // The bridge's level planks (735), which routes are planned over: a map
  // that holds them has its short routes searched over the whole map, so
  // that a man sent from the outpost over the creek finds the bridge.
  fill_tiles(19, 12, 21, 13, 735);
  // Before the gate the French set off. Each cell is a trigger of its own:
  // the first to fire clears every trigger of its type by its own cell, and
  // a cell left armed would stop whoever stands on it for good.
  for (int x = 19; x <= 21; ++x) add_trigger(x, level17_gate_row, 22);
  // Woods beyond the creek, thick to the west and east, thin in the middle
  // about the clearing before the bridge; the camp's and the post's
  // clearings; copses south of the creek.
  woods(2, 2, 15, 10, 40, 17);
  woods(25, 2, 37, 10, 40, 23);
  woods(16, 2, 24, 6, 20, 24);
  fill_tiles(5, 3, 9, 7, grass);
  fill_tiles(28, 3, 33, 7, grass);
  woods(2, 15, 8, 27, 30, 25);
  woods(32, 15, 38, 21, 30, 26);
  party(level17_marker_x, level17_marker_y, 4);
  // Slot, column, row and the way he faces: the flag's keeper, the gate's
  // two, the west wall's, the gunner.
  static constexpr int garrison[5][4] = {{level17_keeper_slot, 20, 21, 8},
                                         {9, 18, 16, 8},
                                         {10, 23, 15, 10},
                                         {11, 11, 25, 4},
                                         {12, 30, 23, 12}};
  for (const auto& g : garrison) {
    unit_record& u = ally(g[0], g[1], g[2], redcoat);
    u.facing = u.sent_facing = std::uint8_t(g[3]);
  }
  // Slot, class, column, row and facing: the bridge's watch, the camp round
  // its clearing, the north-east post.
  static constexpr int waiting[8][5] = {{50, soldier, 17, 7, 0}, {51, soldier, 23, 6, 0}, {52, indian, 6, 4, 14},
                                        {53, soldier, 8, 5, 4},  {54, brave, 7, 7, 8},    {55, soldier, 30, 6, 2},
                                        {56, indian, 32, 4, 0},  {57, soldier, 29, 4, 0}};
  for (const auto& e : waiting) {
    unit_record& u = enemy(e[0], e[2], e[3], e[1]);
    u.facing = u.sent_facing = std::uint8_t(e[4]);
    u.companion_state = hold_until_called;
  }
  animal(100, 5, 22, 21);
  return finish_level(dir, "level17");
}

struct own_level {
  const char* file;
  bool (*write)(const std::string&);
};
constexpr own_level own_levels[] = {{"level5", level5},
                                    {"level8", level8},
                                    {"level10", level10},
                                    {"level11", level11},
                                    {"level14", level14},
                                    {"level17", level17},
                                    {"level18", write_british_fort_level}};

}  // namespace
}  // namespace british

bool write_british_levels(const std::string& dir) {
  bool ok = true;
  for (const british::own_level& l : british::own_levels) ok = l.write(dir) && ok;
  return ok;
}

bool write_british_level(const std::string& dir, const std::string& file) {
  for (const british::own_level& l : british::own_levels)
    if (file == l.file) return l.write(dir);
  return false;
}

}  // namespace gen
