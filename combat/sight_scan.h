// The sight of one unit: how far it sees, the part of the circle in front
// of it, and the cells of that part in the order they are looked at. The
// player's look-out, the reveal of a right click and the enemies' target
// search share one scan state.
#pragma once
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
// Whether this program paints the map panel's fog and dots itself.
bool paints_map_panel();

// The cell at column x, row y when it lies on the map.
inline bool map_cell_at(int x, int y, std::int32_t* cell) {
  if (x < 0 || y < 0 || x >= map_width || y >= map_height) return false;
  const std::int64_t c = std::int64_t(y) * map_width + x;
  if (!cell_in_map(c)) return false;
  *cell = std::int32_t(c);
  return true;
}

// The sight sector set by set_sight_radius(unit, 1) round the scan's
// centre, for a unit of that facing: visit(cell) for every handled cell, in
// scan order, with sight_scan.cell, dx and dy set. Cells off the map are
// passed over; a row (or column) ends at its first map cell more than 3
// cells behind the line through the unit across its facing.
template <class Visit>
void walk_sight_sector(int facing, Visit&& visit) {
  sight_scan_state& s = sight_scan;
  auto handle = [&](int dx, int dy, std::int32_t cell) {
    if (dx * dx + dy * dy > s.radius_sq) return;
    s.cell = cell;
    s.dx = dx;
    s.dy = dy;
    visit(cell);
  };
  std::int32_t cell = 0;
  if (s.order == 1) {  // facing north-east: columns, each from the top
    for (int dx = -s.left; dx <= s.right; ++dx)
      for (int dy = -s.up; dy <= s.down; ++dy) {
        if (!map_cell_at(s.centre_x + dx, s.centre_y + dy, &cell)) continue;
        if (dx - dy < -3) break;
        handle(dx, dy, cell);
      }
  } else if (s.order == 2) {  // facing south-east: rows, each from the right
    for (int dy = -s.up; dy <= s.down; ++dy)
      for (int dx = s.right; dx >= -s.left; --dx) {
        if (!map_cell_at(s.centre_x + dx, s.centre_y + dy, &cell)) continue;
        // Past the line 3 cells behind: "== -4" would miss the line when
        // that cell lies off the map's right edge and look behind the unit.
        if (dx + dy < -3) break;
        handle(dx, dy, cell);
      }
  } else {
    const bool south_west = facing >= 1 && facing <= 3, north_west = facing >= 5 && facing <= 7;
    for (int dy = -s.up; dy <= s.down; ++dy)
      for (int dx = -s.left; dx <= s.right; ++dx) {
        if (!map_cell_at(s.centre_x + dx, s.centre_y + dy, &cell)) continue;
        if ((south_west && dx - dy > 3) || (north_west && dx + dy > 3)) break;
        handle(dx, dy, cell);
      }
  }
}
