#include "combat/reinforcements.h"

#include <cstdint>

#include "combat/corpses.h"
#include "combat/level_counters.h"
#include "combat/unit_update.h"
#include "movement/path_requests.h"
#include "movement/unit_cells.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr int cell_px = 25;
constexpr int tries = 21;

struct point {
  std::int64_t x, y;
};

// Where the reinforcement enters, by level (H and W the map's rows and
// columns).
point entry_point(const unit_record& u) {
  const std::int64_t w = map_width, h = map_height;
  switch (level_number) {
    case 2:
      if (mission_countdown < 1500) return {750 + cell_px * random_below(20), 0};
      return {0, cell_px * random_below(20)};
    case 5: return {0, 25};
    case 8: return {1000, cell_px * (h - 1)};
    case 11: {
      const std::int64_t x = cell_px * random_below(30);
      return {x, random_below(2) == 0 ? 0 : cell_px * (h - 1)};
    }
    case 14: return {u.x, 25};
    case 20:
    case 25:
    case 30:
    case 31: return {cell_px * random_below(int(w - 1)), 0};
    case 22: return {20, cell_px * (h - 1)};
    case 36:
      switch (random_below(4)) {
        case 0: return {0, cell_px * random_below(int(h))};
        case 1: return {cell_px * random_below(int(w)), 0};
        case 2: return {cell_px * random_below(int(w)), cell_px * (h - 1)};
        default: return {cell_px * (w - 1), cell_px * random_below(int(h))};
      }
    default: return {u.x, 0};
  }
}

// The next point tried after a blocked one.
point next_try(point p) {
  switch (level_number) {
    case 2: return {p.x + cell_px, p.y};
    case 5: return {p.x, p.y + cell_px};
    case 8: return {p.x + cell_px, p.y};
    case 14: return {random_below(10), p.y};
    default: return {cell_px * random_below(int(map_width - 1)), p.y};
  }
}

// The cell under the unit's centre is on the map, open and free.
bool free_entry(point p) {
  const std::int32_t c = cell_at_pixel(p.x + 12, p.y + 12);
  return c >= 0 && is_cell_blocked(c) == 0 && occupancy_plane[c] == 0;
}

}  // namespace

void respawn_unit_at_map_edge(int unit) {
  if (unit < 0 || unit >= unit_slots || unit % 2 == 0) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.sink_depth != 0 || map_width <= 0) return;
  const std::int32_t old_cell = cell_at_pixel(std::int64_t(u.x) + 12, std::int64_t(u.y) + 12);
  leave_body(unit, old_cell);
  end_fights_with(unit);  // he fell there: whoever fought him is done with him
  u.status = 0;
  u.health = u.max_health;
  u.task = 55;
  u.target_cell = old_cell;
  u.needs_update = 1;
  u.formation_state = 1;
  u.sink_depth = 0;
  point p = entry_point(u);
  const std::int32_t asking = ignored_unit;
  ignored_unit = unit;
  for (int t = 0; t < tries; ++t) {
    if (t > 0) p = next_try(p);
    if (!free_entry(p)) continue;
    ignored_unit = asking;
    u.x = std::int32_t(p.x);
    u.y = std::int32_t(p.y);
    update_unit_cells(unit);
    // Planned afresh, as a man placed on the map: the attempts of his last
    // life would make the planner give up on his post at once.
    u.path_state = 0;
    path_target_cell = old_cell;
    plan_unit_path(unit);
    u.ambush_wait = 0;  // standing still
    u.task = 1;
    u.companion_state = 10;  // hold timer
    u.inside_state = 0;
    count_up(level_counter_6);
    ++level_spare_value;  // reinforcements brought back
    return;
  }
  ignored_unit = asking;
  u.status = 1;
}
