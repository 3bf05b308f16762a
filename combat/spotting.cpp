#include "combat/spotting.h"

#include <algorithm>

#include "app/call_log.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Marks the square of cells within `radius` of the unit's centre cell.
void see_square(int unit, int radius) {
  if (unit < 0 || unit >= unit_slots || sight_owner_plane == nullptr || map_width <= 0) return;
  const std::int32_t cell = unit_table[std::size_t(unit)].cell;
  if (!cell_in_map(cell)) return;
  const int col = cell % map_width, row = cell / map_width;
  const int x0 = std::max(0, col - radius), x1 = std::min(map_width - 1, col + radius);
  const int y0 = std::max(0, row - radius), y1 = std::min(map_height - 1, row + radius);
  for (int y = y0; y <= y1; ++y) std::fill_n(sight_owner_plane + std::size_t(y) * std::size_t(map_width) + x0, x1 - x0 + 1, 1);
}

}  // namespace

void scan_for_enemies(int unit) {
  note_call("scan_for_enemies", unit);
  see_square(unit, 10);
}

void reveal_radius_10(int unit) {
  note_call("reveal_radius_10", unit);
  see_square(unit, 10);
}

void wild_bear_watch(int unit) { note_call("wild_bear_watch", unit); }
