#include "movement/movement_step.h"

#include <algorithm>
#include <cstdint>

#include "movement/collision_handling.h"
#include "movement/collisions.h"
#include "movement/free_neighbour_cell.h"
#include "movement/member_places.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/step_passability.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "movement/unit_stepping.h"
#include "net/network.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int step_lone_task = 2, step_messenger_task = 56;
constexpr int ramp_down_west = 734, ramp_level = 735, ramp_up_west = 736;

// The top-left pixel of the cell a coordinate lies in (rounded down).
std::int32_t cell_origin(std::int32_t p) {
  const std::int64_t q = std::int64_t(p) / 25 - (p % 25 < 0 ? 1 : 0);
  return std::int32_t(std::max<std::int64_t>(q * 25, INT32_MIN));
}

std::int32_t with_offset(std::int32_t y, std::int8_t offset) {
  return std::int32_t(std::uint32_t(y) + std::uint32_t(std::int32_t(offset)));
}

void count_refused(unit_record& u) {
  if (u.move_state < 255) ++u.move_state;
}

// The drawn offset of a unit walking west or east over the ramp tiles.
void follow_ramp(unit_record& u) {
  const int tile = cell_in_map(u.cell) ? tile_plane[u.cell] : -1;
  int offset = u.draw_offset_y;
  if (tile == ramp_down_west || tile == ramp_up_west) {
    const int down = tile == ramp_down_west ? 2 : -2;
    if (u.facing == 4) offset += down;
    else if (u.facing == 12) offset -= down;
  } else if (tile != ramp_level) {
    offset = 0;
  }
  u.draw_offset_y = std::int8_t(std::clamp(offset, -128, 127));
}

// A step onto a cliff: back onto the cell it stood on, then plan again.
void back_off_cliff(int unit, unit_record& u, const step_start& before) {
  if (level_number == 4 && u.inside_state != 0) clear_adjacent_items(unit);
  count_refused(u);
  u.drawn_x = u.x;
  u.drawn_y = u.y;
  u.x = cell_origin(before.x);
  u.y = cell_origin(before.y);
  u.facing = before.facing;
  update_unit_cells(unit);
  path_target_cell = u.target_cell;
  plan_unit_path(unit);
  u.wait_counter = 5;
}

void complete_step(int unit, unit_record& u, const step_start& before, bool landing) {
  u.path_state = 0;
  u.drawn_x = before.x;
  u.drawn_y = with_offset(before.y, u.draw_offset_y);
  if (!landing) follow_ramp(u);
  update_unit_cells(unit);
  u.moving = 1;
  u.move_state = 0;
  if (network_mode != 0 && own_machine_index == 0) {
    u.stepped = 1;
    u.change_bits |= 1;
  }
}

bool beyond(std::int32_t dest, std::int32_t at, std::int32_t step) {
  return dest < std::int64_t(at) - step || dest > std::int64_t(at) + step;
}

}  // namespace

void move_unit_step(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const step_start before{u.x, u.y, u.facing};
  set_move_speed(unit);
  const bool landing = !beyond(u.dest_x, u.x, move_step_x) && !beyond(u.dest_y, u.y, move_step_y);
  if (landing) {
    u.x = u.dest_x;
    u.y = u.dest_y;
  } else {
    step_in_direction(u.facing, unit);
  }
  switch (test_unit_step(unit)) {
    case STEP_REFUSED:
      count_refused(u);
      u.x = before.x;
      u.y = before.y;
      u.facing = before.facing;
      update_unit_cells(unit);
      return;
    case STEP_TOO_STEEP: back_off_cliff(unit, u, before); return;
    default: break;
  }
  switch (handle_collision(unit, before)) {
    case collision_outcome::step_ends: return;
    case collision_outcome::passes: break;
    case collision_outcome::goes_on:
      if (stop_short_of_occupied_goal(unit)) {
        u.drawn_x = before.x;
        u.drawn_y = with_offset(before.y, u.draw_offset_y);
        update_unit_cells(unit);
        return;
      }
      break;
  }
  complete_step(unit, u, before, landing);
}

bool stop_short_of_occupied_goal(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  const std::int64_t dx = std::int64_t(u.step_x) - u.x, dy = std::int64_t(u.step_y) - u.y;
  if (dx < -50 || dx > 50 || dy < -50 || dy > 50) return false;
  const std::int32_t goal = goal_pixel_cell(unit);
  if (goal < 0) return false;
  const int count = std::clamp<std::int32_t>(unit_count, 0, unit_slots);
  for (int s = 0; s < count; ++s) {
    const unit_record& w = unit_table[std::size_t(s)];
    if (s == unit || w.status != 0 || w.hidden != 0 || w.task == step_lone_task || w.moving != 0 || w.cell != goal)
      continue;
    // The crew of a boat sit in it: a rower over the cell a member makes
    // for to board that boat does not turn him back. Anybody else sent there
    // stops short of the rower as of any friend.
    if (w.boat_plus_one != 0 && u.boat_passenger != 0 && u.boat == w.boat_plus_one - 1) continue;
    if (!units_may_overlap(unit, s)) continue;
    const int size = (u.action == ACTION_APPROACH || u.task == step_messenger_task) ? 4 : 1;
    if (size == 1 && (u.side == 0 || u.side == 3)) {
      // One of the player's takes the free cell nearest the goal on its
      // side, out of a doorway: the nearest cell to him could be the door
      // he came through, where he stood for good. His order now ends there.
      // (A goal walled in all round keeps the ring round it.)
      const std::int32_t beside = free_cell_beside(unit, goal);
      if (beside >= 0) {
        unit_record& walker = unit_table[std::size_t(unit)];
        walker.dest_x = walker.step_x = (beside % map_width) * 25;
        walker.dest_y = walker.step_y = (beside / map_width) * 25;
        mark_ring_slot(goal, beside);
      } else if (!nearest_free_neighbour_cell(unit, goal, size)) {
        return false;
      }
      move_order_now_ends_at(unit, goal_pixel_cell(unit));
    } else if (!nearest_free_neighbour_cell(unit, goal, size)) {
      return false;
    }
    // The cell beside the goal ends the walk: what is left of its route
    // leads to the goal, or past it, where it does not go. A loop runs on
    // from there, the cell beside standing for the point the friend holds.
    if (!walks_drawn_loop(u)) finish_route(unit);
    return true;
  }
  return false;
}
