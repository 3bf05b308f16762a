// Woods as the map builder grows them, and as the generated levels show
// them: clumps of trees with clearings between them, thinning out toward a
// ragged edge, never a lattice of lone trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "temp_folder.h"
#include "tools/levels/map_builder.h"
#include "world/level_file.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

bool is_tree(std::uint16_t tile) { return tile >= 266 && tile <= 426; }
// The trees proper, without the other cover tiles of their sheet.
bool is_woods_tree(std::uint16_t tile) { return tile >= 266 && tile <= 385; }
constexpr std::uint16_t start_marker = 851, camp_fire = 763, track = 84;
constexpr std::uint8_t gate_trigger = 22;

// The trees of a map, by column and row.
struct tree_map {
  int width = 0, height = 0;
  std::vector<std::uint16_t> tiles;
  bool tree(int x, int y) const { return is_tree(tiles[std::size_t(y * width + x)]); }
  int trees_in(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += tree(x, y) ? 1 : 0;
    return n;
  }
  // The trees of each 6 x 6 block of the rectangle that lies three cells
  // or more inside its edge, fewest first.
  std::vector<int> inner_blocks(int x0, int y0, int x1, int y1) const {
    std::vector<int> out;
    for (int y = y0 + 3; y + 5 <= y1 - 3; y += 6)
      for (int x = x0 + 3; x + 5 <= x1 - 3; x += 6) out.push_back(trees_in(x, y, x + 5, y + 5));
    std::sort(out.begin(), out.end());
    return out;
  }
  // Trees with another on the cell east of them.
  int east_pairs() const {
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x + 1 < width; ++x) n += tree(x, y) && tree(x + 1, y) ? 1 : 0;
    return n;
  }
};

tree_map built_map() {
  tree_map m{map_width, map_height, {}};
  m.tiles.assign(tile_plane, tile_plane + map_width * map_height);
  return m;
}

// The planes' cells of a level file: a campaign level's or a home fort's.
std::int32_t file_cells(const std::vector<std::uint8_t>& lev) {
  return std::int64_t(lev.size()) >= level_file_size(base_level_cells) ? base_level_cells : level_cells;
}

std::int32_t le32_at(const std::vector<std::uint8_t>& lev, std::size_t at) {
  return std::int32_t(lev[at] | lev[at + 1] << 8 | lev[at + 2] << 16 | std::uint32_t(lev[at + 3]) << 24);
}

// A level file of the generated folder (the planes head the file).
tree_map level_map(const std::vector<std::uint8_t>& lev) {
  const std::int32_t cells = file_cells(lev);
  const std::size_t values = std::size_t(level_values_at(cells));
  tree_map m{le32_at(lev, values + level_value::V_WIDTH), le32_at(lev, values + level_value::V_HEIGHT), {}};
  if (m.width <= 0 || m.height <= 0 || std::int64_t(m.width) * m.height > cells) return tree_map{};
  for (int c = 0; c < m.width * m.height; ++c)
    m.tiles.push_back(std::uint16_t(lev[2 * std::size_t(c)] | lev[2 * std::size_t(c) + 1] << 8));
  return m;
}

TEST(Woods, GrowInClumpsWithClearingsAndAThinningEdge) {
  alloc_map_planes(0);
  gen::build_map(120, 40);
  constexpr int x0 = 10, y0 = 5, x1 = 109, y1 = 34;
  gen::woods(x0, y0, x1, y1, 30, 5);
  const tree_map m = built_map();
  EXPECT_EQ(m.trees_in(0, 0, 119, 39), m.trees_in(x0, y0, x1, y1)) << "trees outside the rectangle";
  const int cells = (x1 - x0 + 1) * (y1 - y0 + 1);
  const int percent = 100 * m.trees_in(x0, y0, x1, y1) / cells;
  EXPECT_GE(percent, 20);
  EXPECT_LE(percent, 40);
  // Thickets and clearings side by side: evenly scattered trees at this
  // thickness would put 8 to 14 in nearly every block.
  const std::vector<int> blocks = m.inner_blocks(x0, y0, x1, y1);
  ASSERT_GE(blocks.size(), 20u);
  EXPECT_LE(blocks.front(), 2) << "no clearing";
  EXPECT_GE(blocks.back(), 22) << "no thicket";
  // The edge ring is thinner than the wood inside it.
  const int edge = m.trees_in(x0, y0, x1, y0) + m.trees_in(x0, y1, x1, y1) + m.trees_in(x0, y0 + 1, x0, y1 - 1) +
                   m.trees_in(x1, y0 + 1, x1, y1 - 1);
  const int edge_cells = 2 * (x1 - x0 + 1) + 2 * (y1 - y0 - 1);
  EXPECT_LT(edge * 100 / edge_cells, percent / 2);
  // Another salt grows another wood, not the same one again.
  gen::build_map(120, 40);
  gen::woods(x0, y0, x1, y1, 30, 6);
  const tree_map other = built_map();
  int differ = 0;
  for (std::size_t c = 0; c < m.tiles.size(); ++c) differ += is_tree(m.tiles[c]) != is_tree(other.tiles[c]) ? 1 : 0;
  EXPECT_GT(differ, cells / 5);
}

// The generated French levels: their woods have trees side by side, and the
// long woods of the 200-column maps of 21 and 25 have their clearings and
// thickets.
TEST(Woods, TheFrenchLevelsWoodsAreClumpsNotALattice) {
  TempFolder game;
  const std::string cmd = std::string(KSN_TEST_BIN_DIR) + "/tools/ksn-gen " + game.path() + " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (int level = 20; level <= 36; ++level) {
    SCOPED_TRACE(level);
    const tree_map m = level_map(game.read("leveldat/level" + std::to_string(level) + ".lev"));
    ASSERT_GT(m.width, 0);
    const int trees = m.trees_in(0, 0, m.width - 1, m.height - 1);
    if (trees > 0) {
      EXPECT_GT(m.east_pairs(), 0) << "a lattice of lone trees";
    }
  }
  for (const int level : {21, 25}) {
    SCOPED_TRACE(level);
    const tree_map m = level_map(game.read("leveldat/level" + std::to_string(level) + ".lev"));
    ASSERT_EQ(m.width, 200);
    const std::vector<int> blocks = m.inner_blocks(40, 1, 198, m.height - 2);
    ASSERT_FALSE(blocks.empty());
    EXPECT_LE(blocks.front(), 2) << "no clearing";
    EXPECT_GE(blocks.back(), 22) << "no thicket";
  }
}

// What the woods keep clear, painted before them or after: the party's
// start marker and its start cells, a track, a camp fire and the four cells
// beside it. The woods cover the whole map as thick as they grow.
TEST(Woods, KeepTheirKeptCellsClear) {
  alloc_map_planes(0);
  gen::build_map(30, 20);
  gen::fill_tiles(3, 8, 26, 8, track);
  gen::keep_clear(3, 8, 26, 8);
  gen::camp_fire(20, 4);
  const int party[4] = {0, 2, 3, 4};
  gen::place_party(map_width, 10, 14, party, 4);
  gen::woods(0, 0, 29, 19, 100, 3);
  const tree_map m = built_map();
  EXPECT_GT(m.trees_in(0, 0, 29, 19), 200) << "the woods grew too thin to show anything";
  EXPECT_EQ(m.trees_in(3, 8, 26, 8), 0) << "a tree on the track";
  for (int x = 3; x <= 26; ++x) EXPECT_EQ(m.tiles[std::size_t(8 * 30 + x)], track) << "column " << x;
  EXPECT_EQ(m.trees_in(19, 4, 21, 4) + m.trees_in(20, 3, 20, 5), 0) << "a tree beside the fire";
  EXPECT_EQ(m.tiles[std::size_t(4 * 30 + 20)], camp_fire);
  EXPECT_EQ(m.tiles[std::size_t(14 * 30 + 10)], start_marker);
  EXPECT_EQ(m.trees_in(8, 15, 15, 15), 0) << "a tree on a start cell";
  // A new map forgets the last one's kept cells.
  gen::build_map(30, 20);
  gen::woods(0, 0, 29, 19, 100, 3);
  const tree_map again = built_map();
  EXPECT_GT(again.trees_in(19, 4, 21, 4) + again.trees_in(20, 3, 20, 5) + again.trees_in(8, 15, 15, 15), 0);
}

// On every generated level of both campaigns and the home forts, no tree
// stands on a start cell, a gate's cell (where a man opens it) or beside a
// camp fire.
TEST(Woods, NoTreeOnTheGeneratedLevelsKeptCells) {
  TempFolder game;
  const std::string cmd = std::string(KSN_TEST_BIN_DIR) + "/tools/ksn-gen " + game.path() + " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<std::string> files{"basebr1", "basefr1"};
  for (int level = 0; level <= 36; ++level) files.push_back("level" + std::to_string(level));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::vector<std::uint8_t> lev = game.read("leveldat/" + file + ".lev");
    const tree_map m = level_map(lev);
    ASSERT_GT(m.width, 0);
    const auto tree_at = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < m.width && y < m.height && is_woods_tree(m.tiles[std::size_t(y * m.width + x)]);
    };
    const std::int32_t cells = file_cells(lev);
    const std::size_t values = std::size_t(level_values_at(cells));
    for (int i = 0; i < 8; ++i) {
      const std::int32_t c = le32_at(lev, values + level_value::V_START_CELLS + 4 * std::size_t(i));
      if (c < 0 || c >= m.width * m.height) continue;
      EXPECT_FALSE(tree_at(c % m.width, c / m.width))
          << "start cell " << i << " (" << c % m.width << "," << c / m.width << ")";
    }
    // Trigger records follow the trigger plane; the plane holds index + 1.
    const std::size_t plane = values + std::size_t(level_value::V_TRIGGER_PLANE);
    for (int y = 0; y < m.height; ++y)
      for (int x = 0; x < m.width; ++x) {
        const std::size_t c = std::size_t(y * m.width + x);
        if (m.tiles[c] == camp_fire)
          for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            EXPECT_FALSE(tree_at(x + dx, y + dy)) << "beside the fire at (" << x << "," << y << ")";
        const int entry = lev[plane + c];
        if (entry == 0) continue;
        const std::size_t record = plane + std::size_t(cells) + 8 * std::size_t(entry - 1);
        if (lev[record] == gate_trigger) EXPECT_FALSE(tree_at(x, y)) << "gate cell (" << x << "," << y << ")";
      }
  }
}

}  // namespace
