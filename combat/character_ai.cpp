/*
 * Runs one decision step for the people slots. Each unit first passes the checks shared by all:
 * out of play, scripted task, boarding, rout and ring order. A unit still left then goes to the
 * branch for its side: hero, ally, supplier or everybody else. Any stage can end a unit's turn,
 * and a few end the step for the slots after it too. The branches pace themselves by the unit's
 * action_timer, and walking goals reach the path planner through the shared path_target_cell.
 */
#include "combat/character_ai.h"

#include <cstring>

#include "app/call_log.h"
#include "combat/ai_support.h"
#include "combat/ai_units.h"
#include "combat/damage.h"
#include "combat/level_counters.h"
#include "combat/melee.h"
#include "combat/patrol_points.h"
#include "combat/scripted_roles.h"
#include "combat/skill_charge.h"
#include "combat/target_search.h"
#include "missions/fort_walks.h"
#include "missions/scripted_speech.h"
#include "missions/tutorial_state.h"
#include "movement/boats.h"
#include "movement/free_neighbour_cell.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "ui/game_screen.h"
#include "ui/mission_end.h"
#include "view/animation_clocks.h"
#include "view/view_state.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

using namespace ai;

namespace {

constexpr int action_idle = 0, action_pick_up = 2, action_approach = 4, action_routed = 9, action_away = 13;
constexpr int order_hunt = 9, order_with_me = 10, order_pick_up_beside = 13;
constexpr int timer_full = 100;
constexpr int no_slot = 201;

bool character_single_play() { return network_mode == 0; }
bool tutorial_holds() { return tutorial_mode == 1 && tutorial_step < 19; }

// Lowers the action timer by 2; true when it fell below the experience.
bool timer_ran_out(unit_record& u) {
  // The byte is read as signed so that it can pass below 0, which a unit with experience 0 needs.
  // From 100 with experience 40 it takes 31 calls: 40 is not yet below 40, 38 is. More experience
  // therefore means more frequent decisions.
  u.action_timer = std::uint8_t(signed_byte(u.action_timer) - 2);
  return signed_byte(u.action_timer) < u.experience;
}

// A unit out of the map for a while (action 13) comes back after 100 steps.
void count_away(unit_record& u) {
  if (u.action != action_away) return;
  u.anim_counter = std::uint8_t(u.anim_counter + 1);
  // The counter has to reach 101, so the unit is still away during the first 100 steps and returns
  // on the next.
  if (u.anim_counter <= 100) return;
  u.anim_counter = 0;
  u.action = action_idle;
  u.status = 0;
}

// A prisoner: the own or allied unit that found it leads it away.
void capture(int slot, unit_record& u, int finder) {
  // The two units point at each other through leader_slot. With ai_mode 1 and the allied side, the
  // prisoner is handled by ally_step from the next step on, which makes it walk to its finder.
  unit_record& f = unit(finder);
  f.leader_slot = std::uint8_t(slot);
  f.ai_mode = 3;
  u.leader_slot = std::uint8_t(finder);
  u.selected = 1;
  u.ai_mode = 1;
  u.side = allied;
  drop_disguises(slot);
  int x = 0, y = 0;
  if (cell_xy(u, &x, &y)) {
    // The pixel goals become the corner of the cell the prisoner stands on, which drops any older
    // goal: column 12 gives 300. Without a valid cell they stay as they were.
    u.step_x = u.dest_x = x * 25;
    u.step_y = u.dest_y = y * 25;
  }
  speak_line(21004, 21005);
}

// The party's heroes: skill charge, the pick-up beside them, turning while
// hunting. False when the whole AI step ends here.
bool hero_step(int slot, unit_record& u) {
  u.action_timer = std::uint8_t(signed_byte(u.action_timer) - 2);
  // This recharge comes before the timer test, so it follows phase9_counter and not the hero's own
  // action timer.
  if (u.skill_active[10] == 2 && phase9_counter % 3 == 0) recharge_skills(slot, 1);
  if (signed_byte(u.action_timer) >= u.experience) return true;
  if (u.order_code == order_pick_up_beside) {
    if (do_adjacent_pickup(slot)) {
      u.order_code = 0;
      unit_side_records[std::size_t(slot)].fort_bound = 0;
    } else {
      // Nothing to pick up: wait a full timer before trying again, so the
      // slots after it still get their turn.
      u.action_timer = timer_full;
    }
    // False makes update_character_ai return, so later slots miss this step. After a successful
    // pick-up the order is cleared but the timer is not refilled here, so the hero need not wait a
    // full countdown for the recharge below.
    return false;
  }
  if (u.action == action_idle && u.order_code == order_hunt) u.facing = turned(u.facing, 4);
  recharge_skills(slot, 0);
  u.action_timer = timer_full;
  if (u.skill_active[13] == 1) engage_attacker(slot);
  return true;
}

void plan_to(int slot, std::int32_t cell) {
  // The planner is given only the slot, so the goal must be in path_target_cell before the call.
  path_target_cell = cell;
  plan_unit_path(slot);
}

void ally_step(int slot, unit_record& u) {
  if (!character_single_play() || tutorial_holds()) return;
  // A follower plans again on every step, without waiting for the timer, because its leader keeps
  // moving. If the leader is not present it gets no new path.
  if (u.ai_mode == 1) {
    if (present(u.leader_slot)) plan_to(slot, unit(u.leader_slot).cell);
    return;
  }
  if (u.moving == 0 && u.action != action_approach) {
    // The result is a slot plus one, so that 0 can mean nobody: 8 stands for slot 7.
    const int adjacent = find_adjacent_enemy_unit(slot);
    if (adjacent != 0) {
      u.action = action_approach;
      u.target_unit = std::uint8_t(adjacent - 1);
      return;
    }
  }
  if (!timer_ran_out(u)) return;
  u.action_timer = timer_full;
  if (u.task == 52 && u.action == action_idle) {
    choose_nearest_target(slot);
  } else if (u.task == 56) {
    // Reached only when run_messenger_task left the turn open. The unit walks to the first party
    // member; with none left its goal becomes its own cell, and task 55 keeps this branch from
    // running again.
    const int member = first_party_member();
    if (member >= 0) {
      plan_to(slot, unit(member).cell);
    } else {
      plan_to(slot, u.cell);
      u.task = 55;
    }
  }
}

// Enemies, animals, other players' units and the own generic soldiers.
void other_step(int slot, unit_record& u) {
  if (!character_single_play() || tutorial_holds() || u.ai_mode == 1) return;
  if (u.companion_state != 0 && !in_boat(u)) return;
  if (level_number == 7 && u.sprite_code == 31 && u.ambush_wait != 0) return;
  if (u.ai_mode == 2) {  // surrenders
    if (u.task_flag == 0) u.action = action_idle;
    // Again a slot plus one. The surrendered unit is looked at on each step, whatever its timer
    // says, so it is taken as soon as an own unit stands beside it.
    const int finder = find_adjacent_own_unit(slot);
    if (finder != 0) capture(slot, u, finder - 1);
    return;
  }
  if (!timer_ran_out(u)) return;
  if (u.skill_active[13] == 1) {
    engage_attacker(slot);
    return;
  }
  run_task_decision(slot);
  u.action_timer = timer_full;
}

// The scripted tasks; true when the unit's turn ends, and *stop when the
// whole step does.
bool scripted_task(int slot, unit_record& u, bool* stop) {
  // In network play only task 53 is run here, and it ends the turn whatever it returns. In single
  // play its result decides.
  if (!character_single_play()) {
    if (u.task != 53) return false;
    run_joiner_task(slot);
    return true;
  }
  switch (u.task) {
    case 0:
      if (u.ai_mode == 0) {
        if (u.side != enemy) return false;
        // On levels 7, 15 and 16 the turn ends before leave_at_target_cell is even called, so idle
        // enemies there neither leave nor reach the decisions further down. On other levels the
        // turn ends only when the enemy leaves.
        return level_number == 7 || level_number == 15 || level_number == 16 || leave_at_target_cell(slot);
      }
      if (level_number == 28) {
        check_level28_escort();
        *stop = true;
        return true;
      }
      return false;
    // This only chooses the target cell; false lets the rest of the turn go on.
    case 2: advance_patrol(slot); return false;
    case 53: return run_joiner_task(slot) != 0;
    case 56: return run_messenger_task(slot) != 0;
    case 57: return run_captive_task(slot) != 0;
    default: return false;
  }
}

}  // namespace

void update_character_ai() {
  note_call("update_character_ai");
  if (game_paused != 0) return;
  // Cleared once for the whole step and not per unit, so the units sent to ring cells below share
  // one record of the places taken.
  ring_slot_taken.fill(0);
  const int people = people_in_use();
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit(s);
    // A non-zero status keeps the unit out of every decision below; only its time away is counted.
    // In base mode a supplier in this state also calls for a new one.
    if (u.status != 0) {
      count_away(u);
      if (base_mode != 0 && u.side == supplier) spawn_supplier();
      continue;
    }
    if ((u.pointer_flag > 0 && in_boat(u)) || u.hidden != 0) continue;
    if (u.skill_active[13] != 0) update_ambush_state(s);
    if (base_mode != 0) hurt_near_wild_animals(s);
    bool stop = false;
    const bool done = scripted_task(s, u, &stop);
    if (stop) return;
    if (done) continue;
    // The boat byte is signed: 255 reads as -1 and means there is no boat to board.
    if (signed_byte(u.boat) >= 0 && board_boat(s)) continue;
    if (check_rout(s)) continue;
    if (u.action == action_idle && u.order_code == order_with_me) move_to_free_ring_cell(s);
    // Own units with a roster_id above 42 are not heroes and end up in other_step, as do suppliers
    // outside base mode.
    if (u.side == own && u.roster_id <= 42) {
      if (!hero_step(s, u)) return;
    } else if (u.side == allied) {
      ally_step(s, u);
    } else if (u.side == supplier && base_mode != 0) {
      move_supplier();
    } else {
      other_step(s, u);
    }
  }
}

void replan_to_target_cell(int slot) {
  note_call("replan_to_target_cell", slot);
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit(slot);
  if (u.target_cell < 0) {
    const int member = first_party_member();
    if (u.inside_state == 2 && member >= 0) plan_to(slot, unit(member).cell);
    return;
  }
  // A unit busy picking something up keeps the path it has.
  if (u.action == action_pick_up) return;
  plan_to(slot, cell_in_map(u.target_cell) ? u.target_cell : u.cell);
}

int check_rout(int slot) {
  if (slot < 0 || slot >= unit_slots) return 0;
  unit_record& u = unit(slot);
  // The 1 ends the unit's turn in update_character_ai, so a routed unit makes no new choices and
  // just follows the path planned below.
  if (u.action == action_routed) return 1;
  // The draw is made only when morale is below 50. With experience 30 the draws 31 to 99 cause a
  // rout, 69 chances in 100; from experience 99 upward none does.
  if (signed_byte(u.morale) >= 50 || random_below(100) <= u.experience) return 0;
  u.action = action_routed;
  u.is_object = 1;
  u.selected = 0;
  int column = random_below(map_width);
  // Cell numbers in the top row equal the column, so this keeps the goal from being cell 0.
  if (column == 0) column = 1;
  u.target_cell = column;  // a cell of the top row
  u.task = 0;
  plan_to(slot, column);
  if (u.side == own) {
    // The name field may fill all its bytes without an end mark; the extra zeroed byte supplies
    // one.
    char name[sizeof u.name + 1] = {};
    std::memcpy(name, u.name, sizeof u.name);
    speak_line(21008, 21009, name);
  }
  const bool routed_enemy = u.side == enemy;
  const int units = units_in_use();
  // The routed unit loses a point as well. Routs can spread this way: a comrade at 50 drops to 49
  // and faces the draw at its next check. Morale stops at 0.
  for (int s = 0; s < units; ++s) {
    unit_record& o = unit(s);
    if (o.status != 0 || (o.side == enemy) != routed_enemy) continue;
    if (signed_byte(o.morale) > 0) o.morale = std::uint8_t(o.morale - 1);
  }
  return 1;
}

bool leave_at_target_cell(int slot) {
  if (slot < 0 || slot >= unit_slots) return false;
  unit_record& u = unit(slot);
  if (u.cell != u.target_cell || base_mode != 0) return false;
  --level_goal_counter;
  if (level_number == 1 || level_number == 24) {
    count_down(level_counter_3);  // counted again each step it stands there
    return true;
  }
  count_down(level_counter_6);
  // The status takes the unit out of later steps, so it is counted out just once.
  u.status = 1;
  if (u.draw_state == 1) {
    u.draw_state = 0;
    mark_unit_cells_for_redraw(slot);
  }
  return true;
}

void check_level28_escort() {
  if (!names_unit(50) || !names_unit(4)) return;
  if (unit(50).cell != 780 || unit(4).task != 53) return;
  // damage_unit takes nothing off the health itself and kills only below 1, so the 0 must be set
  // first. It also does nothing once mission_end_code is set, which is why end_mission comes last.
  unit(4).health = 0;
  damage_unit(4, no_slot);
  end_mission(8);
}

void advance_patrol(int slot) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit(slot);
  if (u.patrol_index >= patrol_point_slots) u.patrol_index = 0;
  if (patrol_point_reached(slot)) {
    ++u.patrol_index;
    // An enemy's count is the number of points, anybody else's the last
    // one; either way there are five at most.
    const bool past = u.side == enemy ? u.patrol_index >= u.patrol_state : u.patrol_index > u.patrol_state;
    // With patrol_state 3 an enemy goes through points 0, 1, 2 and back to 0, another side through
    // 0, 1, 2, 3. The second test keeps the index inside patrol_points.
    if (past || u.patrol_index >= patrol_point_slots) u.patrol_index = 0;
  }
  // Written on each call, not just on arrival, so a target set elsewhere is replaced by the
  // current patrol point.
  u.target_cell = u.patrol_points[u.patrol_index].cell;
}

void mark_unit_cells_for_redraw(int slot) {
  if (slot < 0 || slot >= unit_slots || visibility_plane == nullptr) return;
  const unit_record& u = unit(slot);
  // The mark is added on top of the visibility value, which stays recoverable. The comparison
  // prevents a second addition when corners share a cell or it is already marked.
  for (std::int32_t c : {u.cell_tl, u.cell_tr, u.cell_bl, u.cell_br})
    if (cell_in_map(c) && visibility_plane[c] < redraw_mark)
      visibility_plane[c] = std::uint8_t(visibility_plane[c] + redraw_mark);
}

int adjust_enemy_range(int, int range) { return range; }
