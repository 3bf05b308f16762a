// The campaign map of levels 6 and 7: its ground and the people both
// levels share. Each group stands where it has a reason to: the rangers
// round the party's camp, the French at the north bridge and in their camp
// between the bridges, the animals in the woods and the swimmers in the
// river.
#include "tools/gen_campaign_map.h"

#include <cmath>
#include <cstdint>

#include "missions/map_triggers.h"
#include "tools/gen.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

namespace {

constexpr std::uint16_t campaign_wall = 430;
constexpr std::uint16_t laid_mantrap = 128 + 6;  // the trap item laid with the level
constexpr int facing_south = 0, facing_west = 4, facing_north = 8, facing_east = 12;

std::uint16_t open_water_tile(int x, int y) { return std::uint16_t(797 + (x + y) % 20); }
bool woods_tile(std::uint16_t t) { return t >= 266 && t <= 385; }

bool cell_taken(int x, int y) {
  for (const unit_record& u : unit_table)
    if (u.status == 0 && u.cell == y * campaign_width + x) return true;
  return false;
}

// The free woods cell nearest (x, y), ring by ring; (x, y) itself when the
// woods lie further than the search.
void woods_cell_near(int x, int y, int* out_x, int* out_y) {
  *out_x = x;
  *out_y = y;
  for (int r = 0; r <= 12; ++r)
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (std::abs(dx) != r && std::abs(dy) != r) continue;
        const int cx = x + dx, cy = y + dy;
        if (cx < 1 || cy < 1 || cx >= campaign_width - 1 || cy >= campaign_height - 1) continue;
        if (!woods_tile(tile_plane[cy * campaign_width + cx]) || cell_taken(cx, cy)) continue;
        *out_x = cx;
        *out_y = cy;
        return;
      }
}

unit_record& person(int slot, int char_class, int side, int x, int y, int facing) {
  init_character(slot, char_class, side == 1 ? 1 : 0);
  place_unit(slot, x, y, facing);
  unit_record& u = unit_table[std::size_t(slot)];
  u.side = std::uint8_t(side);
  u.target_cell = u.cell;
  u.target_unit = no_unit;
  return u;
}

constexpr int ranger_class = 2, soldier_class = 0, grenadier_class = 5, brave_class = 10;

// A Frenchman keeping his place and looking out for the party (task 1): an
// enemy without a task goes his own way.
void french(int slot, int char_class, int x, int y, int facing) {
  unit_record& u = person(slot, char_class, 1, x, y, facing);
  u.task = 1;
  u.needs_update = 1;  // ready
}

struct post {
  int slot, char_class, x, y, facing;
};

// The rangers who keep the party's camp round its flag, facing out, off the
// party's way east.
constexpr post camp_rangers[4] = {{8, ranger_class, 13, 127, facing_west},
                                  {9, ranger_class, 13, 134, facing_south},
                                  {10, ranger_class, 24, 135, facing_south},
                                  {11, ranger_class, 28, 135, facing_east}};

// The French: a post at the east end of the north bridge (rows 40 and 41),
// facing it; their camp in a clearing of the east bank between the bridges,
// far from the ways the two levels send the party.
constexpr post north_bridge_post[3] = {{50, soldier_class, 119, 38, facing_west},
                                       {51, grenadier_class, 120, 41, facing_west},
                                       {52, soldier_class, 119, 44, facing_west}};
constexpr post east_camp[5] = {{53, soldier_class, 153, 71, facing_north},
                               {54, grenadier_class, 157, 72, facing_east},
                               {55, soldier_class, 152, 75, facing_west},
                               {56, brave_class, 157, 76, facing_south},
                               {57, soldier_class, 161, 74, facing_east}};

struct animal_place {
  int code, x, y;  // sprite code; near this cell, in the woods
};
// Deer and raccoons in the woods of both banks, bears and wolves in the
// northern woods, away from the ways the levels send the party.
constexpr animal_place woods_animals[11] = {{21, 12, 92}, {21, 50, 67},   {21, 83, 72}, {21, 160, 140},
                                            {23, 75, 77}, {23, 100, 140}, {19, 72, 3},  {19, 186, 67},
                                            {38, 12, 28}, {38, 14, 33},   {38, 88, 30}};
// Beavers and alligators in the river, away from its bridges.
constexpr animal_place river_animals[6] = {{20, 0, 12},  {20, 0, 62}, {20, 0, 87},
                                           {20, 0, 140}, {36, 0, 67}, {36, 0, 92}};

}  // namespace

int campaign_river_x(int y) { return 118 + int(6 * std::sin(y / 9.0)); }

void give_torch(int slot) {
  unit_record& u = unit_table[std::size_t(slot)];
  u.inventory[inventory_slots - 1] = 35;  // level start equips what the bag holds
  u.equip_bits |= 0x200;
}

void paint_campaign() {
  const int w = campaign_width, h = campaign_height;
  // Roof tiles of buildings 1 to 5.
  constexpr std::uint16_t roofs[5] = {434, 463, 518, 555, 590};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int c = y * w + x;
      const unsigned r = cell_hash(x, y, 1);
      std::uint16_t t = std::uint16_t(r % 60);
      if (cell_hash(x / 6, y / 6, 2) % 7 == 0) t = std::uint16_t(80 + r % 60);                  // mud
      if (cell_hash(x / 5, y / 5, 3) % 9 == 0 && r % 3 != 0) t = std::uint16_t(266 + r % 120);  // woods
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) t = campaign_wall;
      tile_plane[c] = t;
      height_plane[c] = 0;
    }
  for (int y = 1; y < h - 1; ++y) {
    const int x0 = campaign_river_x(y);
    for (int x = x0; x < x0 + 3; ++x) tile_plane[y * w + x] = open_water_tile(x, y);
    // Bridges of the planks a route is planned over (the planner keeps off
    // those of 669 to 722 unless a walk starts or ends on one).
    if (y == 40 || y == 41 || y == 120 || y == 121)
      for (int x = x0 - 1; x < x0 + 4; ++x) tile_plane[y * w + x] = 754;
  }
  // Near the party: a burning patch (763 to 796), a stream crossed on the
  // party's rows by a bridge of the river's planks, the water running under
  // it of the bridge sheet's animated tiles (painted as water, which they
  // are to walkers), and cycling tiles (997).
  for (int i = 0; i < 34; ++i) tile_plane[(124 + i / 6) * w + 30 + i % 6] = std::uint16_t(763 + i);
  static constexpr std::uint16_t bridge_tiles[15] = {724, 725, 726, 739, 740, 741, 744, 745,
                                                     746, 749, 750, 751, 759, 760, 761};
  for (int y = 124; y < 140; ++y)
    for (int x = 40; x < 43; ++x) tile_plane[y * w + x] = open_water_tile(x, y);
  static constexpr int under_bridge_rows[5] = {127, 128, 129, 132, 133};
  for (int i = 0; i < 15; ++i) tile_plane[under_bridge_rows[i / 3] * w + 40 + i % 3] = bridge_tiles[i];
  for (int y = 130; y < 132; ++y)
    for (int x = 39; x < 44; ++x) tile_plane[y * w + x] = 754;
  for (int i = 0; i < 4; ++i) tile_plane[132 * w + 24 + 2 * i] = 997;
  for (int x = 30; x < 90; ++x) tile_plane[100 * w + x] = campaign_wall;
  for (int y = 20; y < 70; ++y) tile_plane[y * w + 60] = campaign_wall;
  for (int y = 10; y < 30; ++y)
    for (int x = 150; x < 175; ++x)
      if (cell_hash(x, y, 4) % 3 != 0) tile_plane[y * w + x] = std::uint16_t(852 + cell_hash(x, y, 5) % 40);
  for (int b = 0; b < 5; ++b) {
    const int hx = 30 + 28 * b, hy = 112 + (b % 2) * 8;
    for (int y = hy; y < hy + 3; ++y)
      for (int x = hx; x < hx + 4; ++x) {
        tile_plane[y * w + x] = roofs[b];
        region_plane[y * w + x] = std::uint8_t(b + 1);
      }
  }
  for (int i = 0; i < 24; ++i) item_plane[(60 + 3 * i) * w + 40 + 5 * i] = std::uint16_t(1 + i);
  item_plane[128 * w + 34] = 300 + 19;  // a bear's body
  for (int i = 0; i < 6; ++i) {
    const std::int32_t cell = (90 + 2 * i) * w + 70 + 3 * i;
    map_triggers[std::size_t(i)] = map_trigger{2, 0, no_occupant, 0, cell};
    trigger_plane[cell] = std::uint8_t(i + 1);
    item_plane[cell] = laid_mantrap;
  }
}

void populate_campaign(int variant) {
  party_count = 8;
  first_npc_slot = 8;
  // Slots up to 99 are people's, the hero's of level 6 the last.
  people_count = 100;
  const int british[8] = {0, 2, 3, 4, 5, 6, 9, 10};
  place_party(campaign_width, campaign_marker_x, campaign_marker_y, british, 8);
  level_counter_2 = std::uint8_t(party_count);
  for (const post& p : camp_rangers) person(p.slot, p.char_class, 3, p.x, p.y, p.facing);
  for (const post& p : north_bridge_post) french(p.slot, p.char_class, p.x, p.y, p.facing);
  for (const post& p : east_camp) french(p.slot, p.char_class, p.x, p.y, p.facing);
  int slot = 100;
  for (const animal_place& a : woods_animals) {
    int x = 0, y = 0;
    woods_cell_near(a.x, a.y, &x, &y);
    create_creature(slot++, a.code, x, y);
  }
  for (const animal_place& a : river_animals) create_creature(slot++, a.code, campaign_river_x(a.y) + 1, a.y);
  unit_count = slot;
  if (variant == 2) {
    for (const post& p : camp_rangers) give_torch(p.slot);
    for (const post& p : north_bridge_post) give_torch(p.slot);
    for (const post& p : east_camp) give_torch(p.slot);
  }
}

}  // namespace gen
