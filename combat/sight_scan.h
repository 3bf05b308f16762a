// The sight of one unit: how far it sees, the part of the circle in front
// of it, and the cells of that part in the order they are looked at. The
// player's look-out, the reveal of a right click and the enemies' target
// search share one scan state.
#pragma once
#include <algorithm>
#include <cstdint>

#include "world/map_planes.h"

struct sight_scan_state {
  int centre_x = 0, centre_y = 0;  // the unit's cell (pixel position / 25)
  int radius = 0;
  int radius_sq = 0;
  int left = 0, right = 0, up = 0, down = 0;  // extents in cells
  int order = 0;                              // 0 rows, 1 columns (north-east), 2 rows right to left (south-east)
  std::int32_t cell = 0;                      // the cell being handled
  int dx = 0, dy = 0;
};
extern sight_scan_state sight_scan;

// Radius, squared radius and extents of the unit's sight; with_facing cuts
// the back to 2 cells (or chooses the diagonal scan orders). A unit out of
// play sees by its walking byte / 10, which runs down by one each call.
void set_sight_radius(int unit, int with_facing);
// An odd facing snapped to the nearest cardinal one (1 and 15 south, 3 and
// 5 west, 7 and 9 north, 11 and 13 east); returns the new facing.
int normalise_facing(int unit);

// The seen flag one viewer leaves on a cell: its slot + 1 in the
// high-colour program, 1 in the 256-colour one. Readers test zero only.
std::uint8_t seen_flag_of(int viewer);

// The cell at column x, row y when it lies on the map.
inline bool map_cell_at(int x, int y, std::int32_t* cell) {
  if (x < 0 || y < 0 || x >= map_width || y >= map_height) return false;
  const std::int64_t c = std::int64_t(y) * map_width + x;
  if (!cell_in_map(c)) return false;
  *cell = std::int32_t(c);
  return true;
}

// The largest k with k * k + d * d within the squared radius (-1 none).
inline int sight_half_width(int d, int radius_sq) {
  int k = 0;
  while ((k + 1) * (k + 1) + d * d <= radius_sq) ++k;
  return k * k + d * d <= radius_sq ? k : -1;
}

// The sight sector set by set_sight_radius(unit, 1) round the scan's
// centre, for a unit of that facing: visit(cell) for every handled cell, in
// scan order, with sight_scan.cell, dx and dy set. Cells off the map are
// passed over; a row (or column) ends at its first map cell more than 3
// cells behind the line through the unit across its facing.
template <class Visit>
void walk_sight_sector(int facing, Visit&& visit) {
  sight_scan_state& s = sight_scan;
  const std::int64_t limit = std::min<std::int64_t>(map_cell_count, plane_cell_capacity);
  if (tile_plane == nullptr || map_width <= 0 || limit <= 0) return;
  // Each line is cut to the circle and to the map at once: the cells left
  // out could neither be handled nor stop a line before a handled cell.
  auto handle = [&](int dx, int dy, std::int64_t cell) {
    s.cell = std::int32_t(cell);
    s.dx = dx;
    s.dy = dy;
    visit(s.cell);
  };
  if (s.order == 1) {  // facing north-east: columns, each from the top
    for (int dx = std::max(-s.left, -s.centre_x); dx <= std::min(s.right, map_width - 1 - s.centre_x); ++dx) {
      const int hw = sight_half_width(dx, s.radius_sq);
      const int y0 = std::max({-s.up, -hw, -s.centre_y}), y1 = std::min({s.down, hw, map_height - 1 - s.centre_y});
      for (int dy = y0; dy <= y1; ++dy) {
        const std::int64_t cell = std::int64_t(s.centre_y + dy) * map_width + s.centre_x + dx;
        if (cell >= limit) break;
        if (dx - dy < -3) break;
        handle(dx, dy, cell);
      }
    }
    return;
  }
  const bool south_west = facing >= 1 && facing <= 3, north_west = facing >= 5 && facing <= 7;
  for (int dy = std::max(-s.up, -s.centre_y); dy <= std::min(s.down, map_height - 1 - s.centre_y); ++dy) {
    const int hw = sight_half_width(dy, s.radius_sq);
    const int x0 = std::max({-s.left, -hw, -s.centre_x}), x1 = std::min({s.right, hw, map_width - 1 - s.centre_x});
    const std::int64_t row = std::int64_t(s.centre_y + dy) * map_width + s.centre_x;
    if (row + x0 >= limit) break;
    if (s.order == 2) {  // facing south-east: rows, each from the right
      for (int dx = x1; dx >= x0; --dx) {
        if (row + dx >= limit) continue;
        // Past the line 3 cells behind: "== -4" would miss the line when
        // that cell lies off the map's right edge and look behind the unit.
        if (dx + dy < -3) break;
        handle(dx, dy, row + dx);
      }
    } else {
      for (int dx = x0; dx <= x1 && row + dx < limit; ++dx) {
        if ((south_west && dx - dy > 3) || (north_west && dx + dy > 3)) break;
        handle(dx, dy, row + dx);
      }
    }
  }
}
