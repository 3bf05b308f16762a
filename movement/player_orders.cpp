#include "movement/player_orders.h"

#include "movement/movement_step.h"
#include "movement/path_requests.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int patrol_task = 2;

bool order_slot(int unit) { return unit >= 0 && unit < unit_slots; }
unit_side_record& record_of(int unit) { return unit_side_records[std::size_t(unit)]; }

// The actions of a unit that walks: on his own, to an item, into a
// building. Any other is a fight's (or a cannon's, a rout's, a trap's).
bool walking_action(std::uint8_t action) {
  return action == ACTION_IDLE || action == ACTION_WALK || action == ACTION_WALK_TO_PICK_UP ||
         action == ACTION_ENTER_BUILDING;
}

// The target cell follows the unit's goal (step_x, step_y), when it lies on
// the map.
void target_goal_cell(unit_record& u, int unit) {
  const std::int32_t goal = goal_pixel_cell(unit);
  if (cell_in_map(goal)) u.target_cell = goal;
}

}  // namespace

void note_move_order(int unit) {
  if (!order_slot(unit)) return;
  const std::int32_t goal = unit_table[std::size_t(unit)].target_cell;
  if (!cell_in_map(goal)) {
    forget_player_order(unit);
    return;
  }
  unit_side_record& r = record_of(unit);
  const auto stored = std::uint32_t(goal) + 1;
  for (int i = 0; i < 3; ++i) r.order_goal[i] = std::uint8_t(stored >> (8 * i));
  r.player_order = move_order;
}

void move_order_now_ends_at(int unit, std::int32_t cell) {
  if (player_order_of(unit) != move_order || !cell_in_map(cell)) return;
  unit_side_record& r = record_of(unit);
  const auto stored = std::uint32_t(cell) + 1;
  for (int i = 0; i < 3; ++i) r.order_goal[i] = std::uint8_t(stored >> (8 * i));
}

void note_drawn_route(int unit) {
  if (!order_slot(unit)) return;
  forget_player_order(unit);
  record_of(unit).player_order = drawn_route;
}

void forget_player_order(int unit) {
  if (!order_slot(unit)) return;
  unit_side_record& r = record_of(unit);
  r.player_order = no_player_order;
  for (std::uint8_t& b : r.order_goal) b = 0;
}

void replace_player_order(int unit) {
  if (!order_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (player_order_of(unit) == drawn_route && walks_drawn_loop(u)) u.patrol_index = 0;
  forget_player_order(unit);
}

void end_walk_where_standing(int unit) {
  if (!order_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  unit_side_record& r = record_of(unit);
  const std::int32_t old_goal = move_order_goal(unit);
  forget_player_order(unit);
  if (walks_drawn_loop(u)) u.patrol_index = 0;
  if (!walking_action(u.action)) {
    // In a fight he fights on: only the walk he was on before it goes, as
    // the fight's halt drops it for one who walks no order.
    drop_route_for_fight(unit);
    if (r.pending_path != 0 && old_goal >= 0 && r.pending_goal == old_goal) r.pending_path = 0;
    target_goal_cell(u, unit);
    return;
  }
  finish_route(unit);
  r.pending_path = 0;
  snap_unit_to_cell(unit);
  target_goal_cell(u, unit);
  // Nothing is taken or entered on his own cell; one already on it is idle.
  if (u.action != ACTION_IDLE)
    u.action = u.moving == 0 && u.x == u.dest_x && u.y == u.dest_y ? ACTION_IDLE : ACTION_WALK;
}

void end_walk_for_fight(int unit) {
  if (!order_slot(unit)) return;
  record_of(unit).pending_path = 0;
  target_goal_cell(unit_table[std::size_t(unit)], unit);
}

void forget_every_player_order() {
  for (int s = 0; s < unit_slots; ++s) forget_player_order(s);
}

std::uint8_t player_order_of(int unit) { return order_slot(unit) ? record_of(unit).player_order : no_player_order; }

std::int32_t move_order_goal(int unit) {
  if (player_order_of(unit) != move_order) return -1;
  const unit_side_record& r = record_of(unit);
  const std::uint32_t stored = r.order_goal[0] | std::uint32_t(r.order_goal[1]) << 8 |
                               std::uint32_t(r.order_goal[2]) << 16;
  const std::int32_t goal = std::int32_t(stored) - 1;
  return cell_in_map(goal) ? goal : -1;
}

bool walks_drawn_loop(const unit_record& u) {
  return u.is_object == 0 && u.task != patrol_task && u.patrol_index != 0;
}

bool walk_on_after_fight(int unit) {
  if (player_order_of(unit) == no_player_order) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  if (player_order_of(unit) == drawn_route) {
    if (u.last_waypoint == 0 || u.last_waypoint >= waypoint_slots) {
      forget_player_order(unit);
      return false;
    }
    // Where the fight left him is a point of his way: arriving there takes
    // him on to the route's next point.
    const waypoint& last = u.waypoints[u.last_waypoint];
    u.step_x = last.x;
    u.step_y = last.y;
    u.moving = 1;
    u.action = ACTION_WALK;
    return true;
  }
  const std::int32_t goal = move_order_goal(unit);
  if (goal < 0 || goal == u.cell) {
    forget_player_order(unit);
    return false;
  }
  path_target_cell = goal;
  plan_unit_path(unit);
  u.action = ACTION_WALK;
  return true;
}
