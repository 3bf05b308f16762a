// Levels, roster files and the tile and sprite sheets of level start. The
// levels are written by the game's own developer level writer, so what the
// generator writes is what the game reads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/shop_trade.h"
#include "missions/map_triggers.h"
#include "movement/boats.h"
#include "tools/gen.h"
#include "tools/levels/campaign_map.h"
#include "tools/levels/fort.h"
#include "tools/art/front_end.h"
#include "tools/levels/british_levels.h"
#include "tools/levels/french_levels.h"
#include "tools/levels/people.h"
#include "tools/art/art.h"
#include "tools/levels/caves.h"
#include "tools/levels/map_builder.h"
#include "view/scroll_position.h"
#include "world/characters.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "resources/string_table.h"
#include "world/roster.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace gen {

void clear_map_contents() {
  const std::size_t n = std::size_t(plane_cell_capacity);
  std::memset(tile_plane, 0, n * 2);
  std::memset(item_plane, 0, n * 2);
  std::memset(height_plane, 0, n);
  std::memset(region_plane, 0, n);
  std::memset(occupancy_plane, 0, n);
  std::memset(visibility_plane, 0, n);
  std::memset(sight_owner_plane, 0, n);
  std::memset(overlay_plane, 0, n);
  std::memset(trigger_plane, 0, n);
  unit_table.fill(unit_record{});
  for (unit_record& u : unit_table) u.status = 1;
  intelligence_bonus.fill(0);
  party_count = first_npc_slot = people_count = unit_count = 0;
  map_triggers.fill(map_trigger{});
  boat_records.fill(boat_record{});
  disable_all_boats();
  forget_kept_cells();
}

namespace {

// Tile codes the synthetic maps use.
constexpr std::uint16_t grass = 1;
constexpr std::uint16_t wall = 430;
constexpr std::uint16_t water = 800;
constexpr std::uint16_t hut_floor = 434;  // building 1
constexpr std::uint16_t start_marker = 851;
constexpr std::uint16_t cave_floor = 400;
constexpr std::uint16_t cave_rock = 5;
constexpr std::uint16_t cave_entrance_tile = 144;
// The trap item (6) laid with the level (+128) on a mantrap's cell: the
// pointer over it reads "Piège".
constexpr std::uint16_t laid_trap_item = 128 + 6;
constexpr std::int32_t level9_entrance = 1806;
constexpr std::uint16_t sign_tile = 852;
constexpr std::uint8_t grave_trigger = 28;
constexpr std::int16_t telescope_item = 15;
constexpr std::uint16_t powder_charge_item = 41;
constexpr std::int16_t matches_item = 23;

struct level_plan {
  const char* file;  // below leveldat, without extension
  int number;        // the level field of the file
  int side;          // 0 British, 1 French
  int variant;       // 0 normal, 1 snow, 2 night
  bool cave;
  int width, height;
  bool populated;         // party, allies, enemies and animals
  bool fort;              // a home-fort map (40000-cell planes)
  const char* dat;        // the companion's name when not the file's own
  bool campaign = false;  // the campaign map (levels/campaign_map.cpp)
  bool lookout = false;   // open ground, the party and a cast of enemies that watch it
  bool skills = false;    // the skills level (16)
  bool battle = false;    // a fight at musket range (13)
};

constexpr level_plan level_plans[] = {
    {"level1", 1, 0, 0, false, 40, 30, true, false, nullptr},
    {"level2", 2, 0, 1, false, 40, 30, true, false, nullptr},
    {"level3", 3, 0, 2, false, 40, 30, true, false, nullptr},
    // Level 9 has a cave entrance at cell 1806 (column 6, row 30).
    {"level9", 9, 0, 0, false, 60, 40, true, false, nullptr},
    // The tutorial's level, played on the British side (made by
    // paint_tutorial and populate_tutorial).
    {"level0", 0, 0, 0, false, tutorial_width, tutorial_height, true, false, nullptr},
    // A hut to blow up with the party's matches.
    {"level4", 4, 0, 0, false, 40, 30, true, false, nullptr},
    // The first mission of the French campaign.
    {"level19", 19, 1, 0, false, 40, 30, true, false, nullptr},
    // A lake crossed by boat (made by make_lake_level).
    {"level12", 12, 0, 0, false, 60, 40, true, false, nullptr},
    {"level40", 40, 0, 0, false, 8, 6, false, false, nullptr},
    {"basebr1", 1, 0, 0, false, 200, 200, true, true, "level50"},
    {"basefr1", 19, 1, 0, false, 200, 200, true, true, "level51"},
    {"level6", 6, 0, 0, false, 200, 154, false, false, nullptr, true},
    // The same map at night, with torch bearers.
    {"level7", 7, 0, 2, false, 200, 154, false, false, nullptr, true},
    // A French mission of open ground where enemies look out for the party.
    {"level34", 34, 1, 0, false, 48, 32, false, false, nullptr, false, true},
    // A British mission whose party starts inside its exit zone with an
    // enemy three cells from member 0 ordered on it: the first contact ends
    // the level, lost (code 9), since nobody was taken over.
    {"level15", 15, 0, 0, false, 40, 47, true, false, nullptr},
    // The skills level: a cannon, a shovel, a wild wolf and trees.
    {"level16", 16, 0, 0, false, 40, 30, false, false, nullptr, false, false, true},
    // A fight: enemy soldiers a musket shot north of the flag, their backs to it.
    {"level13", 13, 0, 0, false, 115, 30, false, false, nullptr, false, false, false, true},
};

void clear_world() {
  clear_map_contents();
  exit_zone = exit_zone_table{};
  level_start_cells.fill(empty_start_cell);
  level_spare_block.fill(0);
  hero_place_value = 0;
  level_event_code = 0;
  level_spare_value = 0;
  level_goal_counter = 0;
  mission_countdown = -1;
  level_spare_byte = 0;
  level_counter_1 = level_counter_2 = level_counter_3 = level_counter_4 = 0;
  level_counter_5 = level_counter_6 = level_counter_7 = 0;
  scroll_x = scroll_y = 0;
}

void paint_surface(const level_plan& p) {
  const int w = p.width, h = p.height;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int c = y * w + x;
      std::uint16_t t = grass;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) t = wall;
      tile_plane[c] = t;
      height_plane[c] = std::int8_t((x / 10) % 2);
    }
  }
  if (w < 8 || h < 6) return;
  // A wall run, a pond and a hut of building 1 with its region. On the
  // campaign-sized maps they stand near the party, so that the view on the
  // party shows them, and the wall runs from the map's west edge to column
  // 19: the way past it is round its east end, as the orders tell. (A man
  // sent past a longer one from far beyond it, where the short route
  // search gives up, would follow its edge the wrong way.)
  const bool near_party = w >= 30 && h >= 24;
  const int wall_row = near_party ? 17 : 2, hut_x = near_party ? 22 : w - 4, hut_y = near_party ? 19 : 1;
  const int wall_end = near_party ? std::min(w / 2, 20) : w / 2;
  for (int x = near_party ? 1 : 2; x < wall_end; ++x) tile_plane[wall_row * w + x] = wall;
  for (int y = h - 3; y < h - 1; ++y)
    for (int x = 1; x < 4; ++x) tile_plane[y * w + x] = water;
  for (int y = hut_y; y < hut_y + 2; ++y)
    for (int x = hut_x; x < hut_x + 2; ++x) {
      tile_plane[y * w + x] = hut_floor;
      region_plane[y * w + x] = 1;
    }
  // On the levels' own maps, a small wood in the south-east corner, where
  // their deer grazes; on the British levels of the field a wood in the
  // north-west too, off the ground their enemies hold.
  if (!near_party) return;
  woods(w - 10, h - 9, w - 3, h - 3, 50, 7);
  if (p.side == 0 && p.number != 9) woods(2, 1, 12, 9, 35, 21);
}

}  // namespace

// The leader comes from the roster at start.
void place_party(int w, int marker_x, int marker_y, const int* roster_ids, int count) {
  tile_plane[marker_y * w + marker_x] = start_marker;
  for (int i = 0; i < 8; ++i) level_start_cells[std::size_t(i)] = (marker_y + 1) * w + marker_x - 2 + i;
  // Woods painted after the party leave its flag and start cells open.
  keep_clear(marker_x, marker_y, marker_x, marker_y);
  keep_clear(marker_x - 2, marker_y + 1, marker_x + 5, marker_y + 1);
  for (int s = 0; s < count; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.roster_id = std::uint8_t(roster_ids[s]);
    std::snprintf(u.name, sizeof u.name, "Membre %d", s);
    place_unit(s, marker_x - 2 + s, marker_y + 1, 8);
    u.side = 0;
    u.campaign_status = 1;
  }
}

// An animal that stays where it stands: task 20, its destination its cell.
void create_staying_animal(int slot, int code, int x, int y) {
  create_creature(slot, code, x, y);
  unit_record& u = unit_table[std::size_t(slot)];
  u.task = 20;
  u.dest_x = u.x;
  u.dest_y = u.y;
}

unsigned cell_hash(int x, int y, int salt) {
  unsigned h = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

namespace {

// Open ground inside the outer wall: a lookout north of the party, a camp
// of five further north-east, its men round their fire, each looking out
// from it, and a patrol walking three points between them.
void populate_lookout(const level_plan& p) {
  const int w = p.width, h = p.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tile_plane[y * w + x] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? wall : grass;
  party_count = 4;
  first_npc_slot = 8;
  people_count = 57;
  unit_count = 57;
  const int french[4] = {7, 11, 12, 13};
  place_party(w, 10, 20, french, party_count);
  level_counter_2 = std::uint8_t(party_count);
  auto enemy = [](int s, int x, int y, int experience, int facing = 0) -> unit_record& {
    unit_record& u = gen::enemy(s, x, y, 0, facing);
    u.experience = std::int8_t(experience);
    return u;
  };
  enemy(50, 10, 12, 90);  // facing south, toward the party
  static constexpr int camp[5][3] = {{29, 5, 6}, {31, 5, 10}, {32, 7, 14}, {30, 8, 0}, {28, 7, 2}};
  for (int i = 0; i < 5; ++i) enemy(51 + i, camp[i][0], camp[i][1], 80, camp[i][2]);
  unit_record& patrol = enemy(56, 22, 12, 90);
  patrol.task = 2;
  patrol.patrol_state = 3;
  const int points[3][2] = {{22, 12}, {26, 12}, {26, 14}};
  for (int k = 0; k < 3; ++k) patrol.patrol_points[k].cell = points[k][1] * w + points[k][0];
  patrol.target_cell = patrol.patrol_points[0].cell;
}

void paint_cave(const level_plan& p) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      tile_plane[y * p.width + x] = (x == 0 || y == 0 || (x + y) % 9 == 0) ? cave_rock : cave_floor;
  // The cave's four kinds of light stone.
  static constexpr std::uint16_t lights[4] = {692, 696, 699, 704};
  for (int i = 0; i < 4; ++i) {
    const int x = 5 + 6 * i, y = 4 + 4 * (i % 3);
    if (x < p.width - 1 && y < p.height - 1) tile_plane[y * p.width + x] = lights[i];
  }
}

// A rope trap (trigger 5) on (7, 21), west of member 0, off the walks of
// the party's tests; member 0 (roster 0) has learnt the trap skill.
void add_level1_rope_trap(int w) {
  const std::int32_t cell = 21 * w + 7;
  map_triggers[1] = map_trigger{5, 0, no_occupant, 0, cell};
  trigger_plane[cell] = 2;
}

void populate(const level_plan& p) {
  const int w = p.width;
  party_count = 4;
  first_npc_slot = 8;
  people_count = 60;
  unit_count = 102;
  const int british[4] = {0, 2, 3, 4};
  const int french[4] = {7, 11, 12, 13};
  place_party(w, 10, 20, p.side ? french : british, party_count);
  // The enemies are each level's own (add_british_level_rules); on the
  // French side's first mission the British camp its orders tell of. A
  // deer grazes in the wood of the south-east corner, a beaver swims in
  // the pond.
  if (p.number == 19) place_level19_camp();
  create_staying_animal(100, 21, w - 6, p.height - 6);
  create_staying_animal(101, 20, 2, p.height - 3);
  level_counter_2 = std::uint8_t(party_count);
  // A laid mantrap north of the wall, facing the flag, with the trap item
  // that names it ("Piège") under the pointer.
  map_triggers[0] = map_trigger{2, 0, no_occupant, 0, 12 * w + 12};
  trigger_plane[12 * w + 12] = 1;
  item_plane[12 * w + 12] = laid_trap_item;
}

// The tutorial: open ground 200 columns wide whose lessons lie from west
// to east, each past the columns the step before opened: a deer and a
// bear, the two cave entrances, the hut holding a powder charge, a rope
// trap and the four enemies of the last lessons.
void paint_tutorial(const level_plan& p) {
  const int w = p.width, h = p.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      tile_plane[y * w + x] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? wall : grass;
      height_plane[y * w + x] = 0;
    }
  // A pond on the last two columns the first lesson opens, a landmark for
  // where the view must stop.
  for (int y = tutorial_pond_y; y < tutorial_pond_y + 3; ++y)
    for (int x = tutorial_pond_x; x < tutorial_pond_x + 2; ++x) tile_plane[y * w + x] = water;
  tile_plane[tutorial_cave_y * w + tutorial_cave_x] = cave_entrance_tile;
  tile_plane[(tutorial_cave_y + 1) * w + tutorial_cave_x] = cave_entrance_tile;
  charge_hut(tutorial_hut_x, tutorial_hut_y, tutorial_hut_x + 3, tutorial_hut_y + 2, 1);
  item_plane[tutorial_charge_y * w + tutorial_charge_x] = powder_charge_item;
  const std::int32_t trap = tutorial_trap_y * w + tutorial_trap_x;
  map_triggers[0] = map_trigger{5, 0, no_occupant, 0, trap};
  trigger_plane[trap] = 1;
}

// The party of four in columns 2 and 3; the leader is the tutorial's own
// hero, put in slot 0 by the title screen.
void populate_tutorial(const level_plan& p) {
  const int w = p.width;
  party_count = 4;
  first_npc_slot = 8;
  people_count = 60;
  unit_count = 110;
  const int british[4] = {4, 0, 2, 3};
  for (int s = 0; s < 4; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.roster_id = std::uint8_t(british[s]);
    std::snprintf(u.name, sizeof u.name, "Membre %d", s);
    place_unit(s, tutorial_party_x + s % 2, tutorial_party_y + s / 2, 8);
    u.side = 0;
    u.campaign_status = 1;
  }
  for (int i = 0; i < 8; ++i)
    level_start_cells[std::size_t(i)] = (tutorial_party_y + i / 2) * w + tutorial_party_x + i % 2;
  create_staying_animal(100, 21, 20, 14);  // the deer
  create_staying_animal(101, 19, 30, 26);  // the bear
  for (int s = 50; s <= 53; ++s) {
    init_character(s, 0, 1);
    place_unit(s, 160 + 3 * (s - 50), 30, 8);
    unit_record& u = unit_table[std::size_t(s)];
    u.side = 1;
    u.task = 4;
  }
  level_counter_2 = std::uint8_t(party_count);
}

// Level 4: its house (building 3, outside building 2, which the level may
// lock) south-east of the party, beyond the field's empty hut, holds the
// powder charge and the French soldier who keeps it, unarmed: he stays
// there, and gives himself up to whoever comes up to him (the orders tell
// of him); the party's other enemies stay away.
void add_level4_hut(const level_plan& p) {
  const int w = p.width;
  charge_hut(level4_hut_x, level4_hut_y, level4_hut_x + 3, level4_hut_y + 3, 3);
  item_plane[level4_charge_y * w + level4_charge_x] = powder_charge_item;
  init_character(level4_enemy_slot, 0, 1);
  place_unit(level4_enemy_slot, level4_hut_x + 3, level4_hut_y + 3, 8);
  unit_record& u = unit_table[std::size_t(level4_enemy_slot)];
  u.side = 1;
  u.task = 1;
  u.target_cell = u.cell;
  u.target_unit = no_unit;
  u.ai_mode = 2;  // surrenders
  for (std::int16_t& item : u.inventory) item = 0;
  u.equip_bits = 0;
}

// The skills level: open ground in walls, a stand of trees, a cannon firing
// east below the party, a shovel above it and a wild wolf to the north-east.
// The party brings the leader (the cannon), roster 4 (trap and wolves) and
// roster 22, who may learn the cannon. Slot 51 is the officer the level's
// rules place, whom the level start makes sprite 17.
void paint_skills(const level_plan& p) {
  const int w = p.width, h = p.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      tile_plane[y * w + x] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? wall : grass;
      height_plane[y * w + x] = 0;
    }
  static constexpr std::uint16_t trees[] = {278, 280, 294, 332, 345, 351};
  for (int i = 0; i < 6; ++i) tile_plane[(5 + i / 3) * w + 4 + i % 3] = trees[i];
  add_cannon(skills_cannon_x, skills_cannon_y, 3);
  item_plane[skills_shovel_y * w + skills_shovel_x] = 13;
}

void populate_skills(const level_plan& p) {
  party_count = 3;
  first_npc_slot = 8;
  people_count = 100;
  unit_count = 101;
  const int party[3] = {0, 4, 22};
  place_party(p.width, 10, 20, party, 3);
  create_staying_animal(skills_wolf_slot, 38, skills_wolf_x, skills_wolf_y);
  level_counter_2 = std::uint8_t(party_count);
}

// The battle level: open ground in walls; a wall run, a cover wall and a
// fence on the edge of a rise; a pond of deep water with a beaver and a
// deer beside it. Buildings 7 and 10 are locked on this level: none here.
void paint_battle(const level_plan& p) {
  const int w = p.width, h = p.height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      tile_plane[y * w + x] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? wall : grass;
      height_plane[y * w + x] = std::int8_t(x >= 30 && y < 16 ? 1 : 0);  // a rise in the north-east
    }
  for (int x = 18; x < 26; ++x) tile_plane[5 * w + x] = wall;
  tile_plane[16 * w + 16] = 412;                               // a cover wall
  for (int y = 6; y < 12; ++y) tile_plane[y * w + 30] = 1158;  // a fence on the rise's edge
  for (int y = 20; y < 25; ++y)
    for (int x = 30; x < 36; ++x) tile_plane[y * w + x] = water;  // deep: walkers keep out, swimmers swim
}

// The party (musketeers) on its start cells, inside its exit zone; a long
// musket shot north of its flag four enemy soldiers with their backs to it,
// the nearest a wounded sentry; behind them a bowman and an axe thrower.
void populate_battle(const level_plan& p) {
  const int w = p.width;
  party_count = 4;
  first_npc_slot = 8;
  people_count = 60;
  unit_count = 102;
  const int british[4] = {0, 2, 3, 4};  // each carries a musket
  place_party(w, battle_marker_x, battle_marker_y, british, party_count);
  level_counter_2 = std::uint8_t(party_count);
  for (std::size_t i = 0; i < 4; ++i) exit_zone.x0[i] = exit_zone.y0[i] = exit_zone.x1[i] = exit_zone.y1[i] = -1;
  exit_zone.x0[0] = std::int16_t(battle_marker_x - 4);
  exit_zone.y0[0] = std::int16_t(battle_marker_y - 1);
  exit_zone.x1[0] = std::int16_t(battle_marker_x + 6);
  exit_zone.y1[0] = std::int16_t(battle_marker_y + 3);
  auto enemy = [](int s, int x, int y, int sprite) -> unit_record& {
    unit_record& u = gen::enemy(s, x, y, 0, 8);  // facing north, away from the party
    if (sprite >= 0) u.sprite_code = std::uint8_t(sprite);
    return u;
  };
  // Out of the party's reach: with no order, its fire at will never wakes
  // them, and the battle waits for the player to engage it.
  const int row = battle_sentry_y;
  unit_record& sentry = enemy(battle_sentry_slot, battle_sentry_x, row, -1);
  sentry.health = 150;
  sentry.max_health = 1000;
  enemy(51, battle_marker_x - 4, row - 1, -1);
  enemy(52, battle_marker_x + 2, row - 1, -1);
  enemy(53, battle_marker_x + 4, row - 1, -1);
  enemy(54, battle_marker_x - 2, row - 4, 6);                    // a bowman
  enemy(55, battle_marker_x + 2, row - 4, 9).inventory[0] = 16;  // an axe thrower and his axe
  create_staying_animal(100, 20, 32, 22);                        // a beaver in the pond
  create_staying_animal(101, 21, 27, 23);                        // a deer beside it
  level_counter_5 = 100;                                         // an own kill lowers the enemies' morale by 1
}

}  // namespace

// The enemies a level places, as its exit rule and the mission clock count
// them: placed (level_counter_4) and alive (level_counter_6), and still to
// beat before the party may leave (level_counter_3, which each enemy's
// death lowers). Most levels let the party leave once one of them is
// beaten; level 1 once fewer than three are left, so it starts with three.
void count_level_enemies(int level) {
  int placed = 0;
  for (int s = std::max(first_npc_slot, 0); s < std::min(people_count, 100); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    placed += u.status == 0 && u.side == 1 ? 1 : 0;
  }
  level_counter_4 = level_counter_6 = std::uint8_t(placed);
  level_counter_3 = std::uint8_t(level == 1 ? std::min(placed, 3) : placed);
  // The level start counts a side hero waiting beyond the party (marked 100)
  // among the enemies placed and alive once more: one more still to beat,
  // so that none counts as beaten before one falls.
  for (int s = std::max(first_npc_slot, 0); s < std::min(people_count, 100); ++s)
    if (unit_table[std::size_t(s)].inside_state == 100) level_counter_3 = std::uint8_t(level_counter_3 + 1);
  // Levels 5, 10 and 28 are not left by their flags: level 5's farm is held
  // till its hourglass runs out, on level 10 Rudd, once he has joined,
  // leads the party out, and level 28's camp is held from Fontaine's
  // joining till its hourglass runs out (their clocks end them). Nothing
  // placed and nothing to beat keep the two counts equal, as no death can
  // lower a count of 0.
  if (level == 5 || level == 10 || level == 28) level_counter_3 = level_counter_4 = 0;
}

namespace {

std::vector<std::uint8_t> plane_bytes(const void* data, std::size_t cells, std::size_t cell_size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  return std::vector<std::uint8_t>(p, p + cells * cell_size);
}

bool write_level(const std::string& dir, const level_plan& p) {
  clear_world();
  map_width = p.width;
  map_height = p.height;
  map_cell_count = p.width * p.height;
  level_number = p.number;
  set_local_side(std::uint8_t(p.side));
  terrain_variant = std::uint8_t(p.variant);
  underground = 0;
  set_random_state(1);
  if (p.campaign) {
    paint_campaign();
    populate_campaign(p.variant);
  } else if (p.number == 12) {
    make_lake_level(p.width, p.height, p.side);
  } else if (p.skills) {
    paint_skills(p);
    populate_skills(p);
  } else if (p.lookout) {
    populate_lookout(p);
  } else if (p.battle) {
    paint_battle(p);
    populate_battle(p);
  } else if (p.cave) {
    paint_cave(p);
  } else if (p.number == 0) {
    paint_tutorial(p);
    populate_tutorial(p);
  } else if (p.fort) {
    paint_fort_map(p.side);
    populate_fort_map(p.side);
  } else {
    paint_surface(p);
    if (p.populated) populate(p);
    if (p.number == 9) tile_plane[level9_entrance] = cave_entrance_tile;
    if (p.number == 2 && p.populated) {
      // A sign beside the party's start and a grave below it.
      tile_plane[19 * p.width + 9] = sign_tile;
      map_triggers[1] = map_trigger{grave_trigger, 0, no_occupant, 0, 23 * p.width + 8};
      trigger_plane[23 * p.width + 8] = 2;
    }
    if (p.populated && std::string(p.file) == "level1") add_level1_rope_trap(p.width);
    if (p.populated && p.number == 4) add_level4_hut(p);
  }
  if (p.side == 0 && !p.fort && p.number > 0) add_british_level_rules(p.number);
  if (!p.fort && !p.cave) add_cave_entrance(p.number);
  if (!p.fort && !p.cave && p.number != 0) count_level_enemies(p.number);
  base_mode = p.fort ? 1 : 0;
  const bool ok = write_level_files(dir, p.file, p.dat ? p.dat : p.file);
  base_mode = 0;
  return ok;
}

bool write_roster(const std::string& dir) {
  bool ok = true;
  for (int id = 0; id < roster_size; ++id) {
    unit_record u{};
    // The heroes' names of the string table.
    const char* hero = res::find_string(20397 + id);
    std::snprintf(u.name, sizeof u.name, "%.19s", hero ? hero : "?");
    u.roster_id = std::uint8_t(id);
    // Each side's heroes wear its colours.
    static constexpr std::uint8_t british_codes[6] = {0, 1, 24, 39, 40, 44};
    static constexpr std::uint8_t french_codes[5] = {2, 3, 25, 41, 42};
    u.sprite_code = roster_side[std::size_t(id)] == 0 ? british_codes[id % 6] : french_codes[id % 5];
    u.side = roster_side[std::size_t(id)];
    u.strength_store = std::int8_t(30 + id % 20);
    u.shooting_store = std::int8_t(35 + id % 15);
    u.intelligence = std::uint8_t(40 + id % 30);
    u.stat_129 = std::uint8_t(50 + id % 7);
    u.stat_130 = std::uint8_t(45 + id % 11);
    u.health = u.max_health = std::int16_t(1800 - 10 * u.strength_store);
    u.stat_136 = 2;
    u.stat_137 = std::uint8_t(3 + id % 4);
    u.experience = std::int8_t(10 + id);
    u.action_timer = 100;
    u.morale = 100;
    // A third of the skills known and at most three to learn, the last ones
    // (roster 22 may learn the cannon): the sheet's rows of skills then end
    // above its bag.
    int learnable = 0;
    for (int s = skill_count - 1; s >= 0; --s) {
      const bool learns = (s + id) % 3 == 1 && learnable < 3;
      learnable += learns ? 1 : 0;
      u.skill_state[s] = std::int16_t((s + id) % 3 == 0 ? 1 : learns ? 99 : 100);
    }
    if (id == 0) u.skill_state[5] = 1;  // the trap skill: level 1's member 0 takes up its rope trap
    // Every hero brings something the shop buys in his first bag slot (the
    // first hero a telescope), the second slot free, and money to spend.
    // Never the message or the treasure map a mission hands out (items 8
    // and 12), which a level may ask to be found.
    int kind = id == 0 ? telescope_item : 1 + id % 61;
    while (!item_has_price(kind) || kind == 8 || kind == 12) kind = kind % 61 + 1;
    u.inventory[0] = std::int16_t(kind);
    // Roster 2 (member 1 of the British levels) carries matches for level 4's fuse.
    if (id == 2) u.inventory[2] = matches_item;
    u.gold = std::uint8_t(10 + id % 10);
    u.campaign_status = 1;
    u.formation_pref = std::uint8_t(id % 4);
    u.task = 0;
    // The body and the weapon a mission's start gives the hero's kind, as
    // the game's own save after a mission keeps them: the sheet draws the
    // weapon from the file.
    unit_table[scratch_slot] = u;
    apply_body_and_weapon(scratch_slot);
    u.body_class = unit_table[scratch_slot].body_class;
    u.weapon_kind = unit_table[scratch_slot].weapon_kind;
    unit_table[scratch_slot] = unit_record{};
    std::vector<std::uint8_t> image(unit_record_size);
    encode_unit(u, image.data());
    char name[64];
    std::snprintf(name, sizeof name, "man_data/man%d.dat", id);
    ok = write_file(dir, name, image) && ok;
    std::snprintf(name, sizeof name, "man_data/backup2/man%d.dat", id);
    ok = write_file(dir, name, image) && ok;
  }
  return ok;
}

struct world_sheet {
  const char* path;
  std::uint32_t bytes;
};

// Every sheet level start reads, for both programs, at its exact size.
constexpr world_sheet sheets[] = {
    {"tiles/grass.vgk", 2031250},
    {"tiles/grasss.vgk", 2031250},
    {"tiles/grassn.vgk", 2031250},
    {"16bitvgk/caveall4.vgk", 2031250},
    {"16bitvgk/cavelav2.vgk", 2031250},
    {"16bitvgk/riverani.vgk", 125000},
    {"16bitvgk/lavaani.vgk", 125000},
    {"16bitvgk/caverivf.vgk", 340000},
    {"16bitvgk/caveall.vgk", 340000},
    {"16bitvgk/cvfreani.vgk", 35000},
    {"16bitvgk/lavaanim.vgk", 150000},
    {"16bitvgk/ufoanim.vgk", 87500},
    {"men/nessy.vgk", 10625},
    {"vgk/squid.vgk", 50625},
    {"vgk/spider.vgk", 95625},
    {"vgk/squidkil.vgk", 146250},
    {"vgk/spidkill.vgk", 67500},
    {"men/snake.vgk", 6250},
    {"16bitvgk/waypnt.vgk", 2500},
    {"vgk/shopbut.vgk", 3364},
    {"vgk/eflag.vgk", 17500},
    {"vgk/fflag.vgk", 17500},
    {"vgk/gunsmoke.vgk", 80000},
    {"vgk/smoken.vgk", 80000},
    {"vgk/mantrap.vgk", 2500},
    {"16bitvgk/sand.vgk", 23750},
    {"16bitvgk/sands.vgk", 23750},
    {"16bitvgk/sandn.vgk", 23750},
    {"men/fish.vgk", 3125},
    {"vgk/snowind.vgk", 8750},
    {"vgk/oil.vgk", 5000},
    {"vgk/oiln.vgk", 5000},
    {"16bitvgk/barrac.vgk", 7500},
    {"vgk/spears.vgk", 7500},
    {"16bitvgk/spearn.vgk", 7500},
    {"16bitvgk/rope.vgk", 6250},
    {"16bitvgk/ropes.vgk", 6250},
    {"16bitvgk/ropen.vgk", 6250},
    {"16bitvgk/pit.vgk", 33750},
    {"vgk/pit.vgk", 33750},
    {"16bitvgk/pitn.vgk", 33750},
    {"16bitvgk/wpool.vgk", 3750},
    {"16bitvgk/wpoolni.vgk", 3750},
    {"16bitvgk/anims.vgk", 95000},
    {"16bitvgk/animss.vgk", 95000},
    {"16bitvgk/animn.vgk", 95000},
    {"16bitvgk/trees.vgk", 203750},
    {"16bitvgk/treess.vgk", 203750},
    {"16bitvgk/treen.vgk", 203750},
    {"16bitvgk/branim.vgk", 37500},
    {"16bitvgk/brdgnite.vgk", 37500},
    {"16bitvgk/water.vgk", 95000},
    {"16bitvgk/rivnite.vgk", 95000},
    {"16bitvgk/watedge.vgk", 170000},
    {"16bitvgk/watedgen.vgk", 170000},
    {"16bitvgk/hutfloor.vgk", 253750},
    {"16bitvgk/hutflsn.vgk", 253750},
    {"16bitvgk/hutfln.vgk", 253750},
    {"16bitvgk/hutexp.vgk", 61250 * 18},
    // The 256-colour program's sets.
    {"tiles/cavelav2.vgk", 1015625},
    {"tiles/caveall4.vgk", 1015625},
    {"vgk/lavaani.vgk", 62500},
    {"vgk/riverani.vgk", 62500},
    {"vgk/caveall.vgk", 170000},
    {"vgk/caverivf.vgk", 170000},
    {"vgk/fireani.vgk", 17500},
    {"vgk/lavaanim.vgk", 75000},
    {"vgk/ufoanim.vgk", 43750},
    {"vgk/waypoint.vgk", 1250},
    {"vgk/spear.vgk", 7500},
    {"vgk/sand.vgk", 11875},
    {"vgk/rope.vgk", 6250},
    {"tiles/tiles2.vgk", 1015625},
    {"vgk/anims.vgk", 47500},
    {"vgk/trees.vgk", 101875},
    {"vgk/bridge.vgk", 18750},
    {"vgk/rivflow2.vgk", 47500},
    {"vgk/watedge.vgk", 85000},
    {"vgk/hut.vgk", 126875},
    {"vgk/sands.vgk", 11875},
    {"vgk/ropes.vgk", 6250},
    {"vgk/pits.vgk", 33750},
    {"tiles/snowal2.vgk", 1015625},
    {"vgk/animsnow.vgk", 47500},
    {"vgk/treesnow.vgk", 101875},
    {"vgk/hutflsn.vgk", 126875},
    {"vgk/spearn.vgk", 7500},
    {"vgk/sandn.vgk", 11875},
    {"vgk/ropen.vgk", 6250},
    {"vgk/pitn.vgk", 33750},
    {"vgk/wpoolni.vgk", 4375},
    {"tiles/nitetile.vgk", 1015625},
    {"vgk/animnite.vgk", 47500},
    {"vgk/treenite.vgk", 101875},
    {"vgk/brdgnite.vgk", 18750},
    {"vgk/rivnite.vgk", 47500},
    {"vgk/watedgen.vgk", 85000},
    {"vgk/hutflni.vgk", 126875},
};

// Frames of 25 x 25 in one flat colour each, so every frame can be told apart.
std::vector<std::uint8_t> sheet_bytes(std::uint32_t bytes, std::uint32_t salt) {
  std::vector<std::uint8_t> out(bytes);
  for (std::uint32_t at = 0, frame = 0; at < bytes; at += 625, ++frame) {
    const std::uint32_t n = bytes - at < 625 ? bytes - at : 625;
    std::memset(out.data() + at, int((frame * 7 + salt) & 0x7F), n);
  }
  return out;
}

}  // namespace

bool write_level_files(const std::string& dir, const std::string& name, const std::string& dat) {
  const std::vector<std::uint8_t> image = encode_level_file();
  bool ok = write_file(dir, "leveldat/" + name + ".lev", image);
  // The companion: plane files and the map size. The tile plane in the
  // plane file differs in one cell so a test can tell which was read.
  const std::size_t cells = std::size_t(map_cell_count);
  std::vector<std::uint8_t> tiles = plane_bytes(tile_plane, cells, 2);
  if (cells > 1) put_le16(tiles.data() + 2, grass + 1);
  ok = write_file(dir, "leveldat/" + name + ".til", tiles) && ok;
  ok = write_file(dir, "leveldat/" + name + ".reg", plane_bytes(region_plane, cells, 1)) && ok;
  ok = write_file(dir, "leveldat/" + name + ".hgt", plane_bytes(height_plane, cells, 1)) && ok;
  char text[256];
  std::snprintf(text, sizeof text,
                ".\\leveldat\\%s.til\r\n.\\leveldat\\%s.reg\r\n.\\leveldat\\%s.hgt\r\n%d\r\n%d\r\n\r\n\x1A",
                name.c_str(), name.c_str(), name.c_str(), int(map_width), int(map_height));
  ok = write_file(dir, "leveldat/" + dat + ".dat", std::vector<std::uint8_t>(text, text + std::strlen(text))) && ok;
  return ok;
}

bool write_generated_level(const std::string& dir, const std::string& file) {
  for (const level_plan& p : level_plans) {
    if (file == p.file) return write_level(dir, p);
  }
  return write_british_level(dir, file);
}

void clear_generated_world() { clear_world(); }

void paint_cave_map(int width, int height) {
  clear_world();
  map_width = width;
  map_height = height;
  map_cell_count = width * height;
  paint_cave(level_plan{"", 0, 0, 0, true, width, height, false, false, nullptr});
}

bool write_levels_and_roster(const std::string& dir) {
  alloc_map_planes(0);
  base_mode = 0;
  bool ok = true;
  for (const level_plan& p : level_plans) ok = write_level(dir, p) && ok;
  ok = write_british_levels(dir) && ok;
  ok = write_french_levels(dir) && ok;
  ok = write_level_caves(dir) && ok;
  clear_world();
  ok = write_roster(dir) && ok;
  return write_saved_state(dir) && ok;
}

bool write_world(const std::string& dir) {
  bool ok = write_levels_and_roster(dir);
  std::uint32_t salt = 0;
  std::vector<std::uint8_t> painted;
  for (const world_sheet& s : sheets) {
    const bool tiles = painted_tile_sheet(s.path, s.bytes, &painted) || painted_tile_sheet8(s.path, s.bytes, &painted);
    ok = write_file(dir, s.path, tiles ? painted : sheet_bytes(s.bytes, salt)) && ok;
    ++salt;
  }
  ok = write_file(dir, "16bitvgk/light.vgk", light_mask_sheet()) && ok;
  ok = write_explosions(dir) && ok;
  ok = write_view_art(dir) && ok;
  ok = write_cave_creature_art(dir) && ok;
  ok = write_trap_art(dir) && ok;
  ok = write_barricade_art(dir) && ok;
  ok = write_group_art(dir) && ok;
  return write_level_briefings(dir) && ok;
}

}  // namespace gen
