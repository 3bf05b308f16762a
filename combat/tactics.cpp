/*
 * Finds moves for computer-led units from the shared unit table and the map, then plans a path or
 * hands the unit to join_fight. The questions about hiding, relative position and clear lines feed
 * the moves: a firing cell needs a clear line, a flanker must share the searcher's quadrant, and a
 * confirmed target must not be hidden. Goals reach the path planner through the shared
 * path_target_cell, so it is written just before plan_unit_path.
 */
#include "combat/tactics.h"

#include <cstdlib>

#include "combat/ai_units.h"
#include "combat/join_fight.h"
#include "combat/line_of_sight.h"
#include "combat/sight_scan.h"
#include "combat/spotting.h"
#include "movement/path_requests.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

using namespace ai;

namespace {

bool slot_ok(int slot) { return slot >= 0 && slot < unit_slots; }

// The grid of every second cell from 8 before the unit to 6 past it on
// both axes, columns outer, the unit's own cell left out: visit(cell)
// returning true ends the walk, and the result.
template <class Visit>
bool walk_grid(const unit_record& u, Visit&& visit) {
  // Eight columns by eight rows, reaching further left and up than right and down: a unit at
  // column 20 gets columns 12, 14 and so on to 26. The first hit in this order wins, not the
  // nearest.
  int cx = 0, cy = 0;
  if (!cell_xy(u, &cx, &cy)) return false;
  for (int x = cx - 8; x <= cx + 6; x += 2)
    for (int y = cy - 8; y <= cy + 6; y += 2) {
      std::int32_t cell = 0;
      if ((x == cx && y == cy) || !map_cell_at(x, y, &cell)) continue;
      if (visit(cell)) return true;
    }
  return false;
}

void tactics_plan_to(int slot, std::int32_t cell) {
  path_target_cell = cell;
  plan_unit_path(slot);
}

// Either distance between the two positions above the limit, in pixels
// (64 bits: positions come from files).
bool farther_than(const unit_record& a, const unit_record& b, std::int64_t limit) {
  // Each axis is tested alone, so 60 pixels across and 60 down is not farther than 75.
  return std::llabs(std::int64_t(a.x) - b.x) > limit || std::llabs(std::int64_t(a.y) - b.y) > limit;
}

}  // namespace

// The first active skill in this order decides alone: a moving unit with skill 13 at 1 is visible
// even if a later skill would hide it. A standing camouflaged unit is hidden at 80 pixels on one
// axis and seen at 75. A bad slot counts as not hidden.
int beyond_reach(int hidden, int observer) {
  if (!slot_ok(hidden) || !slot_ok(observer)) return 0;
  const unit_record& u = unit(hidden);
  const unit_record& o = unit(observer);
  if (u.skill_active[13] == 1) return u.moving == 0 ? 1 : 0;                           // in ambush
  if (u.skill_active[3] != 0) return u.moving == 0 && farther_than(u, o, 75) ? 1 : 0;  // camouflage
  if (u.skill_active[6] != 0) return farther_than(u, o, 100) ? 1 : 0;                  // the dialect
  if (u.skill_active[14] != 0 || u.skill_active[15] == 2)
    return farther_than(u, o, u.body_class == 6 ? 74 : 24) ? 1 : 0;  // deer or beaver skin
  return 0;
}

// Equal coordinates are neither left nor above, so two units on one spot give 6, the same answer
// as a bad slot.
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
  // With the target at column 50, row 40, quadrant 10 gives column 53, row 50, and quadrant 14
  // gives column 53, row 30. The goal only moves right, so the left edge needs no test.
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
  // The walk leaves its result in the shared sight_block, which must be read before another line
  // is walked.
  return sight_block == 0 ? 1 : 0;
}

int seek_fighting_comrade(int slot) {
  if (!slot_ok(slot)) return 0;
  const unit_record& u = unit(slot);
  if (u.companion_state >= 1 || u.wait_counter != 0 || u.action != 0) return 0;
  int best = -1;
  std::int64_t best_sum = 0;
  const int people = people_in_use();
  for (int j = 0; j < people; ++j) {
    const unit_record& c = unit(j);
    // needs_update 2 marks an engaged unit; a fight against an animal draws nobody in.
    if (j == slot || c.status != 0 || c.side != enemy || c.needs_update != 2) continue;
    if (!names_unit(c.target_unit) || unit(c.target_unit).side == animal) continue;
    const std::int64_t sum = std::llabs(std::int64_t(c.x) - u.x) + std::llabs(std::int64_t(c.y) - u.y);
    if (sum >= 1001 || (best >= 0 && sum > best_sum)) continue;
    best = j;  // a tie goes to the later slot
    best_sum = sum;
  }
  if (best < 0) return 0;
  tactics_plan_to(slot, unit(best).cell);
  return 1;
}

int fall_back(int slot) {
  if (!slot_ok(slot)) return 0;
  const unit_record& u = unit(slot);
  // Facing 3 with 7 rows and 4 columns gives a goal 7 rows up and 4 columns right. A goal off the
  // map returns 0 without a second draw.
  const int rows = 5 + random_below(5), columns = random_below(10);
  int cx = 0, cy = 0;
  if (!cell_xy(u, &cx, &cy)) return 0;
  const int f = u.facing;
  const int dy = f <= 8 ? -rows : rows;  // away from where it looks
  const int dx = (f <= 4 || f >= 13) ? columns : -columns;
  std::int32_t cell = 0;
  if (!map_cell_at(cx + dx, cy + dy, &cell)) return 0;
  tactics_plan_to(slot, cell);
  return 1;
}

int join_fight_in_progress(int slot) {
  if (!slot_ok(slot)) return 0;
  unit_record& g = unit(slot);
  const bool guard_hostile = g.side == enemy || g.side == animal;
  const int guarded = g.npc_state;
  const bool guards_an_enemy = names_unit(guarded) && unit(guarded).side == enemy;
  const int people = people_in_use();
  // Slot order decides, not distance: the first fitting fighter is joined.
  for (int j = 0; j < people; ++j) {
    const unit_record& c = unit(j);
    if (c.status != 0 || c.hidden != 0 || c.inside_state != 0 || c.npc_state == 255) continue;
    if (guard_hostile && c.side == enemy) continue;
    if (c.action != 3 && c.action != 4) continue;
    const bool fights = guards_an_enemy ? c.target_unit == guarded
                                        : names_unit(c.target_unit) && unit(c.target_unit).side == enemy;
    if (!fights) continue;
    g.action = 3;
    join_fight(slot, j);
    return 1;
  }
  return 0;
}

int seek_firing_cell(int slot) {
  if (!slot_ok(slot)) return 0;
  unit_record& u = unit(slot);
  const int target = u.target_unit;
  if (!names_unit(target)) return 0;
  ignored_unit = slot;
  const bool found = walk_grid(u, [&](std::int32_t cell) {
    if (is_cell_blocked(cell) != 0 || trace_clear_line(slot, target, cell) == 0) return false;
    u.action = 6;  // turns, then attacks
    tactics_plan_to(slot, cell);
    return true;
  });
  if (found) return 1;
  // No cell served, so the unit closes in, yet 0 is returned and engaged_decision still goes on to
  // confirm_target.
  u.action = 4;
  join_fight(slot, target);
  return 0;
}

int call_flanker(int searcher, int target) {
  if (!slot_ok(searcher) || !names_unit(target)) return 0;
  const int quadrant = relative_quadrant(searcher, target);
  return walk_grid(unit(searcher),
                   [&](std::int32_t cell) {
                     const int f = unit_on_cell(cell);
                     if (f < 0 || f == searcher) return false;
                     unit_record& u = unit(f);
                     if (u.side != enemy || u.needs_update != 1) return false;  // flankers are ready enemies
                     // flank_cell plans the path as a side effect, so it comes last, once the
                     // other tests have passed.
                     if (relative_quadrant(f, target) != quadrant || flank_cell(f, target, quadrant) == 0)
                       return false;
                     u.action = 8;
                     // Marked engaged, so a later call no longer takes this unit for a free
                     // flanker.
                     u.needs_update = 2;
                     u.target_unit = std::uint8_t(target);
                     return true;
                   })
             ? 1
             : 0;
}

int confirm_target(int slot) {
  if (!slot_ok(slot)) return 0;
  unit_record& u = unit(slot);
  const int code = u.sprite_code;
  const int radius = (code >= 5 && code <= 13) || (code >= 46 && code <= 50) ? 11 : 10;
  const int target = u.target_unit;
  int cx = 0, cy = 0;
  bool seen = false;
  if (names_unit(target) && cell_xy(u, &cx, &cy)) {
    for (int dy = -radius; dy <= radius && !seen; ++dy)
      for (int dx = -radius; dx <= radius && !seen; ++dx) {
        const int x = cx + dx, y = cy + dy;
        std::int32_t cell = 0;
        // A circle inside the square: with radius 10 the offset 6, 8 makes 100 and is in, while 8,
        // 7 makes 113 and is out.
        if (dx * dx + dy * dy > radius * radius || x < 1 || y < 1 || x > map_width - 2 || y > map_height - 2 ||
            !map_cell_at(x, y, &cell))
          continue;
        const int t = unit_on_cell(cell);
        seen = t == target && (unit(t).side == own || unit(t).side == allied) && beyond_reach(t, slot) == 0;
      }
  }
  if (!seen) {
    // A lost target makes the unit ready again, open to ready_decision; target_unit keeps its old
    // value.
    u.action = 0;
    u.needs_update = 1;
    return 0;
  }
  const int people = people_in_use();
  for (int j = 0; j < people; ++j) {
    const unit_record& c = unit(j);
    if (c.status == 0 && c.side == enemy && c.needs_update == 2 && c.target_unit == target) join_fight(j, target);
  }
  return 1;
}
