// The home forts of the generated game: their layout, the map painted from
// it and the people of the fort's level file.
#include "tools/levels/fort.h"

#include <cstdio>
#include <cstdlib>

#include "tools/gen.h"
#include "tools/levels/map_builder.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {
namespace {

// Tile codes of the forts: the palisade and the buildings' walls block and
// stop sight; the roofs block; the doors are planks that anyone may walk
// on (the level planks, 735, whose map has its short routes searched over
// the whole map: a man sent into the palisade from beside it finds the
// nearest gate); the roads are beaten earth.
constexpr std::uint16_t fort_palisade_tile = 430;
constexpr std::uint16_t fort_building_wall_tile = 428;
constexpr std::uint16_t fort_roof_tile = 450;
constexpr std::uint16_t fort_door_tile = 735;
constexpr std::uint16_t fort_road_first_tile = 80;   // 80 to 139
constexpr std::uint16_t fort_tree_first_tile = 266;  // 266 to 385
constexpr std::uint16_t fort_pond_tile = 800;

constexpr fort_road fort_path(fort_cell a, fort_cell b) { return {{a, b, {}, {}, {}}, 2}; }
constexpr fort_road fort_path(fort_cell a, fort_cell b, fort_cell c) { return {{a, b, c, {}, {}}, 3}; }
constexpr fort_road fort_path(fort_cell a, fort_cell b, fort_cell c, fort_cell d) { return {{a, b, c, d, {}}, 4}; }
constexpr fort_road fort_path(fort_cell a, fort_cell b, fort_cell c, fort_cell d, fort_cell e) {
  return {{a, b, c, d, e}, 5};
}

// The British fort. Every cell the fort's routines name (the doors, the
// supplier's delivery cell, the cells the party comes out on, the posts,
// the raiders' goals round the buildings and the rats' cells) lies where
// this layout puts walls, doors or open ground for it.
constexpr fort_layout fort_british = {
    {fort_cell{62, 117}, {102, 117}, {102, 127}, {113, 127}, {113, 141}, {62, 141}, {}, {}},
    6,
    {fort_rect{80, 117, 82, 117}, {113, 132, 113, 134}, {95, 141, 97, 141}, {62, 124, 62, 126}},
    {fort_building{2, {77, 129, 83, 135}, {79, 129, 81, 129}},
     {3, {66, 129, 71, 133}, {68, 129, 68, 129}},
     {5, {85, 131, 90, 137}, {90, 134, 90, 135}},
     {13,
      {fort_barracks_door_x, 131, 106, 138},
      {fort_barracks_door_x, fort_barracks_door_y, fort_barracks_door_x, fort_barracks_door_y + 1}}},
    {fort_path({63, 125}, {101, 125}), fort_path({81, 118}, {81, 124}), fort_path({96, 127}, {96, 140}),
     fort_path({98, 129}, {109, 129}, {109, 133}, {112, 133})},
    {fort_path({81, 116}, {81, 110}, {85, 110}, {85, 5}, {112, 5}),
     fort_path({114, 133}, {121, 133}, {121, 124}, {196, 124}, {196, 133}),
     fort_path({96, 142}, {96, 147}, {85, 147}, {85, 195}, {118, 195}),
     fort_path({61, 125}, {53, 125}, {53, 143}, {6, 143}, {6, 96})},
    {fort_cell{79, 118},
     {83, 118},
     {79, 115},
     {83, 115},
     {112, 131},
     {112, 135},
     {115, 130},
     {115, 136},
     {94, 140},
     {98, 140},
     {93, 143},
     {99, 143},
     {63, 122},
     {63, 128},
     {60, 122},
     {60, 128}},
};

// The French fort, tall and narrow, its road of communication to the east.
constexpr fort_layout fort_french = {
    {fort_cell{67, 88}, {83, 88}, {83, 82}, {99, 82}, {99, 128}, {84, 128}, {84, 118}, {67, 118}},
    8,
    {fort_rect{93, 82, 95, 82}, {99, 104, 99, 106}, {90, 128, 92, 128}, {67, 104, 67, 106}},
    {fort_building{2, {85, 97, 91, 101}, {87, 97, 89, 97}},
     {3, {77, 109, 83, 112}, {80, 109, 80, 109}},
     {5, {71, 95, 78, 99}, {75, 99, 76, 99}},
     {13, {84, 107, 85, 112}, {85, 108, 85, 111}}},
    {fort_path({68, 105}, {98, 105}), fort_path({94, 83}, {94, 103}), fort_path({91, 107}, {91, 127}),
     fort_path({76, 100}, {76, 103})},
    {fort_path({94, 81}, {94, 78}, {85, 78}, {85, 3}, {118, 3}), fort_path({100, 104}, {196, 104}, {196, 117}),
     fort_path({91, 129}, {91, 197}, {116, 197}), fort_path({66, 105}, {46, 105}, {46, 113}, {9, 113}, {9, 140})},
    {fort_cell{92, 83},
     {96, 83},
     {92, 80},
     {96, 80},
     {98, 103},
     {98, 107},
     {101, 102},
     {101, 108},
     {89, 127},
     {93, 127},
     {89, 130},
     {93, 130},
     {68, 103},
     {68, 107},
     {65, 102},
     {65, 108}},
};

unsigned fort_hash(int x, int y, int salt) {
  unsigned h = unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

bool fort_inside(const fort_rect& r, int x, int y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

// Calls paint(x, y) on every cell of a road.
template <typename F>
void fort_road_cells(const fort_road& road, F paint) {
  for (int i = 0; i + 1 < road.count; ++i) {
    const fort_cell a = road.points[std::size_t(i)], b = road.points[std::size_t(i + 1)];
    const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
    for (fort_cell c = a;; c.x += dx, c.y += dy) {
      for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) paint(c.x + ox, c.y + oy);
      if (c.x == b.x && c.y == b.y) break;
    }
  }
}

void fort_ground(int side) {
  const int w = map_width, h = map_height;
  const fort_layout& f = fort_layout_of(side);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned r = fort_hash(x, y, 1);
      std::uint16_t t = std::uint16_t(r % 60);  // grass of many codes
      // Woods, kept off the fort and its surroundings.
      const bool near_fort = x > 50 && x < 125 && y > 75 && y < 150;
      if (!near_fort && fort_hash(x / 6, y / 6, 3 + side) % 7 == 0 && r % 3 != 0)
        t = std::uint16_t(fort_tree_first_tile + r % 120);
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) t = fort_palisade_tile;
      tile_plane[y * w + x] = t;
      height_plane[y * w + x] = 0;
    }
  // A pond of fewer than 51 cells of open water: no water animals come.
  const int px = side == 0 ? 30 : 150, py = side == 0 ? 160 : 40;
  fill_tiles(px, py, px + 5, py + 4, fort_pond_tile);
  // Roads and streets, with a cell of open ground along them.
  auto road = [w, h](const fort_road& r, bool clear_sides) {
    fort_road_cells(r, [&](int x, int y) {
      if (x < 1 || y < 1 || x > w - 2 || y > h - 2) return;
      if (clear_sides)
        for (int oy = -1; oy <= 1; ++oy)
          for (int ox = -1; ox <= 1; ++ox) {
            std::uint16_t& t = tile_plane[(y + oy) * w + x + ox];
            if (t >= fort_tree_first_tile && t < fort_tree_first_tile + 120)
              t = std::uint16_t(fort_hash(x, y, 2) % 60);
          }
      tile_plane[y * w + x] = std::uint16_t(fort_road_first_tile + fort_hash(x, y, 4) % 60);
    });
  };
  for (const fort_road& r : f.exit_roads) road(r, true);
  for (const fort_road& r : f.streets) road(r, false);
}

void fort_palisade(int side) {
  const fort_layout& f = fort_layout_of(side);
  for (int i = 0; i < f.palisade_corners; ++i) {
    const fort_cell a = f.palisade[std::size_t(i)], b = f.palisade[std::size_t((i + 1) % f.palisade_corners)];
    const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
    for (fort_cell c = a;; c.x += dx, c.y += dy) {
      bool gate = false;
      for (const fort_rect& g : f.gates) gate = gate || fort_inside(g, c.x, c.y);
      set_tile(c.x, c.y,
               gate ? std::uint16_t(fort_road_first_tile + fort_hash(c.x, c.y, 4) % 60) : fort_palisade_tile);
      if (c.x == b.x && c.y == b.y) break;
    }
  }
}

void fort_buildings(int side) {
  for (const fort_building& b : fort_layout_of(side).buildings) {
    const fort_rect& r = b.body;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) {
        const bool edge = x == r.x0 || x == r.x1 || y == r.y0 || y == r.y1;
        set_tile(x, y, fort_inside(b.door, x, y) ? fort_door_tile : edge ? fort_building_wall_tile : fort_roof_tile);
      }
    fill_region(r.x0, r.y0, r.x1, r.y1, b.door_code);
  }
}

}  // namespace

const fort_layout& fort_layout_of(int side) { return side == 1 ? fort_french : fort_british; }

void paint_fort_map(int side) {
  fort_ground(side);
  fort_palisade(side);
  fort_buildings(side);
}

void populate_fort_map(int side) {
  const bool british = side == 0;
  const int w = map_width;
  party_count = 4;
  first_npc_slot = 8;
  people_count = 100;
  unit_count = 149;  // the scratch slot stays out of the table
  const int roster[4] = {0, 2, 3, 4};
  const int roster_fr[4] = {7, 11, 12, 13};
  const int px = british ? 78 : 75, py = british ? 122 : 102;
  for (int s = 0; s < 4; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.roster_id = std::uint8_t(british ? roster[s] : roster_fr[s]);
    std::snprintf(u.name, sizeof u.name, "Membre %d", s);
    place_unit(s, px + s, py, 8);
    u.side = 0;
    u.campaign_status = 1;
  }
  for (int s = 0; s < 8; ++s) level_start_cells[std::size_t(s)] = py * w + px + s;
  // Allies about the yard, out of the ways to the doors and the gates: two
  // talking face to face, the messenger (slot 9) waiting for the party,
  // one looking out over the palisade and one by a building's wall; the
  // other slots wait for the recruits.
  struct yard_post {
    int x, y, facing;
  };
  static constexpr yard_post british_yard[5] = {{90, 121, 4}, {86, 122, 8}, {88, 120, 13}, {99, 119, 8}, {93, 129, 4}};
  static constexpr yard_post french_yard[5] = {{72, 111, 4}, {68, 112, 8}, {70, 110, 13}, {70, 91, 8}, {81, 115, 4}};
  for (int s = 8; s < 18; ++s) {
    init_character(s, s % 3, side);
    const yard_post& post = (british ? british_yard : french_yard)[std::size_t((s - 8) % 5)];
    place_unit(s, post.x, post.y, post.facing);
    unit_record& u = unit_table[std::size_t(s)];
    u.side = 3;
    if (s == 9) u.task = 56;
    if (s >= 13) u.status = 1;
  }
  // The garrison: soldiers of the side's line (class 5) at the gates, where
  // every raid comes in, standing at their posts.
  const fort_layout& f = fort_layout_of(side);
  for (int i = 0; i < fort_garrison_size; ++i) {
    const int s = fort_garrison_first_slot + i;
    init_character(s, 5, side);
    place_unit(s, f.garrison[std::size_t(i)].x, f.garrison[std::size_t(i)].y, 8);
    unit_record& u = unit_table[std::size_t(s)];
    u.side = 3;
    u.target_cell = u.cell;
  }
  // Three enemies far off in the north-east, apart.
  static constexpr fort_cell far_off[3] = {{150, 20}, {154, 23}, {151, 26}};
  for (int s = 50; s < 100; ++s) {
    init_character(s, s % 2 == 0 ? 0 : 5, 1 - side);
    const fort_cell at = far_off[std::size_t((s - 50) % 3)];
    place_unit(s, at.x, at.y, 8);
    unit_record& u = unit_table[std::size_t(s)];
    u.side = 1;
    if (s >= 53) u.status = 1;
  }
  // A few deer far from the fort; the other animal slots are free for the
  // animals of the fort's set-up and the raids.
  static constexpr fort_cell grazing[5] = {{20, 175}, {25, 178}, {28, 173}, {22, 182}, {31, 179}};
  for (int s = 100; s < 149; ++s) {
    const fort_cell at = s < 105 ? grazing[std::size_t(s - 100)] : fort_cell{20 + (s - 100) % 25 * 2, 175};
    create_creature(s, s < 105 ? 21 : 34, at.x, at.y);
    unit_record& u = unit_table[std::size_t(s)];
    u.task = 0;
    if (s >= 105) u.status = 1;
  }
  level_counter_2 = std::uint8_t(party_count);
}

}  // namespace gen
