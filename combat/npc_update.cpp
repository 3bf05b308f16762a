/*
 * Gives animals, merchants and objects their turns, on every other call of update_npcs. A pass
 * first lists the map sectors without fighting, then runs through the slots after the people. A
 * waiting unit only counts down, one short of its destination moves, and one that has arrived gets
 * its next goal from its task. Most of these ways meet in common_part, which moves the unit and
 * lets hunters plan anew from time to time. A true result from update_npc ends the pass, leaving
 * later slots for the next one.
 */
#include "combat/npc_update.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/call_log.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "combat/raccoon.h"
#include "combat/npc_stepping.h"
#include "combat/patrol_points.h"
#include "combat/skill_fields.h"
#include "missions/map_triggers.h"
#include "movement/path_requests.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "ui/selection.h"
#include "view/unit_facing.h"
#include "world/doors.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"

namespace {

constexpr int bear = 19, eagle = 22, raccoon = 23, npc_snake = 37, wolf = 38;
constexpr int merchant_side = 4, cannon_side = 53, chest_side = 54;
constexpr int max_sectors = 400;

bool npc_turn = false;  // the next call acts
std::array<wander_sector, max_sectors> sectors{};
int sector_count = 0;

bool hunter(int sprite) { return sprite == bear || sprite == npc_snake || sprite == wolf; }
// In a network game only machine 0 marks the steps it makes as changes.
bool network_master() { return network_mode != 0 && own_machine_index == 0; }

void set_goal(unit_record& u, std::int32_t x, std::int32_t y) {
  u.dest_x = u.step_x = x;
  u.dest_y = u.step_y = y;
}

// The merchant of this machine's player: the shop button follows the
// selected own unit standing by it.
void merchant_rule(int slot) {
  const unit_record& m = unit_table[std::size_t(slot)];
  const int player = own_player_slot();
  if (m.status != 0 || m.side != merchant_side || m.owner != player) return;
  // The sprite must suit the player's slot: 55 for slots 0 and 1, 56 for higher ones.
  if (m.sprite_code != (player <= 1 ? 55 : 56)) return;
  bool near = false;
  const int people = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < people && !near; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // Within 25 pixels, one cell, on both axes; being selected is not enough unless the slot is
    // also selected_unit.
    near = u.status == 0 && u.side == 0 && u.selected != 0 && s == selected_unit &&
           std::llabs(std::int64_t(u.x) - m.x) <= 25 && std::llabs(std::int64_t(u.y) - m.y) <= 25;
  }
  // The present state is looked up so that the button is shown or hidden only when that changes
  // something.
  const bool hidden = control_state(find_control(100, 53)) == STATE_HIDDEN;
  if (near && hidden) show_control(100, 53, 0x11);
  if (!near && !hidden) hide_control(100, 53, 0x21);
}

// One movement step; false when the unit's cell trigger took it.
void move(int slot, unit_record& u) {
  if (run_cell_trigger(slot)) return;
  // The facing must be renewed before the step, because npc_move_step walks along it.
  update_unit_facing(slot);
  npc_move_step(slot);
  if (u.task == 12 || u.task == 16 || u.task == 17 || u.task == 102) operate_doors_near(slot, 1);
  if (network_master()) {
    u.stepped = 1;
    u.change_bits = std::uint16_t(u.change_bits | 1);
  }
  u.path_state = 0;
}

// The common part: hunters re-plan every 50 steps; true when the pass ends
// here (a pack member followed its leader).
bool common_part(int slot, unit_record& u) {
  if (!hunter(u.sprite_code)) {
    move(slot, u);
    return false;
  }
  // Set to 100 and lowered by 2, the timer reaches 0 on the 50th call, and only then does the code
  // below run.
  const int timer = u.action_timer - 2;
  if (timer > 0) {
    u.action_timer = std::uint8_t(timer);
    move(slot, u);
    return false;
  }
  u.action_timer = 100;
  const int leader = u.npc_state;
  // A pack member takes npc_state as its leader's slot. It plans toward the leader when that one
  // has action 1, and toward the leader's target when it attacks; either way the pass ends without
  // a step.
  if (u.task == 3 && valid_slot(leader)) {
    const unit_record& l = unit_table[std::size_t(leader)];
    if (l.action == 1) {
      path_target_cell = l.cell;
      plan_unit_path(slot);
      return true;
    }
    if ((l.action == 3 || l.action == 4) && valid_slot(l.target_unit)) {
      u.action = 4;
      path_target_cell = unit_table[l.target_unit].cell;
      plan_unit_path(slot);
      return true;
    }
  }
  if (u.action == 4 && valid_slot(u.target_unit) && unit_table[u.target_unit].moving != 0) {
    const unit_record& t = unit_table[u.target_unit];
    // Cells are numbered row by row, so the remainder gives the column and the quotient the row:
    // at width 200, cell 4030 is column 30, row 20. More than 15 cells on either axis ends the
    // chase.
    const std::int64_t dx = std::llabs(std::int64_t(t.cell % map_width) - u.cell % map_width);
    const std::int64_t dy = std::llabs(std::int64_t(t.cell / map_width) - u.cell / map_width);
    if (dx > 15 || dy > 15) {
      u.action = 1;  // too far: gives up
    } else {
      u.target_cell = t.cell;
      path_target_cell = t.cell;
      plan_follower_path(slot);
    }
    move(slot, u);
    return false;
  }
  // With nothing to chase, the next check comes one call later than after 100.
  u.action_timer = 102;
  if (u.moving != 0) move(slot, u);
  return false;
}

bool wander(int slot, unit_record& u) {
  // A hunter in action 4 keeps its goal, since a random one would draw it off its prey. If no
  // sector is free, the old goal stays too.
  if (!(hunter(u.sprite_code) && u.action == 4)) {
    std::int32_t column = 0, row = 0;
    if (pick_wander_cell(&column, &row)) set_goal(u, column * 25, row * 25);
  }
  return common_part(slot, u);
}

// The next waypoint of a patrol; false when the list is not sound, or the
// guard has passed its last one (no wrap for a guard).
bool next_waypoint(unit_record& u, bool wrap) {
  const int count = u.last_waypoint;
  // waypoint_index has to lie below last_waypoint, which counts the points. With 3 points, index 1
  // moves on to 2, and from 2 the list is finished.
  const bool unsound = count > waypoint_slots - 1 || u.waypoint_index >= count;
  int index = u.waypoint_index + 1;
  if (unsound || index >= count) {
    if (!wrap) return false;
    index = 0;
    // With the count at 0, the next arrival under task 1 or 3 no longer takes the waypoint branch.
    u.last_waypoint = 0;  // the patrol ends, back at its first point
  }
  u.waypoint_index = std::uint8_t(index);
  const waypoint& w = u.waypoints[index];
  set_goal(u, w.x, w.y);
  u.wait_counter = std::max<std::int16_t>(0, w.wait);
  u.moving = 1;
  return true;
}

bool guard_step(int slot, unit_record& u) {
  const int count = u.patrol_state;
  // patrol_state holds the number of patrol points; a count outside the array would index past it,
  // so the unit wanders instead.
  if (count < 1 || count > patrol_point_slots) return wander(slot, u);
  if (patrol_point_reached(slot)) {
    // With 3 points, index 2 becomes 3 and then 0, so the round starts again; an index already out
    // of range also goes to 0.
    int index = u.patrol_index >= count ? 0 : u.patrol_index + 1;
    if (index >= count) index = 0;
    u.patrol_index = std::uint8_t(index);
    u.target_cell = u.patrol_points[index].cell;
    path_target_cell = u.target_cell;
    plan_follower_path(slot);
    return common_part(slot, u);
  }
  // No step is made after this, so the waypoint's wait is counted down before the guard sets off.
  if (u.last_waypoint != 0 && next_waypoint(u, false)) return false;
  return wander(slot, u);
}

// The unit has arrived at its destination: its task decides what next.
bool arrived(int slot, unit_record& u) {
  // Cleared first; a kept step or a new waypoint sets it again.
  u.moving = 0;
  const int sprite = u.sprite_code;
  switch (u.task) {
    case 1:
    case 3:
      if (u.last_waypoint != 0) {
        next_waypoint(u, true);
        return common_part(slot, u);
      }
      return u.action == 4 ? common_part(slot, u) : wander(slot, u);
    case 2: return guard_step(slot, u);
    case 11:
      if (sprite == eagle) return false;
      [[fallthrough]];
    case 12:
    case 102:
      if (sprite == bear || sprite == wolf) return false;
      return guard_step(slot, u);
    case 16:
      if (sprite == raccoon) {
        raccoon_take_or_deliver(slot);
        return false;
      }
      return common_part(slot, u);
    case 17:
      if (sprite == raccoon) return false;
      return common_part(slot, u);
    // The new goal is drawn before common_part so that the unit can set off in the same turn.
    case 18: send_into_fort_area(slot); return common_part(slot, u);
    case 20: return false;
    default: return wander(slot, u);
  }
}

// One unit's turn; true when the pass ends.
bool update_npc(int slot) {
  unit_record& u = unit_table[std::size_t(slot)];
  if (u.status != 0) return false;
  if (u.side == merchant_side) {
    merchant_rule(slot);
    return false;
  }
  if (u.side == cannon_side || u.side == chest_side) {
    // Cannons and chests take no step here; only their cells are brought up to date.
    update_unit_cells(slot);
    if (u.side == cannon_side && !valid_slot(u.leader_slot)) u.action = 0;
    return false;
  }
  // A counter of 3 holds the unit for three passes that reach it, and it acts on the fourth.
  if (u.wait_counter > 0) {
    --u.wait_counter;
    return false;
  }
  u.wait_counter = 0;
  if (u.x != u.dest_x || u.y != u.dest_y) return common_part(slot, u);
  return arrived(slot, u);
}

}  // namespace

// Makes the next update_npcs call an acting one, whichever half of the alternation was due.
void restart_npc_updates() { npc_turn = true; }

void update_npcs() {
  note_call("update_npcs");
  const bool acting = npc_turn;
  npc_turn = !npc_turn;
  if (!acting || map_width <= 0) return;
  // Must come before the units' turns, because pick_wander_cell draws from this list.
  build_wander_sectors();
  const int first = std::clamp(people_count, 0, unit_slots), last = std::clamp(unit_count, 0, unit_slots);
  for (int s = first; s < last; ++s)
    if (update_npc(s)) return;
}

// Refreshes the shop button without waiting for an acting pass, and moves nothing.
void update_merchant_button() {
  note_call("update_merchant_button");
  const int first = std::clamp(people_count, 0, unit_slots), last = std::clamp(unit_count, 0, unit_slots);
  for (int s = first; s < last; ++s)
    if (unit_table[std::size_t(s)].side == merchant_side) merchant_rule(s);
}

void build_wander_sectors() {
  sector_count = 0;
  if (map_width <= 1 || map_height <= 1) return;
  // Sectors with a unit attacking or approaching, from the unit table.
  std::array<std::array<bool, 20>, 20> busy{};
  // Goes over the whole table, people included, so that a fight of any unit keeps wanderers out of
  // its sector.
  for (const unit_record& u : unit_table) {
    if (u.status != 0 || (u.action != 3 && u.action != 4) || !cell_in_map(u.cell)) continue;
    const std::int64_t x = u.cell % map_width, y = u.cell / map_width;
    const std::int64_t c = x / 10, r = y / 10;
    // The grid has 20 by 20 sectors of 10 cells, so cells from column or row 200 on belong to
    // none.
    if (c >= 20 || r >= 20) continue;
    // Only the cells a sector covers: its last column and row stop short
    // of the map's last ones.
    if (x >= std::min<std::int64_t>(10 * c + 10, map_width - 1) ||
        y >= std::min<std::int64_t>(10 * r + 10, map_height - 1))
      continue;
    busy[std::size_t(c)][std::size_t(r)] = true;
  }
  // Starting below the map's last column and row leaves each listed sector at least one cell to
  // draw. A width of 61 gives no sector at column 60, while 64 gives one with columns 60 to 62.
  for (int c = 0; c < 20 && 10 * c < map_width - 1; ++c)
    for (int r = 0; r < 20 && 10 * r < map_height - 1; ++r) {
      if (busy[std::size_t(c)][std::size_t(r)] || sector_count >= max_sectors) continue;
      sectors[std::size_t(sector_count++)] = wander_sector{c, r};
    }
}

int wander_sector_count() { return sector_count; }
// Only the first wander_sector_count entries belong to the current list; those behind may be left
// from an earlier build, and the next build overwrites the array.
const wander_sector* wander_sectors() { return sectors.data(); }

bool pick_wander_cell(std::int32_t* column, std::int32_t* row) {
  // An empty list, as when every sector has a fight, leaves the outputs untouched and spares
  // random_below a range of 0.
  if (sector_count <= 0 || column == nullptr || row == nullptr) return false;
  const wander_sector& s = sectors[std::size_t(random_below(sector_count))];
  const std::int32_t x0 = 10 * s.column, y0 = 10 * s.row;
  *column = x0 + random_below(std::min(x0 + 10, map_width - 1) - x0);
  *row = y0 + random_below(std::min(y0 + 10, map_height - 1) - y0);
  return true;
}
