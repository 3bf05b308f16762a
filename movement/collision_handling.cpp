#include "movement/collision_handling.h"

#include <algorithm>

#include "movement/collisions.h"
#include "movement/movement_step.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/side_stepping.h"
#include "movement/unit_actions.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "ui/message_window.h"
#include "view/unit_facing.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/unit_table.h"

namespace {

constexpr int cannon_object = 53, chest_object = 54;
constexpr int collision_free_walk_order = 17;
constexpr int lone_task = 2;  // keeps to itself: never walks through friends
constexpr int collision_joiner_task = 53, messenger_task = 56, delivered_messenger_task = 55;
constexpr int messenger_met_notice = 19;
constexpr int most_gold = 200;

unit_record& unit_at(int slot) { return unit_table[std::size_t(slot)]; }

void restore(unit_record& u, const step_start& before) {
  u.x = before.x;
  u.y = before.y;
  u.facing = before.facing;
}

void raise_wait(unit_record& u, std::int16_t at_least) { u.wait_counter = std::max(u.wait_counter, at_least); }

// Destination and pixel goal on the top-left pixel of a cell of the map.
void aim_at_cell(unit_record& u, std::int32_t cell) {
  if (!cell_in_map(cell) || map_width <= 0) return;
  u.dest_x = u.step_x = (cell % map_width) * 25;
  u.dest_y = u.step_y = (cell / map_width) * 25;
}

// The gold byte of a network team, null for an owner that is no team.
std::uint8_t* team_gold(std::int32_t owner) {
  if (owner < 0 || owner > 3) return nullptr;
  return &unit_table[std::size_t(25 * owner)].gold;
}

void rob_chest(const unit_record& robber, const unit_record& chest) {
  std::uint8_t* mine = team_gold(robber.owner);
  std::uint8_t* theirs = team_gold(chest.owner);
  if (mine == nullptr || theirs == nullptr) return;
  *mine = std::uint8_t(std::min(int(*mine) + int(*theirs), most_gold));
  *theirs = 0;
}

// Two hostile units that bumped into each other turn on each other, each
// stopping on its own cell: the fight ends a walking member's walk.
void start_fight(int us, int ws) {
  unit_record& u = unit_at(us);
  unit_record& w = unit_at(ws);
  if (u.moving != 0) {
    std::int32_t cell = u.cell;
    if (u.cell == w.cell) {
      // On one centre cell: u takes the first of its corner cells off w's.
      cell = u.cell_br;
      for (std::int32_t c : {u.cell_tl, u.cell_tr, u.cell_bl}) {
        if (c == w.cell) continue;
        cell = c;
        break;
      }
      u.formation_state = w.formation_state = 1;
    }
    aim_at_cell(u, cell);
    drop_route_for_fight(us);
  }
  u.action = ACTION_APPROACH;
  u.target_unit = std::uint8_t(ws);
  if (u.side == 1) u.needs_update = 2;
  if (w.moving != 0) {
    aim_at_cell(w, w.cell);
    drop_route_for_fight(ws);
  }
  w.action = ACTION_APPROACH;
  w.target_unit = std::uint8_t(us);
  if (w.side == 1) w.needs_update = 2;
  update_unit_cells(us);
  update_unit_cells(ws);
}

collision_outcome meet_hostile(int us, int ws) {
  unit_record& u = unit_at(us);
  unit_record& w = unit_at(ws);
  // A unit taken over by the AI (or its captor) holds back instead.
  if (u.ai_mode != 0) {
    raise_wait(u, 10);
    update_unit_cells(us);
    return collision_outcome::step_ends;
  }
  if (w.ai_mode != 0) {
    raise_wait(w, 10);
    update_unit_cells(ws);
    return collision_outcome::step_ends;
  }
  start_fight(us, ws);
  return collision_outcome::step_ends;
}

collision_outcome meet_friend(int us, int ws) {
  unit_record& u = unit_at(us);
  unit_record& w = unit_at(ws);
  if (!base_mode && (u.task == messenger_task || w.task == messenger_task)) {
    // A messenger met: both stop where they stand and the message is given.
    path_target_cell = u.cell;
    plan_unit_path(us);
    path_target_cell = w.cell;
    plan_unit_path(ws);
    (u.task == messenger_task ? u : w).task = delivered_messenger_task;
    show_message_box(messenger_met_notice);
    return collision_outcome::step_ends;
  }
  if ((w.moving == 0 && w.action > ACTION_WALK_TO_PICK_UP) || w.task == collision_joiner_task) {
    replan_and_hold(us, 4);
    if (u.action <= ACTION_WALK_TO_PICK_UP && u.wait_counter == 0) u.wait_counter = 20;
    update_unit_cells(us);
    return collision_outcome::step_ends;
  }
  if (give_way_on_shared_target(us, ws) || ask_blocker_to_step_aside(us)) {
    update_unit_cells(us);
    return collision_outcome::step_ends;
  }
  // Near its goal, one in three stops where it stands, so that a crowd
  // bound for one cell settles. A member walking the player's move order
  // makes for a place of his own and walks on: stopped there he stood for
  // good a few cells short, strung out along a wall.
  if (near_destination(us) && player_order_of(us) != move_order && random_below(3) == 0) {
    path_target_cell = u.cell;
    plan_unit_path(us);
    update_unit_cells(us);
    return collision_outcome::step_ends;
  }
  swap_unit_positions(us, ws);
  if (w.wait_counter == 0) w.wait_counter = std::int16_t(10 + random_below(20));
  return collision_outcome::goes_on;
}

}  // namespace

void drag_unit_by(unit_record& w, std::int64_t dx, std::int64_t dy, int facing) {
  w.drawn_x = w.x;
  w.drawn_y = w.y;
  // Positions come from files and peers: the sums wrap rather than overflow.
  w.x = std::int32_t(std::uint32_t(w.x) + std::uint32_t(std::uint64_t(dx)));
  w.y = std::int32_t(std::uint32_t(w.y) + std::uint32_t(std::uint64_t(dy)));
  w.facing = std::uint8_t(facing);
  w.anim_counter = std::uint8_t(w.anim_counter + 1 >= 3 ? 0 : w.anim_counter + 1);
  w.action = ACTION_IDLE;
}

collision_outcome handle_collision(int us, const step_start& before) {
  if (us < 0 || us >= unit_slots) return collision_outcome::step_ends;
  unit_record& u = unit_at(us);
  const int c = test_unit_collision(us);
  if (c == COLLISION_NONE) return collision_outcome::goes_on;
  const int ws = c == COLLISION_WAIT ? no_unit : colliding_unit;
  const bool named = ws >= 0 && ws < unit_slots && unit_at(ws).status == 0;
  const std::int64_t dx = std::int64_t(u.x) - before.x, dy = std::int64_t(u.y) - before.y;

  if (named && network_mode != 0) {
    unit_record& w = unit_at(ws);
    if (w.side == cannon_object) {
      drag_unit_by(w, dx, dy, facing16_to_row8(u.facing));
      return collision_outcome::passes;
    }
    if (w.side == chest_object && w.owner != u.owner) {
      rob_chest(u, w);
      restore(u, before);
      u.action = ACTION_IDLE;
      update_unit_cells(us);
      return collision_outcome::step_ends;
    }
    if (w.side == chest_object) {
      drag_unit_by(w, dx, dy, u.facing);
      return collision_outcome::passes;
    }
  }
  if (u.formation_state != 0 || u.order_code == collision_free_walk_order) {
    if (u.task != lone_task) return collision_outcome::passes;
    u.formation_state = 0;
  }
  if (named && u.action == ACTION_APPROACH && u.target_unit == ws && u.cell != unit_at(ws).cell)
    return collision_outcome::passes;
  const bool friendly = named && units_may_overlap(us, ws);
  if (friendly) {
    const unit_record& w = unit_at(ws);
    if (network_mode != 0) return collision_outcome::passes;
    // A led unit stops short of the one who leads it (a captor, or the
    // leader an ally goes with) rather than push him aside or swap places.
    if (u.ai_mode == 1 && (w.ai_mode == 3 || u.leader_slot == ws)) {
      restore(u, before);
      update_unit_cells(ws);
      return collision_outcome::step_ends;
    }
    if (u.ai_mode == 3 && w.ai_mode == 1) return collision_outcome::passes;
  }
  restore(u, before);
  if (named && !friendly) return meet_hostile(us, ws);
  if (!named) {
    raise_wait(u, 10);
    update_unit_cells(us);
    return collision_outcome::step_ends;
  }
  return meet_friend(us, ws);
}
