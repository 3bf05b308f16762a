// The campaign levels' caves: the way down on the surface, and a cave of
// rock with a hall round the party's arrival, the way up, and a passage lit
// by light stones to a den that holds gold and medicine (dynamite on level
// 3), a bat and a rat, and the level's creature (or loose rock over the
// passage).
#include "tools/levels/caves.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "tools/gen.h"
#include "tools/levels/map_builder.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/submap_state.h"
#include "world/unit_table.h"

namespace gen {
namespace {

constexpr std::uint16_t cave_rock = 5, cave_floor = 400, cave_entrance_tile = 144;
constexpr std::uint16_t cave_water = 480;       // the river tiles, lava on level 30
constexpr std::uint16_t burning_ground = 1060;  // walkable, burns who stands on it
constexpr std::uint16_t light_stones[] = {692, 696, 699, 704};
constexpr std::uint8_t cave_exit_trigger = 19;
constexpr std::uint8_t lake_monster_trigger = 23, squid_trigger = 36, spider_trigger = 38, rock_fall_trigger = 40;
constexpr std::uint16_t gold_coin = 5;
constexpr int bat = 35, rat = 34;

// The surface a cave lies under: its size and how its unit table is laid
// out, as the surface's builder left them.
struct cave_surface {
  int width = 0, height = 0;
  int first_npc = 0, people = 0;
};
std::array<cave_surface, 40> surfaces{};

int cave_width() { return map_width; }
int cave_x(std::int32_t cell) { return int(cell % cave_width()); }
int cave_y(std::int32_t cell) { return int(cell / cave_width()); }

// Floor over the rectangle, kept one cell inside the map's edge.
void carve(int x0, int y0, int x1, int y1) {
  fill_tiles(std::max(x0, 1), std::max(y0, 1), std::min(x1, map_width - 2), std::min(y1, map_height - 2), cave_floor);
}

// A passage three cells wide from (ax, ay) along the row to the column of
// (bx, by), then along that column; a light stone in its north wall every
// sixth cell.
void passage(int ax, int ay, int bx, int by) {
  carve(std::min(ax, bx), ay - 1, std::max(ax, bx), ay + 1);
  carve(bx - 1, std::min(ay, by), bx + 1, std::max(ay, by));
  for (int x = std::min(ax, bx) + 3, i = 0; x < std::max(ax, bx) - 1; x += 6, ++i) {
    if (ay - 2 < 1 || tile_plane[cell_of(x, ay - 2)] != cave_rock) continue;
    set_tile(x, ay - 2, light_stones[std::size_t(i) % std::size(light_stones)]);
  }
}

bool inside(int x, int y) { return x >= 1 && y >= 1 && x <= map_width - 2 && y <= map_height - 2; }

// The den's centre: some fourteen cells from the arrival toward the middle
// of the map, kept four cells inside its edges.
void den_centre(int ax, int ay, int& dx, int& dy) {
  dx = std::clamp(ax + (ax < map_width / 2 ? 14 : -14), 6, map_width - 7);
  dy = std::clamp(ay + (ay < map_height / 2 ? 3 : -3), 5, map_height - 6);
}

void water_pool(int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (inside(x, y)) set_tile(x, y, std::uint16_t(cave_water + (x + y) % 6));
}

// The den: gold and the level's find, a light stone in each corner of its
// walls, and the level's creature.
void furnish_den(cave_creature creature, std::uint16_t find, int dx, int dy) {
  carve(dx - 4, dy - 3, dx + 4, dy + 3);
  set_tile(dx - 5, dy - 4, light_stones[0]);
  set_tile(dx + 5, dy - 4, light_stones[1]);
  set_tile(dx - 5, dy + 4, light_stones[2]);
  set_tile(dx + 5, dy + 4, light_stones[3]);
  set_item(dx - 2, dy + 2, gold_coin);
  set_item(dx - 3, dy - 2, find);
  switch (creature) {
    case cave_creature::lake_monster:
      // The monster rises from the water east of the shore cell where a
      // coin lies.
      water_pool(dx + 1, dy - 3, dx + 4, dy + 3);
      set_item(dx, dy, gold_coin);
      add_trigger(dx, dy, lake_monster_trigger);
      break;
    case cave_creature::squid:
      // The squid lies in the water east of the shore cell, over it and the
      // cells above and below; a coin on the shore.
      water_pool(dx + 1, dy - 3, dx + 4, dy + 3);
      set_item(dx, dy, gold_coin);
      add_trigger(dx, dy, squid_trigger);
      break;
    case cave_creature::spider:
      // Its web fills the den's north-east corner, a coin caught in it;
      // the spider waits on the web's lowest middle cell.
      set_item(dx + 2, dy - 3, gold_coin);
      add_trigger(dx + 2, dy - 1, spider_trigger);
      break;
    case cave_creature::lava:
      // Burning ground across the den, lava beyond it and the gold on the
      // far side.
      fill_tiles(dx - 1, dy - 3, dx, dy + 3, burning_ground);
      water_pool(dx + 2, dy - 3, dx + 4, dy - 2);
      set_item(dx + 3, dy + 2, gold_coin);
      break;
    case cave_creature::none: set_item(dx + 2, dy, gold_coin); break;
  }
}

// Loose rock over the middle of the passage's first leg: who walks under it
// brings it down on himself.
void rock_fall(int ax, int ay, int dx) {
  const int mx = (ax + dx) / 2;
  if (mx == ax || ay - 2 < 1) return;
  const int t = add_trigger(mx, ay - 2, rock_fall_trigger);
  for (int y = ay - 1; y <= ay + 1; ++y)
    if (inside(mx, y)) add_trigger_cell(mx, y, t);
  trigger_plane[cell_of(mx, ay - 2)] = 0;  // the rock itself is no place to stand
}

// A staying animal in the game slot `slot` of the surface's table, written
// where the cave map's reader takes that slot from.
void cave_animal(const cave_surface& s, int slot, int code, int x, int y) {
  const int written = slot - s.first_npc + 50;
  if (!inside(x, y) || written < 50 || written >= unit_slots) return;
  create_staying_animal(written, code, x, y);
}

bool write_cave_of(const std::string& dir, const level_cave& c, const cave_surface& s) {
  build_map(s.width, s.height, cave_rock);
  // Nobody has been down yet: the cave is unexplored, as the first visit
  // draws it before the party's sight opens it.
  std::memset(visibility_plane, 0, std::size_t(plane_cell_capacity));
  level_number = c.level;
  base_mode = 0;
  set_random_state(std::uint32_t(1000 + c.level));
  const int ax = cave_x(c.arrival), ay = cave_y(c.arrival);
  carve(ax - 3, ay - 2, ax + 3, ay + 2);
  const int ux = cave_x(c.way_up), uy = cave_y(c.way_up);
  if (c.way_up != c.arrival) {
    carve(ux - 1, uy - 1, ux + 1, uy + 1);
    passage(ax, ay, ux, uy);
  }
  int dx = 0, dy = 0;
  den_centre(ax, ay, dx, dy);
  passage(ax, ay, dx, dy);
  furnish_den(c.creature, c.find, dx, dy);
  if (c.creature == cave_creature::none) rock_fall(ax, ay, dx);
  for (const cave_way& w : c.other_ways) {
    if (w.arrival < 0) continue;
    const int wx = cave_x(w.arrival), wy = cave_y(w.arrival);
    carve(wx - 2, wy - 2, wx + 2, wy + 2);
    passage(wx, wy, ax, ay);
  }
  set_tile(ux, uy, cave_entrance_tile);
  add_trigger(ux, uy, cave_exit_trigger);
  party_count = 0;
  first_npc_slot = s.first_npc;
  cave_animal(s, s.people, bat, dx - 3, dy);
  cave_animal(s, s.people + 1, rat, dx - 2, dy + 3);
  char name[64];
  std::snprintf(name, sizeof name, "leveldat/caves%d.lev", c.level);
  return write_file(dir, name, encode_submap_state(1));
}

}  // namespace

const level_cave* find_level_cave(int level) {
  for (const level_cave& c : level_caves)
    if (c.level == level) return &c;
  return nullptr;
}

void add_cave_entrance(int level) {
  const level_cave* c = find_level_cave(level);
  if (!c || level < 0 || level >= int(surfaces.size())) return;
  const int x = int(c->entrance % map_width), y = int(c->entrance / map_width);
  set_tile(x, y, cave_entrance_tile);
  add_trigger(x, y, c->way_down);
  // The waterfall the passage behind opens under.
  if (c->way_down == cave_exit_trigger) fill_tiles(x - 1, y - 3, x + 1, y - 1, water_tile);
  for (const cave_way& w : c->other_ways) {
    if (w.surface < 0) continue;
    const int wx = int(w.surface % map_width), wy = int(w.surface / map_width);
    if (w.trigger == cave_exit_trigger) set_tile(wx, wy, cave_entrance_tile);  // the trapdoor; a whirlpool is water
    add_trigger(wx, wy, w.trigger);
  }
  unit_count = std::max(unit_count, people_count + 2);
  surfaces[std::size_t(level)] = cave_surface{map_width, map_height, first_npc_slot, people_count};
}

bool write_level_caves(const std::string& dir) {
  bool ok = true;
  for (const level_cave& c : level_caves) {
    const cave_surface& s = surfaces[std::size_t(c.level)];
    if (s.width > 0) ok = write_cave_of(dir, c, s) && ok;
  }
  clear_generated_world();
  return ok;
}

}  // namespace gen
