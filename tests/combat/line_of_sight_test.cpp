// The line of sight: the cells walked, walls, heights, fences, cover and
// sunken ground, and lines with an end off the map.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

#include "combat/line_of_sight.h"
#include "movement/unit_cells.h"
#include "platform/gdi.h"
#include "platform/line_walk.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world_fixture.h"
#include "tools/testfiles/combat_maps.h"

namespace {

// The whole state a walk leaves, to compare two walks.
struct walk {
  std::int8_t max_height;
  std::int32_t highest, obstacle, stop;
  std::uint8_t block, cover;
  std::uint16_t counted;
  bool operator==(const walk&) const = default;
};
walk walk_now() {
  return walk{sight_max_height, sight_highest_cell, sight_obstacle_cell, sight_stop_cell,
              sight_block,      sight_cover,        sight_cells_counted};
}

class CombatSight : public WorldStep {
 protected:
  void SetUp() override {
    WorldStep::SetUp();
    gen::build_sight_map();
  }
  static std::int32_t at(int x, int y) { return gen::cell_of(x, y); }
  // The viewer in slot 2 on (vx, vy), the target in slot 60 on (tx, ty).
  static bool sees(int vx, int vy, int tx, int ty) {
    gen::add_unit(2, 0, vx, vy);
    gen::add_unit(60, 1, tx, ty);
    return line_of_sight(2, 60);
  }
};

// The cells a walk visits are those of the line drawing routine: one per
// step of the longer axis, the start visited, the end not.
TEST_F(CombatSight, WalksTheCellsOfTheLine) {
  gen::build_map(8, 4);
  const bool expected[3][6] = {{true, true, false, false, false, false},
                               {false, false, true, true, false, false},
                               {false, false, false, false, true, false}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 6; ++x) {
      gen::set_height(x, y, 1);
      EXPECT_TRUE(walk_sight_line(at(0, 0), at(5, 2), -1));
      EXPECT_EQ(sight_max_height == 1, expected[y][x]) << x << "," << y;
      EXPECT_EQ(sight_cells_counted, 5);
      EXPECT_EQ(sight_stop_cell, at(4, 2));
      gen::set_height(x, y, 0);
    }
  }
}

// The stop cell is never looked at: a walk from a cell that is its own
// stop cell looks over the wall beside it; without it the first wall is
// looked over and the second blocks.
TEST_F(CombatSight, StopCellIsSkipped) {
  gen::build_map(8, 3);
  gen::set_tile(1, 1, gen::wall_tile);
  gen::set_tile(2, 1, gen::wall_tile);
  walk_sight_line(at(1, 1), at(6, 1), at(1, 1));
  EXPECT_EQ(sight_block, 0);
  EXPECT_EQ(sight_stop_cell, at(5, 1));
  walk_sight_line(at(1, 1), at(6, 1), -1);
  EXPECT_EQ(sight_block, 1);
  EXPECT_EQ(sight_stop_cell, at(2, 1));
}

TEST_F(CombatSight, WallsHeightsFencesAndCover) {
  struct sight_case {
    const char* name;
    int vx, vy, tx, ty;
    bool visible;
    int stop_x, stop_y;  // where the sight stopped
    int cover;
  };
  const sight_case cases[] = {
      {"open ground", 1, 1, 20, 1, true, 19, 1, 0},
      {"a wall beside the viewer is looked over", 2, 3, 8, 3, true, 7, 3, 0},
      {"a second wall blocks", 2, 5, 8, 5, false, 5, 5, 0},
      {"both ends sunk either side of flat ground", 2, 7, 6, 7, false, 2, 7, 0},
      {"a hill between two on flat ground", 8, 7, 12, 7, false, 10, 7, 0},
      {"from the hill top", 10, 7, 13, 7, true, 12, 7, 0},
      {"a fence nearer the high viewer hides the low target", 2, 9, 8, 12, false, 7, 11, 0},
      {"and the high target from the low viewer", 8, 12, 2, 9, false, 3, 10, 0},
      {"a fence nearer the low target does not hide it", 1, 13, 8, 15, true, 7, 15, 0},
      {"a fence between equal heights never hides", 3, 13, 9, 15, true, 8, 15, 0},
      {"a fence on a row never hides (both products 0)", 12, 9, 18, 9, true, 17, 9, 0},
      {"a cover wall on the line", 12, 11, 18, 11, true, 17, 11, 1},
      {"a cover wall beside the viewer", 13, 11, 18, 11, true, 17, 11, 1},
      {"sunken ground on the line", 12, 13, 18, 13, true, 17, 13, 2},
      {"sunken ground beside the viewer", 13, 13, 18, 13, true, 17, 13, 0},
  };
  for (const sight_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sees(c.vx, c.vy, c.tx, c.ty), c.visible);
    EXPECT_EQ(sight_stop_cell, at(c.stop_x, c.stop_y));
    EXPECT_EQ(sight_cover, c.cover);
  }
}

TEST_F(CombatSight, ProductRule) {
  // The fence of the terrace, (4, 10): 1 x 2 from (2, 9), 2 x 4 from (8, 12).
  walk_sight_line(at(2, 9), at(8, 12), at(2, 9));
  ASSERT_EQ(sight_block, 2);
  EXPECT_EQ(sight_obstacle_cell, at(4, 10));
  EXPECT_TRUE(obstacle_nearer(at(2, 9), at(8, 12)));
  EXPECT_FALSE(obstacle_nearer(at(8, 12), at(2, 9)));
  // A cell on the fence's own row or column is at 0: nothing is nearer.
  EXPECT_FALSE(obstacle_nearer(at(4, 3), at(9, 10)));
  EXPECT_FALSE(obstacle_nearer(at(0, 15), at(4, 0)));
}

TEST_F(CombatSight, EndsOffTheMapAndBadSlots) {
  struct off_case {
    const char* name;
    std::int32_t x, y;
  };
  const off_case cases[] = {
      {"left of the map", -10, 25},
      {"above the map", 25, -1},
      {"past the last column (no wrap to the next row)", gen::sight_map_width * 25, 25},
      {"below the last row", 25, gen::sight_map_height * 25},
      {"near the integer limit", INT32_MAX - 5, INT32_MAX - 5},
      {"near the lowest integer", INT32_MIN, INT32_MIN},
  };
  for (const off_case& c : cases) {
    SCOPED_TRACE(c.name);
    gen::add_unit(2, 0, 1, 1);
    unit_record& t = gen::add_unit(60, 1, 5, 1);
    t.x = c.x;
    t.y = c.y;
    EXPECT_FALSE(line_of_sight(2, 60));
    EXPECT_EQ(sight_block, 1);
    EXPECT_FALSE(line_of_sight(60, 2));
  }
  EXPECT_FALSE(walk_sight_line(-1, at(3, 3), -1));
  EXPECT_FALSE(walk_sight_line(at(3, 3), gen::sight_map_width * gen::sight_map_height, -1));
  gen::add_unit(2, 0, 1, 1);
  for (int bad : {-1, 150, 199, 255}) {
    EXPECT_FALSE(line_of_sight(2, bad));
    EXPECT_FALSE(line_of_sight(bad, 2));
  }
}

// The walk gives what stepping the cells of the line drawing routine one at
// a time gives: every field of the walk's state, on lines in all directions
// over a map of every kind of cell, on the surface and underground.
TEST_F(CombatSight, WalkEqualsTheCellsSteppedOneByOne) {
  constexpr int width = 37, height = 23;
  gen::build_map(width, height);
  std::mt19937 random(2718);
  const std::uint16_t tiles[] = {gen::grass_tile, gen::wall_tile, gen::fence_tile, gen::cover_wall_tile, 1600, 9000};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (random() % 3 == 0) gen::set_tile(x, y, tiles[random() % std::size(tiles)]);
      gen::set_height(x, y, std::int8_t(int(random() % 10) - 3));
      if (random() % 6 == 0) gen::set_item(x, y, std::uint16_t(gen::sunken_object + random() % 12));
    }
  }
  for (const std::uint8_t below : {0, 1}) {
    underground = below;
    for (int n = 0; n < 400; ++n) {
      const int x0 = int(random() % width), y0 = int(random() % height);
      const int x1 = int(random() % width), y1 = int(random() % height);
      // The stop cell: none, the start, any cell, or a later point of the
      // line (the walk must visit it: only a stop cell at the start is
      // passed over).
      std::int32_t later = -1;
      plat::walk_line(
          x0, y0, x1, y1, [&later](std::int64_t x, std::int64_t y, std::int64_t) { later = at(int(x), int(y)); }, 0,
          1 + std::int64_t(random() % 4));
      const std::int32_t stops[] = {-1, at(x0, y0), at(int(random() % width), int(random() % height)), later};
      const std::int32_t stop = stops[n % 4];
      const std::int32_t obstacle_before = sight_obstacle_cell;
      ASSERT_TRUE(walk_sight_line(at(x0, y0), at(x1, y1), stop));
      const walk walked = walk_now();
      sight_obstacle_cell = obstacle_before;
      sight_max_height = 0;
      sight_highest_cell = sight_stop_cell = stop;
      sight_block = sight_cover = 0;
      sight_cells_counted = 0;
      plat::line_dda(
          x0, y0, x1, y1, [](int x, int y, void*) { line_of_sight_step(x, y); }, nullptr);
      EXPECT_TRUE(walked == walk_now()) << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << "), stop " << stop
                                        << ", underground " << int(below);
    }
  }
  underground = 0;
}

// The walk against the rule written out plainly, point by point, with no
// shared code: on maps of every mix (open ground for long clear runs, dense
// walls, fences on heights, cover and sunken ground, planes holding fewer
// cells than the map, a single row and a single column), on the surface and
// underground, with each kind of stop cell.
TEST_F(CombatSight, WalkEqualsThePlainRule) {
  // The rule: each point of the line in turn, the end left out; a point off
  // the planes skipped, the stop cell passed over, a new highest height
  // kept; sunken ground covers (not at the first cell counted), a cover
  // tile covers, a fence is remembered, and a blocking cell ends the walk,
  // counted, except the first cell counted, which is looked over.
  // Point i of the line: along the longer axis one cell a point, across it
  // the nearest cell, a tie towards the start.
  const auto point = [](int x0, int y0, int x1, int y1, int i) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), steps = std::max(dx, dy);
    const int k = (2 * std::min(dx, dy) * i + steps - 1) / (2 * steps);
    const int x = dx >= dy ? x0 + (x1 >= x0 ? i : -i) : x0 + (x1 >= x0 ? k : -k);
    const int y = dx >= dy ? y0 + (y1 >= y0 ? k : -k) : y0 + (y1 >= y0 ? i : -i);
    return at(x, y);
  };
  const auto plain = [&point](int x0, int y0, int x1, int y1, std::int32_t stop, std::int32_t obstacle) {
    walk w{0, stop, obstacle, stop, 0, 0, 0};
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i < steps; ++i) {
      const std::int32_t c = point(x0, y0, x1, y1, i);
      if (!cell_in_map(c) || c == w.stop) continue;
      if (height_plane[c] > w.max_height) {
        w.max_height = height_plane[c];
        w.highest = c;
      }
      const bool first = w.counted == 0;
      if (is_sunken_ground_object(item_plane[c]) && !first) w.cover = 2;
      w.stop = c;
      ++w.counted;
      if (is_partial_cover_tile(tile_plane[c])) w.cover = 1;
      if (is_low_obstacle_tile(tile_plane[c])) {
        w.block = 2;
        w.obstacle = c;
      } else if (is_cell_sight_blocking(c) != 0 && !first) {
        w.block = 1;
        break;
      }
    }
    return w;
  };
  struct map_case {
    const char* name;
    int width, height;
    unsigned seed;
    int walls, fences, covers, sunken;  // one cell in n of each, 0 for none
    int heights;                        // heights -heights..heights
    int cells_less;                     // the planes hold this many cells fewer
  };
  const map_case maps[] = {
      {"open ground", 61, 43, 11, 0, 0, 0, 0, 0, 0},
      {"open ground, a few rises and sunken objects", 61, 43, 12, 0, 0, 0, 40, 1, 0},
      {"dense walls", 23, 17, 13, 3, 0, 0, 0, 2, 0},
      {"fences on heights", 29, 21, 14, 0, 4, 0, 0, 6, 0},
      {"cover and sunken ground", 29, 21, 15, 0, 0, 4, 4, 3, 0},
      {"every kind", 37, 23, 16, 7, 7, 7, 7, 5, 0},
      {"planes shorter than the map", 31, 19, 17, 9, 9, 9, 9, 4, 45},
      {"one row", 50, 1, 18, 8, 8, 8, 8, 3, 0},
      {"one column", 1, 50, 19, 8, 8, 8, 8, 3, 0},
  };
  const std::uint16_t odd_tiles[] = {800, 820, 1600, 9000, 65535};  // water, past the tile set
  for (const map_case& m : maps) {
    SCOPED_TRACE(m.name);
    gen::build_map(m.width, m.height);
    std::mt19937 random(m.seed);
    const auto one_in = [&random](int n) { return n > 0 && random() % unsigned(n) == 0; };
    for (int y = 0; y < m.height; ++y) {
      for (int x = 0; x < m.width; ++x) {
        if (one_in(m.walls)) gen::set_tile(x, y, random() % 2 ? gen::wall_tile : odd_tiles[random() % 5]);
        if (one_in(m.fences)) gen::set_tile(x, y, gen::fence_tile);
        if (one_in(m.covers)) gen::set_tile(x, y, gen::cover_wall_tile);
        if (one_in(m.sunken)) gen::set_item(x, y, std::uint16_t(gen::sunken_object + random() % 14));
        if (m.heights > 0) gen::set_height(x, y, std::int8_t(int(random() % unsigned(2 * m.heights + 1)) - m.heights));
      }
    }
    map_cell_count -= m.cells_less;
    int mismatches = 0;
    for (const std::uint8_t below : {0, 1}) {
      underground = below;
      for (int n = 0; n < 600; ++n) {
        const int x0 = int(random() % unsigned(m.width)), y0 = int(random() % unsigned(m.height));
        const int x1 = int(random() % unsigned(m.width)), y1 = int(random() % unsigned(m.height));
        if (!cell_in_map(at(x0, y0)) || !cell_in_map(at(x1, y1))) continue;
        // The stop cell: none, the start, any cell, or the next point (which
        // must be visited: only a stop cell at the start is passed over).
        const std::int32_t next = x0 == x1 && y0 == y1 ? -1 : point(x0, y0, x1, y1, 1);
        const std::int32_t any = at(int(random() % unsigned(m.width)), int(random() % unsigned(m.height)));
        const std::int32_t stops[] = {-1, at(x0, y0), any, next};
        const std::int32_t stop = stops[n % 4];
        const std::int32_t obstacle = std::int32_t(random() % 1000);
        sight_obstacle_cell = obstacle;
        ASSERT_TRUE(walk_sight_line(at(x0, y0), at(x1, y1), stop));
        const walk got = walk_now();
        const walk want = plain(x0, y0, x1, y1, stop, obstacle);
        if (!(got == want) && ++mismatches <= 5)
          ADD_FAILURE() << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << "), stop " << stop
                        << ", underground " << int(below) << ": stop cell " << got.stop << " / " << want.stop
                        << ", counted " << got.counted << " / " << want.counted << ", block " << int(got.block)
                        << " / " << int(want.block) << ", cover " << int(got.cover) << " / " << int(want.cover)
                        << ", highest " << got.highest << " / " << want.highest;
      }
    }
    underground = 0;
    EXPECT_EQ(mismatches, 0);
  }
}

// The line of sight as its plain pieces give it: each end's top-left and
// centre cells looked up alone, the walk between the top-left cells, the
// centre cells' heights. line_of_sight must give the same answer and leave
// the same walk state for units anywhere: on both sides of every edge of the
// map and of a cell, negative pixels among them, over random heights.
TEST_F(CombatSight, SightEqualsItsPlainPieces) {
  constexpr int width = 19, height = 13;
  gen::build_map(width, height);
  std::mt19937 random(1618);
  const std::uint16_t tiles[] = {gen::grass_tile, gen::wall_tile, gen::fence_tile, gen::cover_wall_tile};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (random() % 5 == 0) gen::set_tile(x, y, tiles[random() % std::size(tiles)]);
      gen::set_height(x, y, std::int8_t(int(random() % 9) - 3));
      if (random() % 8 == 0) gen::set_item(x, y, std::uint16_t(gen::sunken_object + random() % 12));
    }
  }
  const auto pixels = [](int size) {
    std::vector<std::int32_t> v;
    for (int base : {0, 7 * 25, (size - 1) * 25, size * 25})
      for (int d : {-26, -13, -1, 0, 12, 13, 24}) v.push_back(base + d);
    return v;
  };
  const std::vector<std::int32_t> xs = pixels(width), ys = pixels(height);
  const auto plain = [](const unit_record& v, const unit_record& t) {
    const std::int32_t vc = cell_at_pixel(std::int64_t(v.x) + 12, std::int64_t(v.y) + 12);
    const std::int32_t tc = cell_at_pixel(std::int64_t(t.x) + 12, std::int64_t(t.y) + 12);
    if (!walk_sight_line(cell_at_pixel(v.x, v.y), cell_at_pixel(t.x, t.y), vc)) return false;
    const int vh = cell_height(vc), th = cell_height(tc);
    if (vh < sight_max_height && th < sight_max_height) {
      sight_stop_cell = sight_highest_cell;
      return false;
    }
    if (sight_block == 1) return false;
    if (sight_block == 2 && th < vh) return !obstacle_nearer(vc, tc);
    if (sight_block == 2 && vh < th) return !obstacle_nearer(tc, vc);
    return true;
  };
  struct walk {
    bool seen;
    std::int8_t max_height;
    std::int32_t highest, obstacle, stop;
    std::uint8_t block, cover;
    std::uint16_t counted;
    bool operator==(const walk&) const = default;
  };
  const auto state = [](bool seen) {
    return walk{seen,        sight_max_height, sight_highest_cell, sight_obstacle_cell, sight_stop_cell,
                sight_block, sight_cover,      sight_cells_counted};
  };
  unit_record& v = gen::add_unit(2, 0, 1, 1);
  unit_record& t = gen::add_unit(60, 1, 3, 3);
  int mismatches = 0;
  for (const std::uint8_t below : {0, 1}) {
    underground = below;
    for (std::size_t n = 0; n < xs.size() * ys.size() * 8; ++n) {
      v.x = xs[n % xs.size()];
      v.y = ys[n / xs.size() % ys.size()];
      t.x = xs[random() % xs.size()];
      t.y = ys[random() % ys.size()];
      sight_obstacle_cell = 4242;
      const walk fast = state(line_of_sight(2, 60));
      sight_obstacle_cell = 4242;
      const walk want = state(plain(v, t));
      if (!(fast == want) && ++mismatches <= 5)
        ADD_FAILURE() << "viewer (" << v.x << ", " << v.y << "), target (" << t.x << ", " << t.y << "), underground "
                      << int(below) << ": seen " << fast.seen << " / " << want.seen << ", stop " << fast.stop << " / "
                      << want.stop << ", highest " << fast.highest << " / " << want.highest;
    }
  }
  underground = 0;
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
