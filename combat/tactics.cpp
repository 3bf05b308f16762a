#include "combat/tactics.h"

#include <cstdlib>

#include "combat/ai_units.h"
#include "combat/line_of_sight.h"
#include "movement/path_requests.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

using namespace ai;

namespace {

bool slot_ok(int slot) { return slot >= 0 && slot < unit_slots; }

// Either distance between the two positions above the limit, in pixels
// (64 bits: positions come from files).
bool farther_than(const unit_record& a, const unit_record& b, std::int64_t limit) {
  return std::llabs(std::int64_t(a.x) - b.x) > limit || std::llabs(std::int64_t(a.y) - b.y) > limit;
}

}  // namespace

int beyond_reach(int hidden, int observer) {
  if (!slot_ok(hidden) || !slot_ok(observer)) return 0;
  const unit_record& u = unit(hidden);
  const unit_record& o = unit(observer);
  if (u.skill_active[13] == 1) return u.moving == 0 ? 1 : 0;  // in ambush
  if (u.skill_active[3] != 0) return u.moving == 0 && farther_than(u, o, 75) ? 1 : 0;  // camouflage
  if (u.skill_active[6] != 0) return farther_than(u, o, 100) ? 1 : 0;                  // the dialect
  if (u.skill_active[14] != 0 || u.skill_active[15] == 2)
    return farther_than(u, o, u.body_class == 6 ? 74 : 24) ? 1 : 0;  // deer or beaver skin
  return 0;
}

int relative_quadrant(int unit_slot, int other) {
  if (!slot_ok(unit_slot) || !slot_ok(other)) return 6;
  const unit_record& u = unit(unit_slot);
  const unit_record& o = unit(other);
  const bool left = u.x < o.x, above = u.y < o.y;
  if (left) return above ? 10 : 14;
  return above ? 2 : 6;
}

int flank_cell(int flanker, int target, int quadrant) {
  if (!slot_ok(flanker) || !slot_ok(target) || map_width <= 0) return 0;
  const std::int32_t from = unit(target).cell;
  if (!cell_in_map(from)) return 0;
  const int tx = from % map_width, ty = from / map_width;
  int gx = 0, gy = 0;
  bool fits = false;
  switch (quadrant) {
    case 2: gx = tx + 10, gy = ty + 3, fits = gx < map_width - 2 && gy < map_height - 2; break;
    case 6: gx = tx + 10, gy = ty - 3, fits = gx < map_width - 2 && gy > 0; break;
    case 10: gx = tx + 3, gy = ty + 10, fits = gx < map_width - 2 && gy < map_height - 2; break;
    case 14: gx = tx + 3, gy = ty - 10, fits = gx < map_width - 2 && gy > 0; break;
    default: break;
  }
  if (!fits) return 0;
  path_target_cell = gy * map_width + gx;
  plan_unit_path(flanker);
  return 1;
}

int trace_clear_line(int unit_slot, int other, std::int32_t cell) {
  if (!slot_ok(unit_slot) || !slot_ok(other)) return 0;
  // Walked as a shot from that cell would be, the cell also its stop cell.
  walk_sight_line(cell, unit(other).cell_tl, cell);
  return sight_block == 0 ? 1 : 0;
}
