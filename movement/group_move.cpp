/*
 * Carries out a move order for the selected units. order_group_move starts from the pointer's cell
 * and either plans the paths on this machine or, on a network slave, sends the master a list of
 * units, whose layout apply_group_move reads and carries out. Both ways clear occupancy marks
 * first, set the target cell, formation count and leader that are shared with the path planner,
 * plan between begin_member_places and end_member_places, and then set the marks again. Persons
 * get a planned path, while the companion animals in the slots after them are simply given the
 * goal.
 */
#include "movement/group_move.h"

#include <algorithm>
#include <vector>

#include "combat/companions.h"
#include "movement/boats.h"
#include "movement/member_places.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/unit_side_record.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "sound/sound_effects.h"
#include "sound/squad_chatter.h"
#include "ui/game_input.h"
#include "ui/selection.h"
#include "view/unit_facing.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint16_t group_move_first_water_tile = 797, group_move_last_water_tile = 834;
// The cell a boat is steered to lies two rows and two columns before the
// clicked cell (on a map 72 cells wide).
constexpr std::int32_t boat_goal_back = 146;
constexpr std::uint8_t routed = 9;
constexpr std::uint16_t destination_changed = 0x1000;

// Clamped to the table, so that loops up to these counts stay inside unit_table.
int people_slots() { return std::clamp(people_count, 0, unit_slots); }
int unit_slots_used() { return std::clamp(unit_count, 0, unit_slots); }

void set_occupancy(const unit_record& u, std::uint8_t value) {
  if (occupancy_plane != nullptr && cell_in_map(u.cell)) occupancy_plane[u.cell] = value;
}

// A person that follows a move of the selection.
bool is_member(const unit_record& u) {
  if (u.status != 0 || u.selected == 0 || u.is_object == 1) return false;
  // Side 0 follows whatever its action; the others drop out when routed, and side 1 follows only
  // with ai_mode 1.
  if (u.side == 0) return true;
  return u.action != routed && (u.side != 1 || u.ai_mode == 1);
}

// The smallest formation_x + formation_y among the candidates, the first
// one on a tie; 0 when there is none.
template <class Candidates>
std::int8_t leader_of(const Candidates& candidates) {
  // Sums of 5, 3 and 3 choose the second candidate. A result of 0 may mean slot 0 as well as no
  // candidate, so it cannot serve as a failure test.
  std::int64_t best = 9999999;
  int leader = 0;
  for (int s : candidates) {
    const unit_record& u = unit_table[std::size_t(s)];
    const std::int64_t sum = std::int64_t(u.formation_index) + u.formation_leader;
    if (sum < best) {
      best = sum;
      leader = s;
    }
  }
  return std::int8_t(leader);
}

// The member answers the order: an ally counts up its character's
// participants, any other side takes part once.
void mark_answer(int s) {
  const unit_record& u = unit_table[std::size_t(s)];
  if (u.side == 0 || u.side == 3) mark_chatter_participant(s);
  else if (u.roster_id < chatter_characters) chatter_state[u.roster_id].participants = 1;
}

// Both conversions need a map width above 0, which the public entry points check. At width 72,
// cell 150 is column 6, row 2, thus pixel 150, 50.
std::int32_t column_pixel(std::int32_t cell) { return (cell % map_width) * 25; }
std::int32_t row_pixel(std::int32_t cell) { return (cell / map_width) * 25; }

// A member sitting in the selected boat steers it instead of walking.
bool steer_boat(const unit_record& u, std::int32_t goal) {
  if (boat_selected == 0 || u.boat_plus_one < 1 || u.boat_plus_one > boat_slots) return false;
  // At width 72, goal 1000 (row 13, column 64) becomes 854 (row 11, column 62). If that cell is
  // off the map or outside the tile range, the result is false and the caller plans a walk
  // instead.
  const std::int32_t c = goal - boat_goal_back;
  if (c < 0 || !cell_in_map(c) || tile_plane[c] < group_move_first_water_tile ||
      tile_plane[c] > group_move_last_water_tile)
    return false;
  boat_record& b = boat_records[std::size_t(u.boat_plus_one - 1)];
  b.dest_x = column_pixel(c);
  b.dest_y = row_pixel(c);
  play_fx("FX_CANOE.WAV");
  return true;
}

void plan_members_here(std::int32_t goal) {
  const int people = people_slots();
  // Cleared before the members are marked and played after both loops, so one order gives one
  // round of answers from the whole group.
  clear_chatter_state();
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!is_member(u) || u.side != 0) continue;
    u.action = 1;
    u.boat_passenger = 0;
    if (!steer_boat(u, goal)) {
      plan_path_from_position(s);
      note_move_order(s);
    }
    mark_answer(s);
  }
  // The other sides are planned after side 0, the same order in which order_group_move counted
  // them.
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!is_member(u) || u.side == 0) continue;
    plan_path_from_position(s);
    note_move_order(s);
    u.action = 1;
    mark_answer(s);
  }
  play_squad_chatter();
  for (int s = people; s < unit_slots_used(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.selected == 0) continue;
    u.dest_x = u.step_x = column_pixel(goal);
    u.dest_y = u.step_y = row_pixel(goal);
    u.action = 1;
    if (const companion_kind* k = companion_of(u)) play_fx(k->call);
  }
}

// Low byte first: 300 is stored as 44, 1. The two bytes must already exist in the message.
void group_move_put_word(std::vector<std::uint8_t>& m, std::size_t at, int value) {
  m[at] = std::uint8_t(value);
  m[at + 1] = std::uint8_t(std::uint32_t(value) >> 8);
}

// A slave lists the members for the master, persons then tamed animals,
// and shows them setting off.
void send_members_to_master(std::int32_t goal) {
  clear_chatter_state();
  // Three words are kept free for the head, which is filled in once the number of units is known.
  std::vector<std::uint8_t> message(6, 0);
  const auto append = [&](int s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.action = 1;
    u.dest_x = column_pixel(goal);
    u.dest_y = row_pixel(goal);
    message.resize(message.size() + 2);
    group_move_put_word(message, message.size() - 2, s);
    update_unit_facing(s);
    u.move_state = 254;
  };
  const int people = people_slots();
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!is_member(u)) continue;
    append(s);
    mark_answer(s);
  }
  for (int s = people; s < unit_slots_used(); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && u.selected != 0 && companion_of(u) != nullptr) append(s);
  }
  // The words after the head are the units: 10 bytes are 5 words, thus 2 units. With no unit
  // nothing is sent.
  const int n = int(message.size() / 2) - 3;
  if (n > 0) {
    group_move_put_word(message, 0, n);
    message[2] = own_player_byte();
    // Goal 70000 travels as 1 here and 4464 in the next word; apply_group_move joins them as 65536
    // + 4464.
    message[3] = std::uint8_t(std::uint32_t(goal) >> 16);  // cells of the large maps
    group_move_put_word(message, 4, goal & 0xFFFF);
    send_game_message(115, DEST_MASTER, message.data(), std::uint32_t(message.size()));
  }
  play_squad_chatter();
}

bool network_slave() { return network_mode != 0 && own_machine_index != 0; }

}  // namespace

void cancel_group_order(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  replace_player_order(unit);
  unit_record& u = unit_table[std::size_t(unit)];
  // The player's order is replaced in any case; the fields below are reset only if an order code
  // was set.
  if (u.order_code == 0) return;
  u.order_code = 0;
  unit_side_records[std::size_t(unit)].fort_bound = 0;
  u.patrol_index = 0;
}

void order_group_move() {
  const std::int32_t goal = pointer_cell;
  if (map_width <= 0 || !cell_in_map(goal)) return;
  // Starting at -1 makes the count one less than the members: three give 2, a single one gives 0
  // and skips the choice of a leader.
  path_in_formation = -1;
  avoid_occupied_cells = 0;
  const int people = people_slots();
  for (int pass = 0; pass < 2; ++pass) {
    for (int s = 0; s < people; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (!is_member(u) || (u.side == 0) != (pass == 0)) continue;
      u.wait_counter = 0;
      path_in_formation = std::int8_t(path_in_formation + 1);
      // The marks of all members go before the first path is planned, so no member's own mark is
      // left for another's planning to meet.
      set_occupancy(u, 0);
      cancel_group_order(s);
    }
  }
  path_group_leader = 0;
  if (path_in_formation >= 1) {
    std::vector<int> candidates;
    for (int s = 0; s < people; ++s) {
      const unit_record& u = unit_table[std::size_t(s)];
      // Not quite the test of is_member: side 1 cannot lead even with ai_mode 1, and a routed unit
      // is not left out.
      if (u.status == 0 && u.selected != 0 && u.side != 1 && u.is_object != 1) candidates.push_back(s);
    }
    path_group_leader = leader_of(candidates);
  }
  path_target_cell = goal;
  begin_member_places();
  if (network_slave()) send_members_to_master(goal);
  else plan_members_here(goal);
  end_member_places();
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // Marks hold the slot plus one, because 0 means a free cell.
    if (u.status == 0 && u.selected != 0 && (s < first_npc_slot || u.ai_mode == 1) && u.is_object != 1)
      set_occupancy(u, std::uint8_t(s + 1));
  }
  path_in_formation = 0;
}

bool belongs_to_player(int s, int player) {
  if (s < 0 || s >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(s)];
  if (u.status != 0) return false;
  if (s < people_slots()) return u.owner == player;
  if (s >= unit_slots_used()) return false;
  const companion_kind* k = companion_of(u);
  if (k == nullptr) return false;
  // An animal goes by the owner of the person whose slot stands under its kind's skill; if that
  // person's status is not 0, the animal belongs to nobody.
  const int hero = u.skill_active[k->skill];
  return hero < people_slots() && unit_table[std::size_t(hero)].status == 0 &&
         unit_table[std::size_t(hero)].owner == player;
}

namespace {

// The persons of the player's block of 25 slots that hold a cell.
void mark_block(int player, bool mark) {
  // Player 1 has slots 25 to 49, cut off at the number of people. The whole block is treated, not
  // just the units of one order.
  const int last = std::min(25 * player + 25, people_slots());
  for (int s = 25 * player; s < last; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && (s < first_npc_slot || u.ai_mode == 1) && u.is_object != 1)
      set_occupancy(u, mark ? std::uint8_t(s + 1) : 0);
  }
}

}  // namespace

// Each refusal comes before the first change to shared state, so a false result leaves units,
// marks and path settings as they were.
bool apply_group_move(const std::uint8_t* body, std::uint32_t length, int sender) {
  word_slot_reader r(body, length);
  if (!r.has(3) || sender < 0 || sender > 3 || map_width <= 0) return false;
  const int n = r.word(0);
  // The three head words must be there before the count is read, and the count then sets the full
  // length: 2 units need 5 words.
  if (!r.has(3 + std::uint32_t(n))) return false;
  const int player = r.byte(1);
  const std::int32_t goal = std::int32_t(r.word(2)) | (std::int32_t(r.word(1) >> 8) << 16);
  // The player named in the message must be the one of the sending machine, so a machine can order
  // only its own player's units.
  if (player != machine_table[std::size_t(sender)].slot || player > 3 || !cell_in_map(goal)) return false;
  std::vector<int> units;
  for (int i = 0; i < n; ++i) {
    const int s = r.word(3 + std::uint32_t(i));
    // A unit that no longer qualifies, such as one whose status has changed since sending, is left
    // out and the rest still move.
    if (s < unit_slots && belongs_to_player(s, player)) units.push_back(s);
  }
  avoid_occupied_cells = 0;
  path_target_cell = pointer_cell = goal;
  mark_block(player, false);
  // Capped at 127, the largest value an int8_t holds.
  path_in_formation = std::int8_t(std::min(n, 127));
  std::vector<int> persons;
  for (int s : units)
    if (s < people_slots()) persons.push_back(s);
  // Only persons are candidates; an order for animals alone leaves the previous leader in place.
  if (!persons.empty()) path_group_leader = leader_of(persons);
  begin_member_places();
  for (int s : units) {
    unit_record& u = unit_table[std::size_t(s)];
    if (s < people_slots()) {
      cancel_group_order(s);  // as the slave's own move did
      plan_path_from_position(s);
      note_move_order(s);
      u.action = 1;
    } else {
      u.dest_x = column_pixel(goal);
      u.dest_y = row_pixel(goal);
    }
    update_unit_facing(s);
    // Added with OR, so that other change bits already set are kept.
    u.change_bits = std::uint16_t(u.change_bits | destination_changed);
  }
  end_member_places();
  mark_block(player, true);
  path_in_formation = 0;
  return true;
}
