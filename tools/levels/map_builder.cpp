/*
 * Lays out a level in the game's global planes and tables: ground, woods, buildings, triggers,
 * cannon and units. build_map comes first, because it allocates the planes and sets the width and
 * height by which the later calls turn coordinates into cells and clip to the map. The painters
 * then write straight into the planes, so where two overlap the later one wins. Only the woods
 * give way, to cells put beforehand on a kept list.
 */
#include "tools/levels/map_builder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "missions/map_triggers.h"
#include "missions/tutorial_state.h"
#include "movement/boats.h"
#include "movement/unit_side_record.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace gen {

// The cell count is taken in 64 bits so that a large width times height cannot overflow before it
// is compared and capped.
void build_map(int width, int height, std::uint16_t ground) {
  const std::int64_t cells = std::int64_t(width) * height;
  alloc_map_planes(cells > small_plane_cells ? 1 : 0);
  clear_map_contents();
  // Read after the allocation, so that the fill covers the whole capacity of the planes just
  // chosen, not only the map's cells.
  const std::size_t n = std::size_t(plane_cell_capacity);
  std::memset(visibility_plane, 70, n);
  map_width = width;
  map_height = height;
  map_cell_count = std::int32_t(std::min<std::int64_t>(cells, n));
  std::fill_n(tile_plane, map_cell_count, ground);
  for (unit_side_record& r : unit_side_records) r = unit_side_record{};

  // All four rectangles start at -1; set_start_marker later fills the first.
  for (std::size_t i = 0; i < 4; ++i) exit_zone.x0[i] = exit_zone.y0[i] = exit_zone.x1[i] = exit_zone.y1[i] = -1;
  occupied_regions.fill(0);
  level_start_cells.fill(empty_start_cell);
  level_counter_1 = level_counter_2 = level_counter_3 = level_counter_4 = 0;
  level_counter_5 = level_counter_6 = level_counter_7 = 0;
  level_goal_counter = 0;
  level_event_code = 0;
  mission_countdown = -1;
  demolition_countdown = 201;
}

// Row by row, without a bounds check: on a map 80 wide, (36, 64) is 64 * 80 + 36 = 5156. Callers
// test on_map first, since x = -1 would land on the row above.
std::int32_t cell_of(int x, int y) { return y * map_width + x; }

namespace {
bool on_map(int x, int y) { return x >= 0 && y >= 0 && x < map_width && y < map_height; }
}  // namespace

void set_tile(int x, int y, std::uint16_t code) {
  if (on_map(x, y)) tile_plane[cell_of(x, y)] = code;
}

void fill_tiles(int x0, int y0, int x1, int y1, std::uint16_t code) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) set_tile(x, y, code);
}

// Blends the hashed values (0 to 255) of the four surrounding grid corners, each weighted by
// nearness. With grain 3, x = 4 lies in grid column 1 at offset 1, so the left corners weigh 2 and
// the right ones 1. The weights add up to grain * grain, which keeps the result within 0 to 255.
// Coordinates must not be negative, as division and remainder round toward zero.
int smooth_field(int x, int y, int grain, int salt) {
  const int gx = x / grain, gy = y / grain, fx = x % grain, fy = y % grain;
  const auto corner = [&](int cx, int cy) { return int(cell_hash(cx, cy, salt) % 256); };
  const int top = corner(gx, gy) * (grain - fx) + corner(gx + 1, gy) * fx;
  const int bottom = corner(gx, gy + 1) * (grain - fx) + corner(gx + 1, gy + 1) * fx;
  return (top * (grain - fy) + bottom * fy) / (grain * grain);
}

namespace {
struct kept_cell {
  int x, y;
  bool operator==(const kept_cell&) const = default;
};
// Kept apart from the planes, and only woods consults it: set_tile and fill_tiles still paint over
// these cells. Entries last until forget_kept_cells.
std::vector<kept_cell> kept_cells;
}  // namespace

void keep_clear(int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!kept_clear(x, y)) kept_cells.push_back({x, y});
}

bool kept_clear(int x, int y) {
  return std::find(kept_cells.begin(), kept_cells.end(), kept_cell{x, y}) != kept_cells.end();
}

void forget_kept_cells() { kept_cells.clear(); }

void woods(int x0, int y0, int x1, int y1, int percent, int salt) {
  // Clipping comes before the mean, so cells off the map do not count in it, and an empty
  // rectangle never reaches the division.
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, map_width - 1), y1 = std::min(y1, map_height - 1);
  if (x0 > x1 || y0 > y1) return;
  // Clumps a few cells across, knotted by a finer grain; where the field
  // runs low lies a clearing. The field is taken about its own mean over
  // the rectangle, so that a small wood is as thick as a large one.
  const auto field = [salt](int x, int y) {
    return (2 * smooth_field(x, y, 7, salt) + smooth_field(x, y, 3, salt + 1)) / 3;
  };
  std::int64_t sum = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) sum += field(x, y);
  const int mean = int(sum / ((x1 - x0 + 1) * std::int64_t(y1 - y0 + 1)));
  constexpr int first_tree = 266, tree_kinds = 120;  // the summer trees' sheet
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // At the mean the chance is percent itself, 24 above it double, 24 below it nothing. With
      // percent 40, a cell 12 above the mean gets 40 * 36 / 24 = 60.
      int chance = percent * (field(x, y) - mean + 24) / 24;
      // Thinner toward the rectangle's edge.
      const int from_edge = std::min({x - x0, x1 - x, y - y0, y1 - y});
      // The outermost ring keeps a quarter of its chance, the next half, the third three quarters:
      // 60 becomes 15, 30 and 45.
      if (from_edge < 3) chance = chance * (from_edge + 1) / 4;
      // The cap of 95 leaves gaps even in the densest clump. Each use of the hash has its own
      // salt, so the kind of tree does not follow from whether one stands there.
      if (int(cell_hash(x, y, salt + 2) % 100) < std::min(chance, 95) && !kept_clear(x, y))
        set_tile(x, y, std::uint16_t(first_tree + cell_hash(x, y, salt + 3) % tree_kinds));
    }
}

// Keeps the fire's cell and its four neighbours free of trees, so it must be called before the
// woods around it are grown.
void camp_fire(int x, int y) {
  set_tile(x, y, 763);
  keep_clear(x - 1, y, x + 1, y);
  keep_clear(x, y - 1, x, y + 1);
}

namespace {
// Floor tiles of a building (walkable) within the explosion's runs: terrain
// 461 to 509 for a hut, 511 to 540 for the hut that keeps burning.
constexpr std::uint16_t hut_run_floor[] = {463, 464, 468, 469, 470, 471, 475, 476, 477, 478, 481, 482, 483,
                                           484, 487, 488, 489, 490, 493, 494, 495, 496, 499, 500, 501, 502};
constexpr std::uint16_t burning_run_floor[] = {512, 517, 518, 519, 522, 523, 524, 527, 528, 529, 532, 533, 534};
// Blocking tiles of the fort's runs, one list a side.
constexpr std::uint16_t palisade_north[] = {669, 670, 671, 672, 673};
constexpr std::uint16_t palisade_south[] = {694, 695, 696, 697, 698, 699};
constexpr std::uint16_t palisade_east[] = {711, 713, 714, 716, 719};
constexpr std::uint16_t palisade_west[] = {1529, 1532, 1533};

template <std::size_t N>
std::uint16_t pick(const std::uint16_t (&run)[N], int k) {
  return run[std::size_t(k) % N];
}
}  // namespace

void charge_hut(int x0, int y0, int x1, int y1, std::uint8_t region, bool burning) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Counts cells row by row, so in a hut 5 wide the second row starts at 5; pick wraps round
      // when the run is used up.
      const int k = (y - y0) * (x1 - x0 + 1) + x - x0;
      set_tile(x, y, burning ? pick(burning_run_floor, k) : pick(hut_run_floor, k));
    }
  fill_region(x0, y0, x1, y1, region);
}

// The north and south rows include the corners; the sides fill only the rows between them, so
// their runs start at the second tile (1532 on the west).
void blasted_palisade(int x0, int y0, int x1, int y1) {
  for (int x = x0; x <= x1; ++x) {
    set_tile(x, y0, pick(palisade_north, x - x0));
    set_tile(x, y1, pick(palisade_south, x - x0));
  }
  for (int y = y0 + 1; y < y1; ++y) {
    set_tile(x0, y, pick(palisade_west, y - y0));
    set_tile(x1, y, pick(palisade_east, y - y0));
  }
}

void set_height(int x, int y, std::int8_t h) {
  if (on_map(x, y)) height_plane[cell_of(x, y)] = h;
}

void fill_region(int x0, int y0, int x1, int y1, std::uint8_t region) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (on_map(x, y)) region_plane[cell_of(x, y)] = region;
}

void set_item(int x, int y, std::uint16_t item) {
  if (on_map(x, y)) item_plane[cell_of(x, y)] = item;
}

// Takes the first record whose type is 0, so a trigger added with type 0 would leave its slot free
// for the next call. Returns the record's index, or -1 off the map or when all slots are taken.
int add_trigger(int x, int y, std::uint8_t type) {
  if (!on_map(x, y)) return -1;
  for (int i = 0; i < trigger_slots; ++i) {
    map_trigger& t = map_triggers[std::size_t(i)];
    if (t.type != 0) continue;
    t = map_trigger{type, 0, no_occupant, 0, cell_of(x, y)};
    // The plane holds the index plus one, leaving 0 for a cell without a trigger.
    trigger_plane[cell_of(x, y)] = std::uint8_t(i + 1);
    return i;
  }
  return -1;
}

// Lets several cells share one record. The -1 of a failed add_trigger is ignored, so its result
// can be passed on unchecked.
void add_trigger_cell(int x, int y, int index) {
  if (on_map(x, y) && index >= 0 && index < trigger_slots) trigger_plane[cell_of(x, y)] = std::uint8_t(index + 1);
}

void add_cannon(int x, int y, int orientation) {
  if (orientation < 1 || orientation > 4) return;
  // Anchor first, then toward the muzzle.
  static constexpr std::uint16_t tiles[5][4] = {{},
                                                {838, 837, 836, 835},
                                                {839, 840, 841, 842},
                                                {843, 844, 845, 846},
                                                {850, 849, 848, 847}};
  // Orientations 1 to 4 run west, north, east and south from the anchor; row 0 is only filler.
  // Orientation 1 at (10, 10) puts 838 there and 835 at (7, 10).
  static constexpr int steps[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  for (int i = 0; i < 4; ++i)
    set_tile(x + i * steps[orientation][0], y + i * steps[orientation][1], tiles[orientation][i]);
}

void set_start_marker(int x, int y) {
  set_tile(x, y, start_marker_tile);
  // The first exit zone reaches five cells each way, cut at the map's edges: a marker at x = 3
  // gives columns 0 to 8. A second call moves the zone but leaves the earlier marker tile.
  exit_zone.x0[0] = std::int16_t(std::max(0, x - 5));
  exit_zone.y0[0] = std::int16_t(std::max(0, y - 5));
  exit_zone.x1[0] = std::int16_t(std::min(map_width - 1, x + 5));
  exit_zone.y1[0] = std::int16_t(std::min(map_height - 1, y + 5));
}

// Overwrites whatever the slot held and returns the record for the caller to adjust. Neither the
// slot nor the position is checked here.
unit_record& add_unit(int slot, int side, int x, int y, std::uint8_t sprite_code) {
  unit_record& u = unit_table[std::size_t(slot)];
  u = unit_record{};
  place_unit(slot, x, y, 0);
  u.side = std::uint8_t(side);
  u.sprite_code = sprite_code;
  u.draw_state = 1;
  u.health = u.max_health = 100;
  u.boat = 255;
  u.target_unit = no_unit;
  u.leader_slot = no_unit;
  set_unit_cells(u);
  // Copied after set_unit_cells, so that the unit starts with no move pending between two cells.
  u.prev_cell = u.cell;
  // Counts are one past the highest slot, not the number of units: slot 50 alone gives 51. Slots
  // from 100 up do not raise people_count.
  if (slot >= unit_count) unit_count = slot + 1;
  if (slot < 100 && slot >= people_count) people_count = slot + 1;
  return u;
}

}  // namespace gen
