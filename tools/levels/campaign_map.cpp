// The campaign map of levels 6 and 7: its ground and the people both
// levels share. Each group stands where it has a reason to: the rangers
// round their camp's fire by the flag, the French at the north bridge and
// round the fire of their camp between the bridges, the animals in the
// woods, away from the people and the track, and the swimmers in the river.
#include "tools/levels/campaign_map.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/gen.h"
#include "tools/levels/people.h"
#include "tools/levels/map_builder.h"
#include "world/characters.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

namespace {

constexpr std::uint16_t campaign_wall = 430, planks = 754;
constexpr std::uint16_t ramp_down_west = 734, bridge_level = 735, ramp_up_west = 736;
// Shallows a walker wades through (the shore tiles), as the fords are.
constexpr std::uint16_t first_shallows = 1082, shallows_kinds = 30;
// The tracks' bare earth, one tile all along as a track is drawn (mud is
// of the other earth tiles).
constexpr std::uint16_t bare_earth = 84;
// Facings run from south (0) through west (4), north (8) and east (12) in
// sixteen steps; the men at a fire face it.
constexpr int facing_west = 4, facing_north = 8, facing_east = 12;

struct track_point {
  double x, y;
};
struct place {
  int x, y;
};
struct circle {
  int x, y, r;
};
struct campaign_hut {
  int x0, y0, x1, y1;
  std::uint16_t roof;
  std::uint8_t building;
};

// The track from the rangers' camp east to the south bridge, and from its
// east end past the hut by the bridge to the French gun, where it ends: a
// party that follows it to its end finds the gun. The French way along the
// east bank from the north bridge ends at their camp, apart from it.
constexpr track_point west_track[] = {{27, 128}, {31, 123}, {37, 119},  {49, 117},  {62, 115},
                                      {76, 116}, {90, 119}, {103, 118}, {113, 120}, {120, 120.5}};
constexpr track_point east_track[] = {{126, 120.5}, {133, 118.5}, {140, 117}, {149, 115},
                                      {157, 109},   {162, 104},   {165, 100}};
constexpr track_point bank_track[] = {{116, 40.5}, {125, 45}, {140, 58}, {151, 68}, {156, 78}};

// The camps' fires: the rangers' by the flag, the French post's at the
// north bridge and the French camp's.
constexpr place fires[] = {{14, 129}, {121, 40}, {157, 74}};

// The hero's hut by the south bridge (building 5, which level 6's rules
// use), a trapper's cabin in the north-western woods and the French camp's
// storehouse.
constexpr campaign_hut huts[] = {{142, 112, 145, 114, 590, 5}, {21, 52, 23, 54, 434, 1}, {161, 69, 164, 70, 463, 2}};

// Where no tree grows: round the camps, the posts, the huts, the gun and
// the ways down to the caves, each with an edge of thinner woods.
constexpr circle clearings[] = {{19, 130, 9},  {120, 41, 5}, {157, 74, 8}, {113, 120, 5}, {143, 113, 4},
                                {166, 100, 6}, {22, 53, 4},  {126, 24, 3}, {98, 18, 3},   {8, 48, 3}};

// The brook rises in a spring north of the camp and runs south off the
// map; a footbridge crosses it on the party's rows.
constexpr int brook_top = 123, brook_bridge_y = 130;
int brook_x(int y) { return 40 + int(std::lround(1.5 * std::sin((y - 131) / 6.0))); }
bool in_spring(int x, int y) {
  const double dx = (x - 41) / 2.6, dy = (y - 122.5) / 1.8;
  return dx * dx + dy * dy <= 1;
}

// The map builder's smooth field, from 0 to 1.
double field(int x, int y, int grain, int salt) { return smooth_field(x, y, grain, salt) / 255.0; }

double distance_to_segment(double x, double y, track_point a, track_point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}
template <std::size_t N>
double distance_to_track(double x, double y, const track_point (&track)[N]) {
  double d = 1e9;
  for (std::size_t i = 0; i + 1 < N; ++i) d = std::min(d, distance_to_segment(x, y, track[i], track[i + 1]));
  return d;
}
double distance_to_tracks(int x, int y) {
  return std::min(
      {distance_to_track(x, y, west_track), distance_to_track(x, y, east_track), distance_to_track(x, y, bank_track)});
}

// The river's fords, two rows of shallows each (the first row given): with
// the two bridges no bank lies more than ten rows from a crossing, so that
// a man sent over the river from afar, who keeps to the bank he meets until
// he finds a way across, never goes far the wrong way. None in the rows
// just north of the south bridge, whose walks west keep to the bridge, nor
// where the swimmers keep to their deep water.
constexpr int ford_rows[] = {4, 22, 58, 78, 99, 135, 148};
bool ford(int x, int y) {
  const int rx = campaign_river_x(y);
  if (x < rx || x >= rx + 3) return false;
  for (int f : ford_rows)
    if (y == f || y == f + 1) return true;
  return false;
}
bool river_water(int x, int y) {
  const int rx = campaign_river_x(y);
  return x >= rx && x < rx + 3 && !ford(x, y);
}
constexpr int north_bridge_y = 40, south_bridge_y = 120;
bool bridge_planks(int x, int y) {
  const int rx = campaign_river_x(y);
  const bool bridge_row = y == north_bridge_y || y == north_bridge_y + 1 || y == south_bridge_y ||
                          y == south_bridge_y + 1;
  if (bridge_row && x >= rx - 1 && x < rx + 4) return true;
  return (y == brook_bridge_y || y == brook_bridge_y + 1) && x >= brook_x(y) - 1 && x < brook_x(y) + 4;
}
// The north bridge rises over the river: a ramp at each end (734 going down
// westward, 736 going up) and its level planks (735) between. A map that
// holds such a bridge has its short routes searched over the whole map,
// which finds the crossings of the river from any bank a player sends a man
// from, where the search of a few hundred cells would give up.
std::uint16_t bridge_tile(int x, int y) {
  if (y != north_bridge_y && y != north_bridge_y + 1) return planks;
  const int rx = campaign_river_x(y);
  return x == rx - 1 ? ramp_down_west : x == rx + 3 ? ramp_up_west : bridge_level;
}
bool brook_water(int x, int y) {
  if (in_spring(x, y)) return true;
  return y >= brook_top && x >= brook_x(y) && x < brook_x(y) + 3;
}

// How much the woods want the cell: clumps of two sizes, belts along the
// river's and the brook's banks, none in the clearings or on the tracks
// and thinner at their edges.
double woods_density(int x, int y) {
  double d = 0.62 * field(x, y, 18, 11) + 0.38 * field(x, y, 7, 12);
  const double from_river = std::abs(x - (campaign_river_x(y) + 1));
  if (from_river > 2.5) d += 0.24 * std::max(0.0, 1 - std::abs(from_river - 8) / 6);
  if (y >= brook_top - 2) {
    const double from_brook = std::abs(x - (brook_x(y) + 1));
    if (from_brook > 2) d += 0.14 * std::max(0.0, 1 - std::abs(from_brook - 5) / 3);
  }
  for (const circle& c : clearings) {
    const double r = std::hypot(x - c.x, y - c.y);
    if (r <= c.r) return 0;
    if (r < c.r + 4) d -= 0.35 * (1 - (r - c.r) / 4);
  }
  const double t = distance_to_tracks(x, y);
  if (t < 2.5) return 0;
  if (t < 6) d -= 0.3 * (1 - (t - 2.5) / 3.5);
  return d;
}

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

constexpr int ranger_class = 2, soldier_class = 0, grenadier_class = 5, brave_class = 10;

struct post {
  int slot, char_class, x, y, facing;
};

// The rangers: two at their fire west of the flag, facing it, and two
// keeping watch at the camp's edge, north and east, off the party's way
// north-east to the track.
constexpr post camp_rangers[4] = {{8, ranger_class, 13, 127, 15},
                                  {9, ranger_class, 15, 131, 7},
                                  {10, ranger_class, 16, 123, facing_north},
                                  {11, ranger_class, 28, 134, facing_east}};

// The French post at the east end of the north bridge (its planks on rows
// 40 and 41): a sentry at the bridge's end facing it, two at their fire
// behind him. Their camp in a clearing of the east bank between the
// bridges, far from the ways the two levels send the party: four round
// the fire, a sentry at the clearing's edge looking toward the river.
constexpr post north_bridge_post[3] = {{50, soldier_class, 117, 40, facing_west},
                                       {51, grenadier_class, 120, 42, 9},
                                       {52, soldier_class, 123, 39, 3}};
constexpr post east_camp[5] = {{53, soldier_class, 155, 73, 13},
                               {54, grenadier_class, 159, 73, 3},
                               {55, soldier_class, 156, 76, 9},
                               {56, brave_class, 159, 76, 6},
                               {57, soldier_class, 150, 71, facing_west}};

struct animal_place {
  int code, x, y;  // sprite code; near this cell, in the woods
};
// Deer and raccoons in the woods of both banks, bears and wolves in the
// northern and eastern woods; each stays in its wood, far from the people
// and the tracks.
constexpr animal_place woods_animals[11] = {{21, 62, 84}, {21, 92, 140}, {21, 178, 132}, {23, 46, 98},
                                            {23, 84, 52}, {23, 70, 140}, {19, 58, 18},   {19, 182, 28},
                                            {38, 36, 12}, {38, 160, 22}, {38, 186, 84}};
// Beavers and alligators in the river, away from its bridges.
constexpr animal_place river_animals[6] = {{20, 0, 12},  {20, 0, 62}, {20, 0, 87},
                                           {20, 0, 140}, {36, 0, 67}, {36, 0, 92}};

struct left_item {
  int x, y;
  std::uint16_t kind;
};
// What the campaign map's people left where they live: the rangers'
// ointment by their fire, pelts in the trapper's cabin, the traitor's
// journal in his hut, a musket by the French fire and a rope in their
// storehouse.
constexpr left_item left_items[] = {{12, 129, 26},  {22, 53, 19},  {23, 54, 17},
                                    {145, 114, 10}, {158, 76, 22}, {162, 70, 14}};

}  // namespace

int campaign_river_x(int y) { return 118 + int(6 * std::sin(y / 9.0)); }

namespace {

// What a cell of the map is.
enum class campaign_ground : std::uint8_t { grass, mud, track, woods, water, shallows, planks, hut, fire, wall };
campaign_ground campaign_ground_at(int x, int y) {
  if (x <= 0 || y <= 0 || x >= campaign_width - 1 || y >= campaign_height - 1) return campaign_ground::wall;
  for (const place& f : fires)
    if (x == f.x && y == f.y) return campaign_ground::fire;
  for (const campaign_hut& h : huts)
    if (x >= h.x0 && x <= h.x1 && y >= h.y0 && y <= h.y1) return campaign_ground::hut;
  if (bridge_planks(x, y)) return campaign_ground::planks;
  if (ford(x, y)) return campaign_ground::shallows;
  if (river_water(x, y) || brook_water(x, y)) return campaign_ground::water;
  if (distance_to_tracks(x, y) <= 1.1 + 0.3 * field(x, y, 3, 13)) return campaign_ground::track;
  // The banks: mud in places beside the water.
  const bool by_water = river_water(x - 1, y) || river_water(x + 1, y) || brook_water(x - 1, y) ||
                        brook_water(x + 1, y) || brook_water(x, y - 1) || brook_water(x, y + 1);
  if (by_water && field(x, y, 3, 14) > 0.45) return campaign_ground::mud;
  const double p = std::clamp((woods_density(x, y) - 0.52) / 0.14, 0.0, 1.0) * 0.88;
  if (double(cell_hash(x, y, 15) % 1000) < p * 1000) return campaign_ground::woods;
  // Trodden ground round the fires.
  for (const place& f : fires)
    if (std::hypot(x - f.x, y - f.y) < 2.3 && cell_hash(x, y, 16) % 3 != 0) return campaign_ground::mud;
  return campaign_ground::grass;
}

}  // namespace

void give_torch(int slot) {
  unit_record& u = unit_table[std::size_t(slot)];
  u.inventory[inventory_slots - 1] = 35;  // level start equips what the bag holds
  u.equip_bits |= 0x200;
}

void paint_campaign() {
  const int w = campaign_width, h = campaign_height;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned r = cell_hash(x, y, 1);
      std::uint16_t t = std::uint16_t(r % 60);  // grass of many codes
      switch (campaign_ground_at(x, y)) {
        case campaign_ground::grass: break;
        case campaign_ground::mud: t = std::uint16_t(86 + r % 54); break;
        case campaign_ground::track: t = bare_earth; break;
        case campaign_ground::woods: t = std::uint16_t(266 + cell_hash(x, y, 17) % 120); break;
        case campaign_ground::water: t = open_water_tile(x, y); break;
        // Bridges of the planks a route is planned over (the planner keeps
        // off those of 669 to 722 unless a walk starts or ends on one).
        case campaign_ground::planks: t = bridge_tile(x, y); break;
        case campaign_ground::shallows: t = std::uint16_t(first_shallows + (x + y) % shallows_kinds); break;
        case campaign_ground::wall: t = campaign_wall; break;
        case campaign_ground::fire:
        case campaign_ground::hut: break;  // below
      }
      tile_plane[y * w + x] = t;
      height_plane[y * w + x] = 0;
    }
  for (const campaign_hut& b : huts)
    for (int y = b.y0; y <= b.y1; ++y)
      for (int x = b.x0; x <= b.x1; ++x) {
        tile_plane[y * w + x] = b.roof;
        region_plane[y * w + x] = b.building;
      }
  for (const place& f : fires) camp_fire(f.x, f.y);
  for (const left_item& i : left_items) item_plane[i.y * w + i.x] = i.kind;
}

void populate_campaign(int variant) {
  party_count = 8;
  first_npc_slot = 8;
  // Slots up to 99 are people's, the hero's of level 6 the last.
  people_count = 100;
  const int british[8] = {0, 2, 3, 4, 5, 6, 9, 10};
  place_party(campaign_width, campaign_marker_x, campaign_marker_y, british, 8);
  level_counter_2 = std::uint8_t(party_count);
  for (const post& p : camp_rangers) ally(p.slot, p.x, p.y, p.char_class, {p.facing, true});
  // The French keep their places, looking out for the party: an enemy
  // without a task goes his own way.
  for (const post& p : north_bridge_post) enemy(p.slot, p.x, p.y, p.char_class, p.facing);
  for (const post& p : east_camp) enemy(p.slot, p.x, p.y, p.char_class, p.facing);
  int slot = 100;
  // The woods animals stay in their woods: a wanderer would cross the map
  // and meet the posts, and the hunters among them would fall on them.
  for (const animal_place& a : woods_animals) {
    int x = 0, y = 0;
    woods_cell_near(a.x, a.y, &x, &y);
    create_staying_animal(slot++, a.code, x, y);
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
