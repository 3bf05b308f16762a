#include "combat/line_of_sight.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "movement/unit_cells.h"
#include "platform/line_walk.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/tile_attributes.h"
#include "world/unit_table.h"

std::int8_t sight_max_height = 0;
std::int32_t sight_highest_cell = 0;
std::uint8_t sight_block = 0;
std::int32_t sight_obstacle_cell = 0;
std::int32_t sight_stop_cell = 0;
std::uint16_t sight_cells_counted = 0;
std::uint8_t sight_cover = 0;

namespace {

constexpr std::uint8_t low_obstacle = 1, partial_cover = 2, sight_blocking = 4;

struct code_range {
  int first, last;
};

constexpr code_range low_obstacles[] = {{1158, 1165}, {1212, 1219}, {1255, 1262}, {1271, 1278}};
constexpr code_range partial_covers[] = {{412, 413},   {415, 422},   {424, 425},   {669, 673},   {694, 699},
                                         {702, 702},   {705, 705},   {708, 708},   {713, 713},   {716, 716},
                                         {719, 719},   {722, 722},   {1519, 1519}, {1523, 1523}, {1529, 1529},
                                         {1538, 1538}, {1562, 1562}, {1574, 1574}};

// Every cell of every line looks its tile up here, once; the tiles that
// block the sight on the surface too. Every 16-bit code has its entry (the
// codes past the tile set have none of the classes), so that the walk needs
// no range test.
const auto tile_classes = [] {
  std::array<std::uint8_t, 65536> t{};
  for (int c = 0; c < tile_code_count; ++c)
    if (tile_sight_blocking(c)) t[std::size_t(c)] |= sight_blocking;
  for (const code_range& r : low_obstacles)
    for (int c = r.first; c <= r.last; ++c) t[std::size_t(c)] |= low_obstacle;
  for (const code_range& r : partial_covers)
    for (int c = r.first; c <= r.last; ++c) t[std::size_t(c)] |= partial_cover;
  return t;
}();

std::uint8_t tile_class(int code) { return code >= 0 && code < tile_code_count ? tile_classes[std::size_t(code)] : 0; }
static_assert(sizeof(*tile_plane) == 2, "the class table covers every code the tile plane holds");

std::int64_t column_of(std::int32_t c) { return c % map_width; }
std::int64_t row_of(std::int32_t c) { return c / map_width; }

// The walk's state kept in registers while the cells go by, and put in the
// globals once at the end.
struct walk_state {
  std::int8_t max_height;
  std::int32_t highest_cell;
  std::uint8_t block;
  std::int32_t obstacle_cell;
  std::int32_t stop_cell;
  std::uint16_t counted;
  std::uint8_t cover;
  // The map as the walk began: its size, the cells the planes hold and the
  // planes (kept here so that the loop need not read them again a cell).
  std::int64_t width, height, cells;
  const std::int8_t* heights;
  const std::uint16_t* tiles;
  const std::uint16_t* items;
};

walk_state load_state() {
  return {sight_max_height,
          sight_highest_cell,
          sight_block,
          sight_obstacle_cell,
          sight_stop_cell,
          sight_cells_counted,
          sight_cover,
          0,
          0,
          0,
          nullptr,
          nullptr,
          nullptr};
}

// The map's size and planes for the walk, m being current_map_view(); no
// cell at all while a plane is missing.
void take_map(walk_state& w, const map_view& m) {
  w.width = m.width;
  w.height = m.height;
  w.cells = m.heights != nullptr && item_plane != nullptr ? m.cells : 0;  // 0 too without tiles
  w.heights = m.heights;
  w.tiles = m.tiles;
  w.items = item_plane;
}

void store_state(const walk_state& w) {
  sight_max_height = w.max_height;
  sight_highest_cell = w.highest_cell;
  sight_block = w.block;
  sight_obstacle_cell = w.obstacle_cell;
  sight_stop_cell = w.stop_cell;
  sight_cells_counted = w.counted;
  sight_cover = w.cover;
}

// One cell of the map, for the walks that look at each point on its own
// (line_of_sight_step, and lines that reach past the planes' end); false at
// a cell that blocks the sight, where a walk ends. walk_points follows the
// same rules on a line known to lie on the map.
template <bool below>
[[gnu::always_inline]] inline bool visit_cell(walk_state& w, std::int32_t c) {
  if (c == w.stop_cell) return true;
  const std::int8_t height = w.heights[c];
  if (height > w.max_height) {
    w.max_height = height;
    w.highest_cell = c;
  }
  if (is_sunken_ground_object(w.items[c]) && w.counted > 0) w.cover = 2;
  w.stop_cell = c;
  const std::uint8_t cls = tile_classes[w.tiles[c]];
  if (cls & partial_cover) w.cover = 1;
  if (cls & low_obstacle) {
    w.block = 2;
    w.obstacle_cell = c;
  } else if (below ? is_cell_sight_blocking(c) != 0 : (cls & sight_blocking) != 0) {
    // The first blocking cell beside the viewer is looked over.
    if (w.counted == 0) {
      w.counted = 1;
      return true;
    }
    w.block = 1;
    ++w.counted;
    return false;
  }
  ++w.counted;
  return true;
}

template <bool below>
[[gnu::always_inline]] inline void step(walk_state& w, std::int64_t x, std::int64_t y) {
  if (w.block == 1) return;
  if (x < 0 || y < 0 || x >= w.width || y >= w.height) return;
  const std::int64_t wide = std::int64_t(y) * w.width + x;
  if (wide >= w.cells) return;
  visit_cell<below>(w, std::int32_t(wide));
}

}  // namespace

bool is_low_obstacle_tile(int code) { return (tile_class(code) & low_obstacle) != 0; }
bool is_partial_cover_tile(int code) { return (tile_class(code) & partial_cover) != 0; }
bool is_sunken_ground_object(int item) { return item >= 16384 && item <= 16395; }

void line_of_sight_step(int x, int y) {
  walk_state w = load_state();
  take_map(w, current_map_view());
  if (underground != 0) step<true>(w, x, y);
  else step<false>(w, x, y);
  store_state(w);
}

namespace {

// The points line_dda gives from (x0, y0) towards (x1, y1), both on the map,
// walked from the state walk_between resets (no cell counted yet); the walk
// ends with the sight.
template <bool below>
[[gnu::always_inline]] inline void walk_points(walk_state& w, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                               std::int64_t y1) {
  // Every point of the line lies in the box of its two ends, so on the map:
  // only the planes' length is left to check, once for the whole line.
  if (std::max(y0, y1) * w.width + std::max(x0, x1) >= w.cells) {
    plat::walk_line(int(x0), int(y0), int(x1), int(y1), [&w](std::int64_t x, std::int64_t y, std::int64_t) {
      step<below>(w, x, y);
      return w.block != 1;
    });
    return;
  }
  plat::line_cursor p(int(x0), int(y0), int(x1), int(y1), w.width);
  // A start that is the stop cell is passed over (no later point can be:
  // the stop cell is then the last point visited, and a line never comes
  // back to a point).
  if (p.more() && p.index == w.stop_cell) p.next();
  std::int64_t left = p.remaining();
  if (left <= 0) return;
  // The cells, the state in registers; the last cell visited and the count
  // are put back at the end. Open ground (no class, no sunken object, no new
  // height) is the path kept short: few instructions a cell.
  const std::int64_t cells_left = left;
  const std::int8_t* const heights = w.heights;
  const std::uint16_t* const tiles = w.tiles;
  const std::uint16_t* const items = w.items;
  std::int8_t max_height = w.max_height;
  std::int32_t highest = w.highest_cell;
  std::uint8_t cover = w.cover;
  std::int64_t last;
  for (;;) {
    const std::int64_t c = p.index;
    last = c;
    const std::uint8_t cls = tile_classes[tiles[c]];
    // A cell with something to note takes the whole rule; the others (open
    // ground, no new height, no sunken object) only a test each, with no
    // chain from one cell to the next but the line's.
    if (below || cls != 0 || heights[c] > max_height || is_sunken_ground_object(items[c])) [[unlikely]] {
      // At the first cell counted, sunken ground does not count, and a
      // blocking cell is looked over.
      const bool first = left == cells_left;
      if (heights[c] > max_height) {
        max_height = heights[c];
        highest = std::int32_t(c);
      }
      if (is_sunken_ground_object(items[c]) && !first) cover = 2;
      if (cls & partial_cover) cover = 1;
      if (cls & low_obstacle) {
        w.block = 2;
        w.obstacle_cell = std::int32_t(c);
      } else if (!first && (below ? is_cell_sight_blocking(std::int32_t(c)) != 0 : (cls & sight_blocking) != 0)) {
        w.block = 1;
        --left;  // the blocking cell is counted
        break;
      }
    }
    if (--left == 0) break;
    p.next();
  }
  w.max_height = max_height;
  w.highest_cell = highest;
  w.cover = cover;
  w.stop_cell = std::int32_t(last);
  w.counted = std::uint16_t(w.counted + (cells_left - left));
}

// The walk between two cells given by column and row, both on the map when
// `on_map`; else nothing is walked and the sight counts as blocked. m is
// current_map_view().
[[gnu::always_inline]] inline bool walk_between(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                                                bool on_map, std::int32_t stop, const map_view& m) {
  // No cell rose: the sight stopped at the start.
  walk_state w{0, stop, 0, sight_obstacle_cell, stop, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr};
  take_map(w, m);
  if (!on_map) {
    w.block = 1;
    store_state(w);
    return false;
  }
  if (underground != 0) walk_points<true>(w, x0, y0, x1, y1);
  else walk_points<false>(w, x0, y0, x1, y1);
  store_state(w);
  return true;
}

// The height of a unit's centre cell: -1 (off the map, height 0) or a cell
// of the planes, as box_top_left_and_centre gives it.
int centre_height(std::int32_t centre, const map_view& m) { return centre >= 0 ? m.heights[centre] : 0; }

}  // namespace

bool walk_sight_line(std::int32_t from, std::int32_t to, std::int32_t stop) {
  const map_view m = current_map_view();
  if (map_width <= 0 || !cell_in_map(from) || !cell_in_map(to)) return walk_between(0, 0, 0, 0, false, stop, m);
  return walk_between(column_of(from), row_of(from), column_of(to), row_of(to), true, stop, m);
}

bool obstacle_nearer(std::int32_t p, std::int32_t q) {
  if (map_width <= 0) return false;
  const std::int32_t o = sight_obstacle_cell;
  const auto product = [o](std::int32_t c) {
    return std::llabs(row_of(o) - row_of(c)) * std::llabs(column_of(o) - column_of(c));
  };
  return product(p) < product(q);
}

bool line_of_sight(int viewer, int target) {
  if (viewer < 0 || viewer >= unit_slots || target < 0 || target >= unit_slots) return false;
  const unit_record& v = unit_table[std::size_t(viewer)];
  const unit_record& t = unit_table[std::size_t(target)];
  const map_view m = current_map_view();
  const box_ends vb = box_top_left_and_centre(v.x, v.y, m), tb = box_top_left_and_centre(t.x, t.y, m);
  const std::int32_t v_centre = vb.centre, t_centre = tb.centre;
  // The ends' columns and rows as the look-ups above found them (a cell
  // taken apart again would cost two divisions by the map's width).
  if (!walk_between(vb.col, vb.row, tb.col, tb.row, vb.top_left >= 0 && tb.top_left >= 0, v_centre, m)) return false;
  const int v_height = centre_height(v_centre, m), t_height = centre_height(t_centre, m);
  if (v_height < sight_max_height && t_height < sight_max_height) {
    sight_stop_cell = sight_highest_cell;
    return false;
  }
  if (sight_block == 1) return false;
  if (sight_block == 2) {
    if (t_height < v_height) return !obstacle_nearer(v_centre, t_centre);
    if (v_height < t_height) return !obstacle_nearer(t_centre, v_centre);
  }
  return true;
}
