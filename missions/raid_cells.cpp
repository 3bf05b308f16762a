/*
 * Chooses the fort map's cells for raiders and animals from fixed coordinate tables, one set per
 * side, and turns them into cell indexes through fort_cell, which gives -1 off the map. Most
 * choices also store a direction in raid_lineup_axis, which lineup_cell reads to spread a group
 * out from its entry. A group's cells must therefore be worked out before another choice changes
 * the axis. Exits and dens are found by comparing the entry cell with the tables.
 */
#include "missions/raid_cells.h"

#include <algorithm>
#include <array>

#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"

// 12 spreads a group along x, any other value along y. Entries on the top and bottom edges carry
// 12 and those on the left and right edges 0, so a group lines up along its edge.
std::uint8_t raid_lineup_axis = 0;

namespace {

struct xy {
  std::int16_t x, y;
};
struct xya {
  std::int16_t x, y;
  std::uint8_t axis;
};

bool british() { return local_side() == 0; }

// Sets the axis together with the cell, even when the cell turns out to be -1.
std::int32_t take(const xya& c) {
  raid_lineup_axis = c.axis;
  return fort_cell(c.x, c.y);
}

constexpr std::array<xya, 6> edge_british{
    {{0, 114, 0}, {26, 0, 12}, {132, 0, 12}, {133, 199, 12}, {87, 199, 12}, {199, 91, 0}}};
constexpr std::array<xya, 6> edge_french{
    {{47, 0, 12}, {199, 127, 0}, {142, 0, 12}, {0, 15, 0}, {27, 199, 12}, {0, 175, 0}}};
constexpr std::array<xy, 4> lane_british{{{180, 0}, {181, 199}, {31, 199}, {23, 0}}};
constexpr std::array<xy, 4> lane_french{{{51, 0}, {38, 199}, {174, 0}, {175, 199}}};
constexpr std::array<xya, 4> animal_british{{{52, 199, 12}, {0, 113, 0}, {22, 0, 12}, {199, 101, 0}}};
constexpr std::array<xya, 4> animal_french{{{0, 15, 0}, {199, 3, 0}, {199, 130, 0}, {0, 112, 0}}};
// Holds the lanes of both sides, so opposite_lane_end needs no side test. Each end in lane_british
// and lane_french must appear here, or it would be its own opposite.
constexpr std::array<std::pair<xy, xy>, 4> lane_pairs{
    {{{23, 0}, {31, 199}}, {{51, 0}, {38, 199}}, {{180, 0}, {181, 199}}, {{174, 0}, {175, 199}}}};
struct den {
  xy entry;
  xya den;
};
// Covers the animal entries of both sides; an entry added to those tables without a den here would
// be returned as its own den.
constexpr std::array<den, 8> dens{{{{199, 3}, {189, 3, 0}},
                                   {{22, 0}, {32, 6, 12}},
                                   {{199, 101}, {173, 92, 0}},
                                   {{0, 15}, {3, 24, 12}},
                                   {{0, 113}, {7, 115, 0}},
                                   {{0, 112}, {39, 112, 0}},
                                   {{199, 130}, {185, 90, 12}},
                                   {{52, 199}, {34, 157, 12}}}};
constexpr std::array<xy, 11> rats_british{{{65, 120},
                                           {99, 120},
                                           {99, 130},
                                           {65, 138},
                                           {99, 134},
                                           {92, 133},
                                           {80, 126},
                                           {67, 126},
                                           {65, 133},
                                           {81, 120},
                                           {91, 138}}};
constexpr std::array<xy, 11> rats_french{{{70, 91},
                                          {83, 91},
                                          {86, 91},
                                          {87, 118},
                                          {87, 115},
                                          {84, 115},
                                          {70, 115},
                                          {79, 105},
                                          {75, 100},
                                          {88, 109},
                                          {88, 94}}};

// Numbers the spots in runs: 0 to 8 go right along row 124, 9 to 18 down column 72, 19 to 26 back
// along row 134. Spots can repeat: 25 and 27 both give (65, 134). k must not exceed 49, the end of
// the last table.
xy british_target(int k) {
  if (k <= 8) return {std::int16_t(64 + k), 124};
  if (k <= 18) return {72, std::int16_t(125 + k - 9)};
  if (k <= 26) return {std::int16_t(71 - (k - 19)), 134};
  if (k == 27) return {65, 134};
  if (k <= 32) return {std::int16_t(75 + k - 28), 137};
  if (k <= 35) return {95, std::int16_t(136 + k - 33)};
  if (k <= 40) return {std::int16_t(78 + k - 36), 124};
  constexpr std::array<xy, 9> rest{
      {{65, 122}, {65, 123}, {69, 140}, {63, 118}, {101, 119}, {111, 140}, {111, 128}, {101, 128}, {83, 140}}};
  return rest[std::size_t(k - 41)];
}

// Same scheme for the French fort; here 26 and 27 share (84, 113).
xy french_target(int k) {
  if (k <= 2) return {std::int16_t(78 + k), 105};
  if (k <= 12) return {std::int16_t(74 + k - 3), 103};
  if (k == 13) return {85, 103};
  if (k <= 24) return {86, std::int16_t(103 + k - 14)};
  if (k == 25) return {85, 113};
  if (k <= 27) return {84, 113};
  if (k <= 36) return {std::int16_t(82 - (k - 28)), 113};
  if (k <= 45) return {74, std::int16_t(112 - (k - 37))};
  return {std::int16_t(78 + k - 46), 104};
}

// The sign test keeps a missing cell, -1, from matching a table entry that lies off the map and is
// -1 too.
bool same(std::int32_t cell, xy c) { return cell >= 0 && cell == fort_cell(c.x, c.y); }

}  // namespace

// x and y are tested separately because an x past the right edge would otherwise land on the next
// row. On a map 200 wide, (199, 91) is 91 * 200 + 199 = 18399.
std::int32_t fort_cell(int x, int y) {
  if (x < 0 || y < 0 || x >= map_width || y >= map_height) return -1;
  const std::int64_t c = std::int64_t(y) * map_width + x;
  return cell_in_map(std::int32_t(c)) ? std::int32_t(c) : -1;
}

// Gives the k-th place from the entry: with axis 12, entry (84, 0) and k 3 lead to (87, 0). Past
// the map's edge the result is -1.
std::int32_t lineup_cell(std::int32_t entry, int k) {
  if (entry < 0 || map_width <= 0) return -1;
  const int x = entry % map_width, y = entry / map_width;
  return raid_lineup_axis == 12 ? fort_cell(x + k, y) : fort_cell(x, y + k);
}

std::int32_t raid_entry_cell() { return take(british() ? xya{84, 0, 12} : xya{199, 171, 0}); }

std::int32_t random_raid_edge_cell(int, std::int32_t excluded) {
  const auto& table = british() ? edge_british : edge_french;
  // Six different cells: at most one equals the excluded cell, so a
  // bounded number of draws always finds another.
  for (int tries = 0; tries < 64; ++tries) {
    // Each draw sets the axis anew, so it matches the cell that is finally returned.
    const std::int32_t c = take(table[std::size_t(random_below(6))]);
    if (c != excluded) return c;
  }
  for (const xya& e : table) {
    const std::int32_t c = take(e);
    if (c != excluded) return c;
  }
  // Reached only if no entry differs from the excluded cell.
  return -1;
}

// Pairs with raid_entry_cell. Any other entry comes back unchanged and leaves the axis alone.
std::int32_t raid_crossing_exit(std::int32_t entry) {
  if (british() && same(entry, {84, 0})) return take({95, 199, 12});
  if (!british() && same(entry, {199, 171})) return take({0, 178, 0});
  return entry;
}

std::int32_t random_lane_end() {
  const xy c = (british() ? lane_british : lane_french)[std::size_t(random_below(4))];
  // Lane ends all lie on the top or bottom edge, hence the fixed axis.
  raid_lineup_axis = 12;
  return fort_cell(c.x, c.y);
}

std::int32_t opposite_lane_end(std::int32_t cell) {
  raid_lineup_axis = 12;
  for (const auto& [a, b] : lane_pairs) {
    if (same(cell, a)) return fort_cell(b.x, b.y);
    if (same(cell, b)) return fort_cell(a.x, a.y);
  }
  return cell;
}

std::int32_t random_animal_entry() {
  return take((british() ? animal_british : animal_french)[std::size_t(random_below(4))]);
}

// A match also replaces the entry's axis with the den's own.
std::int32_t animal_den_cell(std::int32_t entry) {
  for (const den& d : dens)
    if (same(entry, d.entry)) return take(d.den);
  return entry;
}

std::int32_t raid_target_cell(int k) {
  // Keeps k within the 50 numbered spots; a larger one would run past the British table.
  k = std::clamp(k, 0, 49);
  const xy c = british() ? british_target(k) : french_target(k);
  return fort_cell(c.x, c.y);
}

std::int32_t wild_animal_spawn_cell() {
  const xy c = (british() ? rats_british : rats_french)[std::size_t(random_below(11))];
  return fort_cell(c.x, c.y);
}

std::int32_t office_door_cell() { return british() ? fort_cell(68, 129) : fort_cell(80, 109); }
