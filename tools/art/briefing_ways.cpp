// The ways a level's briefing draws: walks over the level in the planes
// as its tiles, heights and the game's own test of a blocked cell let a
// walker go, and the legs a traveller would take along them.
#include "tools/art/briefing_ways.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

#include "world/cell_queries.h"
#include "world/map_planes.h"

namespace gen::briefing_ways {
namespace {

bool in_run(int code, int first, int last) { return code >= first && code <= last; }

// The bridge sheet's tiles show the water under a bridge's planks.
bool under_bridge(int code) {
  for (int first : {724, 739, 744, 749, 759})
    if (in_run(code, first, first + 2)) return true;
  return false;
}

// The shut cells the party opens on its way (open_cell).
std::vector<std::int32_t> opened_cells;

bool opened(std::int32_t cell) {
  return std::find(opened_cells.begin(), opened_cells.end(), cell) != opened_cells.end();
}

// Whether a walker may stand on the cell; `wading` also lets him onto
// water (level 12's crossing, by canoe).
bool cell_open(std::int32_t cell, bool wading) {
  if ((wading && water_tile(tile_plane[cell])) || opened(cell)) return true;
  return is_cell_blocked(cell) == 0;
}

bool step_open(std::int32_t from, std::int32_t to, bool wading) {
  return cell_open(to, wading) && (!step_heights_refused(from, to) || opened(to));
}

// A track of bare earth: its tile in a run of them (not a patch of mud).
constexpr int track_tile = 84;
bool on_track(int x, int y) {
  const auto earth = [](int x, int y) {
    return x >= 0 && y >= 0 && x < map_width && y < map_height && tile_plane[y * map_width + x] == track_tile;
  };
  return earth(x, y) && (earth(x - 1, y) || earth(x + 1, y) || earth(x, y - 1) || earth(x, y + 1));
}

// Every cell the straight line between two cells' middles crosses is
// open, and on the track where both ends are.
bool clear_line(cell_xy a, cell_xy b, bool wading) {
  const int n = 4 * gap_between(a, b);
  const bool track = on_track(a.x, a.y) && on_track(b.x, b.y);
  for (int i = 1; i < n; ++i) {
    const double t = double(i) / n;
    const int x = int(std::floor(a.x + 0.5 + (b.x - a.x) * t)), y = int(std::floor(a.y + 0.5 + (b.y - a.y) * t));
    if (!cell_open(y * map_width + x, wading) || (track && !on_track(x, y))) return false;
  }
  return true;
}

// The walk drawn as a traveller would take it: straight on from each
// corner to the furthest cell of the walk in plain line, then the cells of
// those straight legs.
std::vector<cell_xy> straightened(const std::vector<cell_xy>& cells, bool wading) {
  if (cells.size() < 3) return cells;
  std::vector<cell_xy> out{cells.front()};
  std::size_t at = 0;
  while (at + 1 < cells.size()) {
    // A leg ends where the walk joins the track or leaves it.
    std::size_t reach = at + 1;
    const bool on = on_track(cells[at].x, cells[at].y);
    while (reach + 1 < cells.size() && on_track(cells[reach].x, cells[reach].y) == on) ++reach;
    if (on && reach > at + 1 && !on_track(cells[reach].x, cells[reach].y)) --reach;
    std::size_t next = at + 1;
    for (std::size_t k = reach; k > at + 1; --k)
      if (clear_line(cells[at], cells[k], wading)) {
        next = k;
        break;
      }
    const cell_xy a = cells[at], b = cells[next];
    const int steps = gap_between(a, b);
    for (int i = 1; i <= steps; ++i) {
      const double t = double(i) / steps;
      out.push_back({int(std::floor(a.x + 0.5 + (b.x - a.x) * t)), int(std::floor(a.y + 0.5 + (b.y - a.y) * t))});
    }
    at = next;
  }
  return out;
}

}  // namespace

cell_xy xy_of(std::int32_t cell) { return {cell % map_width, cell / map_width}; }

int gap_between(cell_xy a, cell_xy b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

bool water_tile(int code) { return in_run(code, 797, 834) || in_run(code, 1082, 1148) || under_bridge(code); }

walk walk_from(std::int32_t start, bool wading) {
  walk w{std::vector<int>(std::size_t(map_cell_count), -1),
         std::vector<std::int32_t>(std::size_t(map_cell_count), -1)};
  using entry = std::pair<int, std::int32_t>;
  std::priority_queue<entry, std::vector<entry>, std::greater<>> open;
  w.length[std::size_t(start)] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [length, from] = open.top();
    open.pop();
    if (length != w.length[std::size_t(from)]) continue;
    const cell_xy a = xy_of(from);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = a.x + dx, y = a.y + dy;
        if ((dx == 0 && dy == 0) || x < 1 || y < 1 || x >= map_width - 1 || y >= map_height - 1) continue;
        const std::int32_t to = y * map_width + x;
        const bool track = on_track(a.x, a.y) && on_track(x, y);
        const int next = length + (dx != 0 && dy != 0 ? (track ? 8 : 14) : (track ? 6 : 10));
        if ((w.length[std::size_t(to)] >= 0 && w.length[std::size_t(to)] <= next) || !step_open(from, to, wading))
          continue;
        if (dx != 0 && dy != 0 && (!cell_open(a.y * map_width + x, wading) || !cell_open(y * map_width + a.x, wading)))
          continue;
        w.length[std::size_t(to)] = next;
        w.parent[std::size_t(to)] = from;
        open.push({next, to});
      }
  }
  return w;
}

// The reached cell nearest to the goal (a blocked goal, a hut's floor or a
// cannon, is approached from beside it), the shorter walk among equals;
// -1 for none.
std::int32_t reached_near(const walk& w, cell_xy goal) {
  std::int32_t best = -1;
  int best_gap = 0, best_length = 0;
  for (std::int32_t c = 0; c < map_cell_count; ++c) {
    const int length = w.length[std::size_t(c)];
    if (length < 0) continue;
    const int gap = gap_between(xy_of(c), goal);
    if (best < 0 || gap < best_gap || (gap == best_gap && length < best_length)) {
      best = c;
      best_gap = gap;
      best_length = length;
    }
  }
  return best;
}

// The cells from `start` to `goal` (or as near as the ground lets a
// walker come), start first. Over water only where no dry way leads near.
std::vector<cell_xy> way(cell_xy start, cell_xy goal) {
  const std::int32_t from = start.y * map_width + start.x;
  bool wading = false;
  walk w = walk_from(from, false);
  std::int32_t end = reached_near(w, goal);
  if (end < 0 || gap_between(xy_of(end), goal) > 2) {
    walk wet = walk_from(from, true);
    const std::int32_t wet_end = reached_near(wet, goal);
    if (wet_end >= 0 && (end < 0 || gap_between(xy_of(wet_end), goal) < gap_between(xy_of(end), goal))) {
      w = std::move(wet);
      end = wet_end;
      wading = true;
    }
  }
  std::vector<cell_xy> cells;
  for (std::int32_t c = end; c >= 0; c = w.parent[std::size_t(c)]) cells.push_back(xy_of(c));
  std::reverse(cells.begin(), cells.end());
  return straightened(cells, wading);
}

void open_cell(std::int32_t cell) { opened_cells.push_back(cell); }

void shut_opened_cells() { opened_cells.clear(); }

}  // namespace gen::briefing_ways
