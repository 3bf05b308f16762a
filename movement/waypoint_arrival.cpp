// The arrival of a walking unit on its destination point.
#include <algorithm>

#include "combat/barricade.h"
#include "combat/carried_items.h"
#include "combat/skill_fields.h"
#include "combat/trap_skill.h"
#include "movement/arrival_pickup.h"
#include "movement/movement_step.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "ui/string_notice.h"
#include "ui/unit_turning.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int trap_item = 6;
constexpr int fort_yard_cell = 35600;  // where trap-laying raiders go when out of traps
constexpr int arrival_delivered_messenger_task = 55, settled_task = 52;
constexpr int fort_order = 52;

bool arrival_network_master() { return network_mode != 0 && own_machine_index == 0; }

bool present_slot(std::int64_t s) { return s >= 0 && s < unit_slots && unit_table[std::size_t(s)].status == 0; }

void mark_route_sent(unit_record& u) {
  if (arrival_network_master()) u.change_bits |= 0x1000;
}

void aim_at_waypoint(unit_record& u, int index) {
  u.dest_x = u.waypoints[index].x;
  u.dest_y = u.waypoints[index].y;
}

bool on_goal(const unit_record& u) { return u.x == u.step_x && u.y == u.step_y; }

// The selected unit is building a barricade: this one stops to help.
bool stops_to_build(unit_record& u) {
  if (!present_slot(selected_unit)) return false;
  if (unit_table[std::size_t(selected_unit)].skill_active[barricade_skill] != 1) return false;
  u.skill_active[barricade_skill] = 2;
  u.ambush_wait = 8;
  return true;
}

// The route's next waypoint, its loop, or its end. True ends the turn.
bool follow_route(int unit, unit_record& u) {
  if (u.waypoint_index < u.last_waypoint) {
    if (stops_to_build(u)) return true;
    ++u.waypoint_index;
    aim_at_waypoint(u, u.waypoint_index);
    // Each lap of a loop makes for its last point again, so that a friend
    // standing there is stepped beside on every lap, not only the first.
    // (The leg back to the first point keeps its goal: it starts beside
    // that friend.)
    if (walks_drawn_loop(u)) {
      u.step_x = u.waypoints[u.last_waypoint].x;
      u.step_y = u.waypoints[u.last_waypoint].y;
    }
    u.wait_counter = u.waypoints[u.waypoint_index].wait;
    u.moving = 1;
    mark_route_sent(u);
    return true;
  }
  u.waypoint_index = 0;
  if (walks_drawn_loop(u)) {
    aim_at_waypoint(u, 0);
    u.action = ACTION_WALK;
    mark_route_sent(u);
    return true;
  }
  finish_route(unit);
  if (on_goal(u)) return false;
  if (u.task == 0) path_target_cell = u.target_cell;
  else if (unit < first_npc_slot) path_target_cell = goal_pixel_cell(unit);
  else path_target_cell = u.cell;
  plan_follower_path(unit);
  mark_route_sent(u);
  return true;
}

enum class trap_outcome { none, laid, refused };

trap_outcome lay_armed_trap(int unit, unit_record& u) {
  if (u.skill_active[trap_skill] != 2) return trap_outcome::none;
  if (network_mode != 0) return set_trap(unit) ? trap_outcome::laid : trap_outcome::none;
  if (u.side != 0 || underground) return trap_outcome::none;
  if (base_mode && inside_own_fort(u)) {
    show_string_notice(21950, 20548);
    u.skill_active[trap_skill] = 0;
    redraw_skill_bar(1);
    return trap_outcome::refused;
  }
  return set_trap(unit) ? trap_outcome::laid : trap_outcome::none;
}

// A raider laying traps in the fort; false when it ran out and turns back.
bool raider_lays_trap(int unit, unit_record& u) {
  if (u.skill_state[trap_skill] == 1) {
    set_trap(unit);
    return true;
  }
  if (drop_item_near(trap_item, u.cell, unit, 0) == 0) return true;
  if (has_item(unit, trap_item, 1)) return true;
  u.task = 0;
  path_target_cell = fort_yard_cell;
  plan_unit_path(unit);
  return false;
}

// A goal cell nobody can stand on (the flag's pole, a wall): the planner
// sent the unit to a free cell beside it, where its walk ends. Planned
// again it would come back to that cell, and walk on the spot for ever,
// neither idle nor answering an enemy by itself.
bool goal_cell_closed(int unit) {
  const std::int32_t cell = goal_pixel_cell(unit);
  if (!cell_in_map(cell)) return false;
  const std::int32_t asked_for = ignored_unit;
  ignored_unit = unit;
  const bool closed = is_cell_blocked(cell) != 0 && is_cell_usable(cell) == 0;
  ignored_unit = asked_for;
  return closed;
}

// The end of a walk, by the action the unit walked for. False when it must
// walk on.
bool end_walk(int unit, unit_record& u) {
  switch (u.action) {
    case ACTION_WALK:
      if (!on_goal(u) && goal_cell_closed(unit)) {
        u.step_x = u.x;  // as near as it gets: its own cell is its goal
        u.step_y = u.y;
      }
      if (u.task == 0 && !on_goal(u)) {
        path_target_cell = u.target_cell != 0 ? u.target_cell : goal_pixel_cell(unit);
        plan_follower_path(unit);
        return false;
      }
      u.action = ACTION_IDLE;
      if (u.formation_state != 0) {
        u.facing = std::uint8_t(u.formation_state - 1);
        u.formation_state = 0;
      }
      break;
    case ACTION_WALK_TO_FIRE:
      u.action = ACTION_ATTACK;
      u.needs_update = 2;
      // A duellist turns back to face its opponent.
      if (u.action_step > 1 && present_slot(std::int64_t(u.action_step) - 2)) {
        u.target_unit = std::uint8_t(u.action_step - 2);
        turn_unit_around(unit, 1);
      }
      break;
    case ACTION_FLANK:
      if (!present_slot(u.target_unit)) {
        u.action = ACTION_IDLE;
        break;
      }
      path_target_cell = unit_table[u.target_unit].cell;
      u.action = ACTION_APPROACH;
      plan_unit_path(unit);
      break;
    case ACTION_ENTER_BUILDING:
      u.action = ACTION_IN_BUILDING;
      u.status = 2;
      u.anim_counter = 0;
      break;
    default: break;
  }
  return true;
}

}  // namespace

void finish_route(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  u.waypoint_index = 0;
  u.last_waypoint = 0;
}

void drop_route_for_fight(int unit) {
  if (unit < 0 || unit >= unit_slots || unit >= first_npc_slot) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  if (walks_drawn_loop(u) || player_order_of(unit) == drawn_route) return;
  finish_route(unit);
  if (player_order_of(unit) == no_player_order && u.task == 0) end_walk_for_fight(unit);
}

bool arrive_at_waypoint(int unit) {
  if (unit < 0 || unit >= unit_slots) return true;
  unit_record& u = unit_table[std::size_t(unit)];
  // A route index past the list (from a file or a peer) ends the route.
  if (u.last_waypoint >= waypoint_slots) u.last_waypoint = 0;
  if (u.last_waypoint != 0 && follow_route(unit, u)) return true;

  switch (lay_armed_trap(unit, u)) {
    case trap_outcome::laid: return true;
    case trap_outcome::refused: return false;
    case trap_outcome::none: break;
  }
  if (base_mode && (u.task == 6 || u.task == 7) && !raider_lays_trap(unit, u)) return false;
  if (u.action == ACTION_WALK_TO_PICK_UP) pick_up_on_arrival(unit);

  u.moving = 0;
  if (u.status_icon == 101) u.status_icon = 0;  // a refused parley is forgotten
  if (u.task == arrival_delivered_messenger_task) {
    u.ambush_wait = 1;
    u.task = settled_task;
    u.action_timer = 0;
    u.action = ACTION_IDLE;
    return true;
  }
  if (u.order_code == fort_order) {
    u.order_code = 0;
    unit_side_records[std::size_t(unit)].fort_bound = 0;
    u.patrol_index = 0;
  }
  if (!end_walk(unit, u)) return false;
  // The walk is over, unless a fight caught him on its last point: the
  // player's order is carried out.
  if (u.action != ACTION_ATTACK && u.action != ACTION_APPROACH) forget_player_order(unit);
  return true;
}
