// The person pass of the world step: water, triggers, holds, waits,
// arrival and one movement step for every person, with the recovery of
// units whose steps keep being refused.
#include "combat/character_ai.h"
#include "combat/skill_fields.h"
#include "combat/skill_learning.h"
#include "combat/skill_messages.h"
#include "missions/map_triggers.h"
#include "movement/collision_handling.h"
#include "movement/cannot_get_there.h"
#include "movement/movement_step.h"
#include "movement/path_requests.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "movement/wading.h"
#include "movement/world_step_internal.h"
#include "net/message_transport.h"
#include "sound/speech_lines.h"
#include "view/unit_facing.h"
#include "view/view_state.h"
#include "world/caves.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace world_step {
namespace {

// Water under the unit's centre; a centre off the map is land.
bool on_water(const unit_record& u) {
  if (!cell_in_map(u.cell)) return false;
  return walker_water_tile(tile_plane[u.cell]);
}

// Message 127: the unit's swim state and its swim charge, to every other
// machine.
void send_swim_state(int unit, const unit_record& u) {
  send_skill_state(unit, swim_skill, u.skill_active[swim_skill], {u.skill_charge[swim_skill]});
}

// Step a. False when the unit's turn ends here.
bool update_water(int unit, unit_record& u) {
  const std::uint8_t state = u.skill_active[swim_skill];
  if (state == 0) return true;
  if (state == 3) return false;  // sinking, or held by a trigger
  if (on_water(u)) {
    if (u.skill_active[beaver_skill] != 0) u.skill_active[beaver_skill] = 2;
    if (state == 1) {
      u.skill_active[swim_skill] = 2;
      if (network_game()) send_swim_state(unit, u);
      teach_skill_to_onlookers(swim_skill, unit);
      if (u.side != 1) play_unit_line(u.roster_id, "x", 8, unit);
    }
    u.sink_depth = 15;
  } else {
    if (u.skill_active[beaver_skill] != 0) u.skill_active[beaver_skill] = 1;
    u.skill_active[swim_skill] = 1;
    if (network_game()) send_swim_state(unit, u);
    u.sink_depth = 0;
  }
  return true;
}

// Step c. False when the unit holds this step.
bool update_hold(int unit, unit_record& u) {
  if (u.side == 0 || u.side == 3) {
    if (u.dest_x == 0 && u.dest_y == 0) {
      path_target_cell = u.target_cell != 0 ? u.target_cell : u.cell;
      plan_follower_path(unit);
    }
    if (!network_game() && u.companion_state > 0) {
      --u.companion_state;
      return false;
    }
  } else if ((u.side == 1 || u.side == 6) && !network_game() && u.companion_state > 0) {
    --u.companion_state;
    if (u.companion_state == 0 && u.task != 3) replan_to_target_cell(unit);
    return false;
  }
  return true;
}

// 20 refused steps: plan again.
void replan_blocked(int unit, const unit_record& u) {
  if (u.side == 1) {
    // An enemy in a fight goes for its target's cell; a target that is not
    // a unit slot leaves it on its own cell.
    path_target_cell = u.cell;
    if (u.needs_update == 2 && u.target_unit < unit_slots) path_target_cell = unit_table[u.target_unit].cell;
  } else if (u.target_cell != 0 && !(u.task != 0 && u.target_cell == -1)) {
    path_target_cell = u.target_cell;
  } else {
    path_target_cell = cell_at_pixel(u.step_x, u.step_y);
  }
  plan_unit_path(unit);
}

// 30 refused steps: the unit gives up and says so.
void give_up(int unit) {
  say_cannot_get_there(unit);
  snap_unit_to_cell(unit);
}

// In a network game a walking unit drags the unit it leads on a leash.
void drag_led_unit(int unit, const unit_record& u) {
  const int l = u.speed_flag;
  if (l == 0 || l == unit || l >= unit_slots) return;
  drag_unit_by(unit_table[std::size_t(l)], std::int64_t(u.x) - u.drawn_x, std::int64_t(u.y) - u.drawn_y,
               facing16_to_row8(u.facing));
}

// Step h.
void step_unit(int unit, unit_record& u) {
  if (u.ambush_wait != 0 || u.order_code == 3) {
    u.moving = 0;
    update_unit_cells(unit);
    return;
  }
  if (u.action == ACTION_IDLE) u.action = ACTION_WALK;
  const std::uint8_t facing = u.facing;
  update_unit_facing(unit);
  move_unit_step(unit);
  switch (u.move_state) {
    case 10:
      // Onto the centre cell; a centre off the map is not snapped to.
      if (cell_in_map(u.cell) && map_width > 0) {
        u.drawn_x = u.x;
        u.drawn_y = u.y;
        u.x = (u.cell % map_width) * 25;
        u.y = (u.cell / map_width) * 25;
      }
      break;
    case 20: replan_blocked(unit, u); break;
    case 30: give_up(unit); break;
    default: break;
  }
  if (u.facing != facing && u.wait_counter == 0) u.wait_counter = 1;  // a turn costs one step
  if (network_game() && u.moving != 0) drag_led_unit(unit, u);
}

void move_person(int unit) {
  unit_record& u = unit_table[std::size_t(unit)];
  if (!update_water(unit, u)) return;
  if (silent_world_update != 2 && run_cell_trigger(unit)) return;
  if (underground != 0 && apply_hazard_tile_damage(unit)) return;
  wade_ashore(unit);  // after the cell's trigger, which acts on whoever stands there
  if (!update_hold(unit, u)) return;
  if (u.task == 4) return;
  if (u.moving == 0) {
    u.drawn_x = u.x;
    u.drawn_y = u.y;
  }
  if (u.wait_counter > 0) {
    --u.wait_counter;
    u.moving = 1;
    return;
  }
  if (u.x == u.dest_x && u.y == u.dest_y) {
    if (u.moving != 0) {
      if (arrive_at_waypoint(unit)) return;
    } else {
      if (stop_short_of_occupied_goal(unit)) return;
      if (level_number == 4 && u.cell != u.target_cell && u.inside_state != 0 && u.task != 53) {
        path_target_cell = u.target_cell;
        plan_follower_path(unit);
      }
      return;
    }
  } else {
    u.moving = 1;
  }
  step_unit(unit, u);
}

}  // namespace

void move_persons() {
  const int people = clamp_slots(people_count);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.boat_plus_one != 0 || u.hidden != 0 || u.task == 53) continue;
    move_person(s);
  }
}

}  // namespace world_step
