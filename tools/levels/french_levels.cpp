// The French campaign's levels: small maps painted and peopled with the map
// builder, each carrying what its level's rules read (the fort and gates of
// the last level, the fuse of the British fort, the joiners, the prisoner
// and his guard, the counters of enemies to beat).
#include "tools/levels/french_levels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "missions/map_triggers.h"
#include "missions/tutorial_state.h"
#include "movement/boats.h"
#include "resources/string_table.h"
#include "tools/gen.h"
#include "tools/levels/caves.h"
#include "tools/levels/people.h"
#include "tools/levels/map_builder.h"
#include "tools/levels/map_builder_boats.h"
#include "combat/weapon_range.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace gen {
namespace {

constexpr int french_party[4] = {7, 11, 12, 13};
constexpr std::uint16_t wall = 430, hut_floor = 434, water = 800;
constexpr std::uint16_t powder = 41, matches = 23, message = 8;
constexpr std::uint16_t level28_camp_ground = 86;  // the first of the trodden earth's 54 tiles
constexpr std::uint8_t gate_trigger = 22;
// A fort's gates as the game opens them: shut planks, which block walkers.
constexpr std::uint16_t small_gate_shut = 1529, main_gate_shut = 1518;
constexpr std::uint16_t main_gate_post_west = 1524, main_gate_post_east = 1528;

unit_record& slot(int s) { return unit_table[std::size_t(s)]; }

void outer_wall() {
  for (int x = 0; x < map_width; ++x) set_tile(x, 0, wall), set_tile(x, map_height - 1, wall);
  for (int y = 0; y < map_height; ++y) set_tile(0, y, wall), set_tile(map_width - 1, y, wall);
}

// The French levels' woods, as thick as the British ones: clumps and
// clearings over the rectangle.
void woods(int x0, int y0, int x1, int y1, int salt) { gen::woods(x0, y0, x1, y1, 30, salt); }

// A dirt track over the rectangle, which woods painted after it keep.
void track(int x0, int y0, int x1, int y1) {
  fill_tiles(x0, y0, x1, y1, level20_track_tile);
  keep_clear(x0, y0, x1, y1);
}

// A dirt track straight from cell a to cell b, over the cells within a
// cell of the line between them.
void straight_track(int ax, int ay, int bx, int by) {
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  for (int y = std::min(ay, by) - 1; y <= std::max(ay, by) + 1; ++y)
    for (int x = std::min(ax, bx) - 1; x <= std::max(ax, bx) + 1; ++x) {
      const double t = length2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0;
      if (std::hypot(x - ax - t * dx, y - ay - t * dy) <= 1.0) track(x, y, x, y);
    }
}

void hut(int x0, int y0, int x1, int y1, std::uint8_t region) {
  fill_tiles(x0, y0, x1, y1, hut_floor);
  fill_region(x0, y0, x1, y1, region);
}

// The party of four French heroes on its start cells below the marker.
void party_at(int marker_x, int marker_y) {
  party_count = 4;
  first_npc_slot = 8;
  place_party(map_width, marker_x, marker_y, french_party, party_count);
  level_counter_2 = std::uint8_t(party_count);
  take_slot(party_count - 1);
}

// British classes: the redcoat, the ranger (the army's scouts) and the
// private of the other regiment; French: the soldier, the man of the
// tribes and the militiaman.
constexpr int redcoat = 0, ranger = 2, private_soldier = 5;
constexpr int french_soldier = 0, tribesman = 1, militiaman = 8;
// The French levels' allies and joiners face north unless told, their
// targets as the character's set-up leaves them.
constexpr standing north{8, false};
// The French officer's figure, which has no generic name of its own.
constexpr std::uint8_t level25_officer_sprite = 3;

// Soldiers each on the post his level gives him.
struct soldier_post {
  int slot, x, y, facing, char_class;
};
void soldiers(std::initializer_list<soldier_post> posts) {
  for (const soldier_post& p : posts) enemy(p.slot, p.x, p.y, p.char_class, p.facing);
}

// The enemies placed and alive; `to_beat` before the exit counts. Levels
// whose exit reads a threshold of enemies left start that many above it.
void count_enemies(int level, int threshold = -1, int kills = 1) {
  count_level_enemies(level);
  if (threshold >= 0) level_counter_3 = std::uint8_t(threshold + kills - 1);
}

// ---- the levels ----

}  // namespace

void place_level19_camp() {
  // Their fire in a clearing of the wood that backs onto the north wall,
  // the two of them beside it, their backs half turned to the party's
  // side: one looks into the fire, the other over it to the north-east.
  woods(13, 1, 29, 4, 19);
  fill_tiles(19, 4, 23, 5, grass_tile);
  camp_fire(level19_camp_x + 1, level19_camp_y - 1);
  soldiers({{level19_camp_slot, level19_camp_x, level19_camp_y, 10, redcoat},
            {level19_camp_slot + 1, level19_camp_x + 2, level19_camp_y + 1, 8, private_soldier}});
  for (int s = level19_camp_slot; s < level19_camp_slot + level19_camp_size; ++s) slot(s).health = 400;  // worn
}

namespace {

// The village of the north-west with its church (region 3), where one of
// ours (slot 5, a joiner) hides: the level is lost if he has not joined
// when the clock runs out. The party comes from the south-east, outside
// the corner whose entry starts the clock; a dirt track just outside that
// corner, along its east and south sides, shows where it begins. The
// British hold the village but not its church: a sentry at each house's
// north door, a patrol north of the houses, a lookout west of them and one
// south-west, and a picket of three at the village's southern edge
// watching the fields. None of them stands within a musket shot of the
// church, so a party that holds it, firing at will, finds nobody to shoot.
void level20() {
  track(level20_clock_x1 + 1, 1, level20_clock_x1 + 1, level20_clock_y1 + 1);
  track(1, level20_clock_y1 + 1, level20_clock_x1 + 1, level20_clock_y1 + 1);
  woods(45, 2, 58, 20, 1);
  hut(6, 5, 9, 7, 1);
  hut(14, 5, 17, 7, 2);
  hut(22, 12, 27, 16, 3);
  party_at(50, 36);
  soldiers({{50, 8, 4, 8, redcoat},
            {51, 14, 4, 8, private_soldier},
            {53, 3, 7, 4, private_soldier},
            {54, 20, 28, 2, redcoat},
            {55, 23, 29, 0, private_soldier},
            {56, 26, 28, 14, redcoat},
            {57, 8, 20, 2, private_soldier}});
  patrol(52, redcoat, {{4, 2}, {13, 2}});
  joiner(5, 24, 14, french_soldier, 17, north);
  animal(100, 52, 7, 21);  // a deer in the eastern woods
  animal(101, 5, 40, 20);  // a beaver in the pond
  fill_tiles(2, 39, 8, 42, water);
  count_enemies(20);
}

// Snow: British scouts, rangers, in the snowy woods of the north and the
// east: two walk their rounds from tree to tree in the northern woods and
// one in the eastern ones; two rest under the trees at their bivouac's
// fire, in a clearing of the northern woods, facing it; one watches the
// snowfield from the northern woods' southern edge. A wolf keeps to its den
// in the east. The cave's way down lies west of the party's flag.
void level21() {
  camp_fire(32, 5);  // the bivouac's, the two resting there facing it, under the trees
  woods(3, 1, 38, 12, 27);
  woods(40, 2, 196, 27, 18);
  party_at(18, 20);
  // Their rounds keep to the woods' depth, out of sight of the flag: a
  // party that waits there sees nobody and the clock runs out.
  patrol(50, ranger, {{14, 4}, {17, 6}, {26, 8}});
  patrol(51, ranger, {{28, 7}, {15, 5}});
  patrol(55, ranger, {{48, 12}, {58, 6}, {60, 14}});
  soldiers({{52, 31, 4, 14, ranger}, {53, 33, 6, 6, ranger}, {54, 36, 12, 2, ranger}});
  animal(100, 54, 21, 38);
  count_enemies(21);
}

// The British fort of the east, its palisade round the cells the blast
// kills, its gate on the west side where the fuse starts; the scout with
// the matches waits by the fuse's far end, where the sentry at the gate
// cannot see him nor the party that comes for him from the west.
void level22() {
  constexpr int x0 = 37, y0 = 33, x1 = 53, y1 = 49;
  blasted_palisade(x0, y0, x1, y1);
  set_tile(x0, level22_fuse_y, 1);  // the gate
  hut(42, 37, 47, 41, 1);
  for (int x = level22_fuse_x0; x <= level22_fuse_x1; ++x) set_item(x, level22_fuse_y, powder);
  woods(3, 3, 30, 20, 3);
  party_at(8, 40);
  joiner(level22_scout_slot, level22_scout_x, level22_scout_y, french_soldier, 8, north);
  // The garrison and the sentry take even slots: on this level the fallen
  // of odd slots come back from the south-west corner of the map, by the
  // party's flag, and would meet the party on its way home from the blast.
  // Two keep the inside of the gate, a lookout stands in each eastern
  // corner, one at the hut's door, and the rest sit at their fire in the
  // yard.
  camp_fire(46, 45);
  soldiers({{50, 39, 40, 4, redcoat},
            {52, 39, 43, 6, private_soldier},
            {54, 51, 35, 10, redcoat},
            {56, 50, 47, 14, private_soldier},
            {58, 45, 42, 0, redcoat},
            {60, 45, 46, 10, private_soldier},
            {62, 47, 44, 2, redcoat}});
  enemy(level22_sentry_slot, level22_sentry_x, level22_sentry_y, redcoat);  // outside the gate: the blast spares him
  animal(100, 20, 50, 21);
  count_enemies(22);
}

// The road of the south-west, where a British post waits in ambush. The
// side's hero is the guide who waits for the party by its flag (slot 5,
// marked for the level start as a traitor, with the road's way into the
// woods for his goal): met, he says so and walks ahead of the party to
// that point, the last cell of the road before the trees. He is the
// post's man: once one of the party is in the woods of the ambush, on
// either side of the road (their trees begin on the row where the level's
// ambush warning begins), he makes off for the post's camp at the road's
// end (cell 5156), where nobody stayed behind to meet him. The road, of
// beaten earth, runs from his cell by the flag (the party's start cell of
// his slot) to the woods' edge the way his walk there goes: a walker's
// steps take one of a few headings, here west-south-west at first, then
// straight south-west once the goal lies that way, where the road bends.
// It turns south through the woods and then east to the camp. The post's
// four men, worn by their long wait, lie under the trees west of it,
// facing it: three near it, who come out at whoever they see, and one
// deeper in, off their way to the road, who holds his place until he is
// attacked (his hold runs some half an hour): whoever sees him leaves him
// be until told to fire on him. The first trees east of the road give the
// party cover, and the guide's way to the camp runs through the eastern
// woods, clear of them. A bear keeps to the woods of the east.
void level23() {
  constexpr int bend_x = level23_guide_x + (level23_guide_y - level23_road_bend_y), bend_y = level23_road_bend_y;
  straight_track(level23_guide_start_x, level23_guide_start_y, bend_x, bend_y);
  straight_track(bend_x, bend_y, level23_guide_x, level23_guide_y);
  track(level23_guide_x, level23_guide_y, level23_guide_x, level23_camp_y);
  woods(2, level23_woods_y, 14, 68, 4);
  woods(18, level23_woods_y, 32, 68, 5);
  woods(52, 40, 76, 66, 20);
  track(17, level23_camp_y, level23_camp_x, level23_camp_y);
  camp_fire(level23_camp_x + 2, level23_camp_y - 1);
  hut(50, 20, 55, 24, 1);
  party_at(40, 8);
  unit_record& guide = joiner(level23_guide_slot, 45, 9, french_soldier, -1, north);
  guide.campaign_status = 1;  // the side's hero's place
  guide.inside_state = 100;
  guide.target_cell = cell_of(level23_guide_x, level23_guide_y);
  hero_place_value = 4;
  level_counter_2 = 5;  // the four and the guide, whose slot the level start takes off
  soldiers({{50, 13, 35, 12, redcoat},
            {51, 14, 38, 12, private_soldier},
            {52, 10, 40, 14, private_soldier},
            {level23_hidden_slot, level23_hidden_x, level23_hidden_y, 12, redcoat}});
  for (int s = 50; s <= 53; ++s) slot(s).health = 400;  // worn
  slot(level23_hidden_slot).companion_state = 30000;    // hold timer: he stays in cover
  animal(100, 64, 52, 19);
  count_enemies(23, 22, 2);
}

// The British hut of the north-east holds the powder, a guard on each side
// of its door (the middle of its south side), a sentry walking round it
// and a lookout north-east of it; matches lie by the party's flag.
void level24() {
  charge_hut(26, 7, 30, 11, 1, true);
  set_item(27, 9, powder);
  set_item(12, 18, matches);
  woods(2, 2, 20, 10, 6);
  party_at(10, 20);
  soldiers({{50, 27, 12, 2, redcoat}, {51, 29, 12, 14, private_soldier}, {53, 32, 6, 10, redcoat}});
  patrol(52, private_soldier, {{24, 6}, {24, 13}, {33, 13}, {33, 6}});
  count_enemies(24);
}

// The messenger (ai_mode 1) the party keeps alive, a French officer, who
// goes with the leader; the British seek him: two patrols sweep the
// clearing's north and a picket of two waits at the edge of the wood that
// fills the north of the map down to it. The cave's way down in the east
// of the clearing, the woods beyond it.
void level25() {
  // Thick enough across its few rows to be a wood, not a scatter of trees.
  gen::woods(2, 0, 40, 7, 60, 25);
  woods(44, 2, 196, 27, 19);
  party_at(10, 20);
  unit_record& messenger = ally(level25_messenger_slot, 14, 21, french_soldier, north);
  messenger.sprite_code = level25_officer_sprite;  // no generic name: "Messager" stays
  apply_body_and_weapon(level25_messenger_slot);
  messenger.weapon_range = std::uint8_t(weapon_range(level25_messenger_slot));
  messenger.ai_mode = 1;
  messenger.task = 1;
  patrol(50, redcoat, {{16, 9}, {30, 11}, {24, 13}});
  patrol(51, private_soldier, {{32, 8}, {18, 12}});
  soldiers({{52, 23, 7, 0, redcoat}, {53, 26, 8, 14, private_soldier}});
  count_enemies(25);
}

// Night: the British camp of the north, badly kept: its shelter, the fire
// in front of it, and four worn-out men sitting south of the fire, facing
// it, so that they see little behind them, to the south; one sentry with a
// torch east of it, looking away, east. The party's flag stands straight
// south of them. A party that comes up from the south, straight at their
// backs, is not seen before it fires, and every ball that hits brings one
// of the four down, so that its first shots decide the fight whenever they
// come; one that comes round by the west or the east walks into their
// sight.
void level26() {
  woods(2, 12, 16, 16, 8);
  hut(17, 2, 21, 3, 1);  // the shelter
  camp_fire(level26_fire_x, level26_fire_y);
  party_at(level26_fire_x, 22);
  soldiers({{50, 17, 6, 8, redcoat},
            {51, 18, 7, 8, private_soldier},
            {52, 20, 7, 8, redcoat},
            {53, 21, 6, 8, private_soldier},
            {54, 30, 5, 12, redcoat}});
  for (int s = 50; s <= 53; ++s) slot(s).health = 200;  // worn out: the least a musket ball takes
  slot(54).inventory[inventory_slots - 1] = 35;         // the torch
  slot(54).equip_bits |= 0x200;
  count_enemies(26);
}

// The message lost by the British camp of the north-east, by its edge:
// three men round the camp's fire and a sentry south of it, over the pond.
void level27() {
  woods(2, 2, 18, 12, 9);
  fill_tiles(20, 14, 24, 18, water);
  set_item(31, 6, message);
  party_at(10, 22);
  camp_fire(29, 9);
  soldiers(
      {{50, 28, 8, 14, redcoat}, {51, 30, 9, 4, private_soldier}, {52, 28, 10, 10, redcoat}, {53, 33, 12, 2, redcoat}});
  count_enemies(27);
}

// The prisoner's camp of the south-east (inside the area that starts the
// clock) and our canoe with its two rowers (12 and 13) on the western lake.
// The prisoner's guard (slot 50) is off at once, alone, for the British
// post at the far end of the country (cell 780 of this 200-column map, in
// its north-east corner), where his arrival has the prisoner shot: a long
// walk, which the party wins by going straight for the camp. Fontaine
// joined, the camp is held till the hourglass runs out: the flag does not
// end the level (its counts of enemies stay 0). Nobody fights him and he
// fights nobody, and while he lives the British take no decision of their
// own: the camp's men keep their posts, within a musket shot of the
// prisoner, and fight back when fired on. A sentry at the camp's north-west
// corner looks out toward the woods the party comes from, two stand west of
// the prisoner, each facing the other across the camp's ground, and a
// sentry at the south-east corner looks out over the plain.
void level28() {
  fill_lake(3, 20, 12, 34);
  put_boat(0, 6, 22, 4, 1);
  for (int b = 1; b < boat_slots; ++b) disable_boat(b);
  woods(20, 4, 50, 20, 10);
  woods(60, 46, 118, 54, 21);  // south of the guard's road
  woods(96, 12, 150, 30, 22);  // south of its last stretch, along row 3
  // The camp: trodden earth round its fire, open to the sky, its people
  // standing on the ground.
  for (int y = 40; y <= 48; ++y)
    for (int x = 36; x <= 44; ++x) set_tile(x, y, std::uint16_t(level28_camp_ground + cell_hash(x, y, 28) % 54));
  camp_fire(41, 47);
  party_at(16, 10);
  ally(12, 14, 22, french_soldier, north);
  ally(13, 14, 23, tribesman, north);
  unit_record& prisoner = joiner(4, level28_prisoner_x, level28_prisoner_y, french_soldier, 27, north);
  prisoner.ai_mode = 0;
  unit_record& guard = enemy(50, level28_prisoner_x + 1, level28_prisoner_y, redcoat, 12);
  guard.task = 0;
  guard.ai_mode = 1;
  guard.target_cell = 780;
  guard.companion_state = level28_guard_wait;
  soldiers({{51, 36, 40, 6, redcoat},
            {52, 36, 44, 14, private_soldier},
            {53, 38, 46, 6, redcoat},
            {54, 44, 48, 14, private_soldier}});
  count_enemies(28);
}

// Three British posts round the clearing, each of a few men looking out
// over it: the north-west, the north-east and the east. Three to beat.
void level29() {
  woods(2, 2, 38, 5, 11);
  party_at(10, 20);
  soldiers({{50, 5, 8, 0, redcoat},
            {51, 7, 7, 14, private_soldier},
            {52, 6, 10, 14, redcoat},
            {53, 24, 8, 2, redcoat},
            {54, 26, 7, 0, private_soldier},
            {55, 27, 9, 2, redcoat},
            {56, 31, 15, 4, redcoat},
            {57, 32, 17, 2, private_soldier}});
  count_enemies(29, 20, 3);
}

// The hills over the lava caves: a ridge across the north of the map, its
// crest along row 5 (level30_crest_y) over three hills, its slopes falling
// a height a row to the plain, its crest rocky; a post on the crest, on
// the highest hill, looking south over the plain; a soldier walking the
// ridge just behind the crest, and a sentry on the plain east of the post.
// Two to beat, and the party stands still at its flag.
void level30() {
  constexpr struct { int x, height; } hills[] = {{9, 4}, {level30_hill_x, level30_hill_height}, {30, 4}};
  for (int x = 0; x < map_width; ++x) {
    int crest = 0;
    for (const auto& h : hills) crest = std::max(crest, h.height - std::abs(x - h.x) / 3);
    for (int y = 0; y < map_height; ++y) {
      const int height = crest - std::abs(y - level30_crest_y);
      if (height <= 0) continue;
      set_height(x, y, std::int8_t(height));
      // Rocks on the crest and its shoulders, where the hill is high.
      const unsigned h = cell_hash(x, y, 30);
      if (crest >= 3 && int(h % 100) < (height == crest ? 70 : height == crest - 1 ? 30 : 0))
        set_tile(x, y, std::uint16_t(level30_rock_tile + h / 100 % 40));
    }
  }
  woods(level30_woods_x0, level30_woods_y0, level30_woods_x1, level30_woods_y1, 12);
  party_at(10, 20);
  soldiers({{50, 16, level30_crest_y, 0, redcoat},
            {51, 18, level30_crest_y + 1, 2, private_soldier},
            {52, 19, level30_crest_y, 14, redcoat},
            {54, level30_sentry_x, level30_sentry_y, 2, redcoat}});
  patrol(53, private_soldier, {{6, level30_crest_y - 1}, {32, level30_crest_y - 1}});
  count_enemies(30, 10, 2);
}

// The courier of the north joins, then the party holds out. The British
// who hunt him keep a post of three north of the woods, on his way to
// us, each looking his own way (south over the clearing, west, and
// north-east toward him); a lookout stands east of the party's flag,
// looking toward it.
void level31() {
  woods(2, 12, 38, 15, 13);
  party_at(10, 22);
  joiner(4, 30, 6, french_soldier, 26, north);
  soldiers({{50, 22, 6, 0, redcoat}, {51, 20, 4, 4, private_soldier}, {52, 24, 3, 10, redcoat}});
  enemy(53, 34, 20, redcoat, 4);
  count_enemies(31);
}

// The ford of the north and its sentries: one at each side of the ford's
// north end, looking over it, and one walking the north bank.
void level32() {
  fill_tiles(1, 9, 38, 10, water);
  fill_tiles(18, 9, 21, 10, 1);  // the ford
  party_at(10, 22);
  soldiers({{50, 17, 7, 0, redcoat}, {51, 22, 7, 0, private_soldier}});
  patrol(52, redcoat, {{10, 6}, {30, 6}});
  count_enemies(32);
}

// Two wounded militiamen (allies 8 and 9) who must live, hidden under the
// trees of a thicket north-east of the party's flag, a little beyond the
// sight of the British camp, whose four men sit round their fire: no fight
// begins before the party comes. The thicket is a clump as dense as woods
// grow, not a corner of open woods.
void level33() {
  woods(2, 2, 12, 10, 14);
  gen::woods(18, 13, 28, 21, 80, 26);  // the thicket
  party_at(10, 22);
  ally(8, 22, 17, militiaman, north).health = 600;
  ally(9, 23, 18, militiaman, {6, false}).health = 600;
  camp_fire(21, 4);
  soldiers({{50, 20, 3, 14, redcoat},
            {51, 23, 4, 4, private_soldier},
            {52, 20, 5, 10, redcoat},
            {53, 22, 6, 8, private_soldier}});
  count_enemies(33);
}

// Snow: a British column marching east across the snowfield, in file,
// from the west edge to the east one, where it halts; two of it to beat.
void level35() {
  woods(2, 2, 38, 8, 15);
  party_at(10, 22);
  for (int i = 0; i < 7; ++i) {
    unit_record& u = enemy(50 + i, 14 - 2 * i, 12, i % 2 == 0 ? redcoat : private_soldier, 12);
    u.target_cell = cell_of(37 - 2 * i, 12);
    u.companion_state = std::int16_t(150 + 10 * i);  // it sets off a little after the party
  }
  count_enemies(35, 20, 2);
}

// The French fort the party holds: its palisade, the small gate of the
// west and the main gate of the south, closed; the British come from every
// edge of the map, the first ones for the gates, the others later. The
// garrison, soldiers and militiamen sturdier than the assault's, holds the
// gates: three inside the main gate, three by the small gate; a sentry
// keeps the magazine, one walks the north palisade, one stands at each far
// corner, two at the commander's door, and three of the reserve sit at
// their fire in the south-east of the yard. Between them they see every
// cell of the fort from the start, which is never black. The party, which
// starts by the commander's house, holds the middle.
void level36() {
  constexpr int x0 = level36_fort_x0, y0 = level36_fort_y0, x1 = level36_fort_x1, y1 = level36_fort_y1;
  for (int x = x0; x <= x1; ++x) set_tile(x, y0, wall), set_tile(x, y1, wall);
  for (int y = y0; y <= y1; ++y) set_tile(x0, y, wall), set_tile(x1, y, wall);
  set_tile(7, 17, wall);  // the small gate's tower
  // The gates, shut until the assault opens them: the small gate's planks
  // in the west wall, the main gate's in the south wall between its posts.
  set_tile(x0, 18, small_gate_shut);
  fill_tiles(10, y1, 14, y1, main_gate_shut);
  set_tile(10, y1 + 1, main_gate_post_west);
  set_tile(14, y1 + 1, main_gate_post_east);
  hut(20, 8, 26, 12, 1);  // the commander's house
  hut(9, 22, 13, 26, 2);  // the magazine
  add_trigger(5, 18, gate_trigger);
  const int main_gate = add_trigger(12, 31, gate_trigger);
  add_trigger_cell(11, 31, main_gate);
  add_trigger_cell(13, 31, main_gate);
  woods(40, 3, 70, 15, 16);
  woods(45, 24, 90, 36, 17);
  // The pond in the eastern plain, by the cave's way down.
  constexpr int pond[][3] = {{10, 77, 78}, {11, 76, 80}, {12, 75, 81}, {13, 75, 81}, {14, 76, 80},
                             {15, 76, 79}, {16, 77, 80}, {17, 78, 80}, {18, 78, 79}};
  for (const auto& row : pond) fill_tiles(row[1], row[0], row[2], row[0], water);
  party_at(level36_marker_x, level36_marker_y);
  struct garrison_post {
    int slot, x, y, facing, char_class;
  };
  constexpr garrison_post garrison[] = {{8, 10, 29, 0, french_soldier},   {9, 14, 29, 0, french_soldier},
                                        {10, 14, 24, 12, militiaman},     {11, 16, 28, 14, french_soldier},
                                        {12, 7, 19, 4, french_soldier},   {13, 8, 16, 6, militiaman},
                                        {14, 9, 20, 4, french_soldier},   {15, 29, 8, 10, militiaman},
                                        {16, 29, 29, 14, french_soldier}, {17, 7, 6, 6, militiaman},
                                        {18, 22, 13, 0, french_soldier},  {19, 24, 13, 0, french_soldier},
                                        {20, 18, 6, 8, militiaman},       {21, 23, 24, 14, french_soldier},
                                        {22, 25, 24, 2, militiaman},      {23, 24, 26, 8, french_soldier}};
  // Sturdy enough to hold the gates till the hourglass runs out against
  // the assault's fallen, who come back from the edges and walk back to
  // where they fell: with half as much both gates' posts fell within seven
  // minutes, and the assault came on into the middle and shot the leader.
  for (const garrison_post& g : garrison) {
    unit_record& u = ally(g.slot, g.x, g.y, g.char_class, {g.facing, false});
    u.health = u.max_health = 5000;
  }
  // The assault, light soldiers waiting out of sight, each band off for
  // its gate after its wait, its men a moment apart: three in the woods of
  // the south-west for the main gate, first; two of the north-west for the
  // small gate; four of the east for the main gate; three of the south for
  // the small gate, some six minutes in.
  constexpr point at_main_gate = {12, 31}, at_small_gate = {5, 18};
  struct assault_man {
    int slot, x, y;
    point gate;
    int wait;
  };
  constexpr assault_man assault[] = {{50, 3, 36, at_main_gate, 300},    {51, 5, 37, at_main_gate, 340},
                                     {52, 2, 38, at_main_gate, 320},    {53, 2, 3, at_small_gate, 2000},
                                     {54, 4, 1, at_small_gate, 2050},   {55, 95, 19, at_main_gate, 4000},
                                     {56, 96, 22, at_main_gate, 4060},  {57, 93, 21, at_main_gate, 4030},
                                     {58, 98, 18, at_main_gate, 4090},  {59, 58, 37, at_small_gate, 6000},
                                     {60, 61, 36, at_small_gate, 6070}, {61, 62, 38, at_small_gate, 6040}};
  for (const assault_man& a : assault) {
    unit_record& u = enemy(a.slot, a.x, a.y, a.slot % 2 == 0 ? redcoat : private_soldier);
    u.target_cell = cell_of(a.gate.x, a.gate.y);
    u.companion_state = std::int16_t(a.wait);
    u.health = u.max_health = 500;
    u.experience = 20;
  }
  count_enemies(36);
}

// The levels whose fallen soldiers come back from the edges of the map
// leave the edges open; the others are walled in.
struct french_level {
  int number;
  const char* file;
  const char* dat;
  int width, height, variant;
  void (*build)();
};

constexpr french_level french_levels[] = {
    {20, "level20", "level20", 60, 44, 0, level20},
    {21, "level21", "level21", 200, 30, 1, level21},
    {22, "level22b", "level22b", 64, 56, 0, level22},
    {22, "level22", "level22", 64, 56, 0, level22},
    {23, "level23", "level23", 80, 72, 0, level23},
    {24, "level24", "level24", 80, 40, 0, level24},
    {25, "level25", "level25", 200, 30, 0, level25},
    {26, "level26", "level26", 40, 30, 2, level26},
    {27, "level27", "level27", 40, 30, 0, level27},
    {28, "level28", "level28", level28_width, level28_height, 0, level28},
    {29, "level29", "level29", 40, 30, 0, level29},
    {30, "level30", "level30", 60, 40, 0, level30},
    {31, "level31", "level31", 40, 30, 0, level31},
    {32, "level32", "level32", 40, 30, 2, level32},
    {33, "level33", "level33", 40, 30, 0, level33},
    {35, "level35", "level35", 40, 30, 1, level35},
    {36, "level36", "level36", level36_width, level36_height, 0, level36},
};

bool reinforced(int level) {
  for (int n : {20, 22, 25, 28, 30, 31, 36})
    if (level == n) return true;
  return false;
}

bool write_french_level(const std::string& dir, const french_level& l) {
  clear_generated_world();
  build_map(l.width, l.height);
  std::memset(visibility_plane, 0, std::size_t(plane_cell_capacity));
  level_number = l.number;
  set_local_side(1);
  terrain_variant = std::uint8_t(l.variant);
  underground = 0;
  set_random_state(std::uint32_t(l.number));
  if (!reinforced(l.number)) outer_wall();
  l.build();
  add_cave_entrance(l.number);
  base_mode = 0;
  return write_level_files(dir, l.file, l.dat);
}

}  // namespace

bool write_french_levels(const std::string& dir) {
  bool ok = true;
  for (const french_level& l : french_levels) ok = write_french_level(dir, l) && ok;
  return ok;
}

}  // namespace gen
