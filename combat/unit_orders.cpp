/*
 * Turns an order on a target unit into a target, an action, a range and a path for the units that
 * carry it out. order_unit serves the selected units and engage_unit a single one; both take the
 * action from order_action. On the master or outside a network game the path is planned at once,
 * while a slave sends message 128 instead. The master's receive_target_order checks that message,
 * puts the goal in pointer_cell and hands the sender's own units to set_unit_target.
 */
#include "combat/unit_orders.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/call_log.h"
#include "combat/ai_units.h"
#include "combat/join_fight.h"
#include "combat/range_tests.h"
#include "combat/weapon_range.h"
#include "frontend/shop_state.h"
#include "missions/tutorial_state.h"
#include "movement/group_move.h"
#include "movement/step_passability.h"
#include "movement/path_requests.h"
#include "movement/unit_side_record.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "net/setup_state.h"
#include "resources/string_table.h"
#include "sound/speech_lines.h"
#include "ui/message_window.h"
#include "view/unit_facing.h"
#include "view/view_scrolling.h"
#include "world/caves.h"
#include "world/map_planes.h"
#include "ui/game_input.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t order_action = 4;

namespace {

using ai::own, ai::enemy, ai::animal, ai::allied;
constexpr int attack = 3, approach = 4;

bool orders_slot_ok(int slot) { return slot >= 0 && slot < unit_slots; }
using ai::unit;

// Machine index 0 is the master. Outside a network game this is false, so paths are planned on the
// spot.
bool network_slave() { return network_mode != 0 && own_machine_index != 0; }

bool bear_or_wolf(const unit_record& u) { return u.sprite_code == 19 || u.sprite_code == 37 || u.sprite_code == 38; }
bool in_water(const unit_record& u) { return u.skill_active[10] >= 2; }

// The player slot of this machine as its machine-table entry stores it,
// -1 when it names none.
int own_slot_stored() {
  if (own_machine_index < 0 || own_machine_index > 3) return -1;
  const int slot = machine_table[std::size_t(own_machine_index)].slot;
  return slot <= 3 ? slot : -1;
}

// Reads only this player's row of the table, so the other player's stance towards him plays no
// part. A slot outside 0 to 3 on either side means not allied, which also keeps both indices in
// range.
bool allied_player(std::int32_t owner) {
  const int own_slot = own_slot_stored();
  if (owner < 0 || owner > 3 || own_slot < 0) return false;
  return alliance_table[std::size_t(own_slot)][std::size_t(owner)] != 0;
}

// An enemy on the map's outer ring (or beyond the tutorial's open columns)
// cannot be ordered upon.
bool enemy_on_outer_ring(const unit_record& t) {
  if (t.side != enemy) return false;
  // Without a map the order is refused, and the divisions below can count on a width above 0.
  if (map_width <= 0) return true;
  const std::int32_t x = t.cell % map_width, y = t.cell / map_width;
  if (x < 1 || y < 1 || x >= map_width - 1 || y >= map_height - 1) return true;
  return tutorial_mode == 1 && x >= tutorial_map_width - 1;
}

// The range and action of an order on a present target.
void take_order(unit_record& u, int slot, int action) {
  if (action == attack) {
    u.weapon_range = std::uint8_t(weapon_range(slot));
    u.order_target2 = 0;  // aimed shots start again
  } else {
    // Any action but an attack has to close in, whatever weapon the unit carries.
    u.weapon_range = 1;
  }
  u.action = std::uint8_t(action);
}

// The goal goes into path_target_cell first, since plan_follower_path is given only the slot.
void orders_plan_to(int slot, std::int32_t cell) {
  path_target_cell = cell;
  plan_follower_path(slot);
  update_unit_facing(slot);
  unit(slot).order_target = 1;  // path requested
}

// Low byte first. The buffer must already reach at + 1; nothing grows it here.
void put_word(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = std::uint8_t(value & 0xFF);
  out[at + 1] = std::uint8_t((value >> 8) & 0xFF);
}

// Message 128 of a slave: the target, the action, the cell and the units,
// `length` bytes (room for 16 units, or exactly the units given).
void send_target_order(int target, int action, std::int32_t cell, const int* units, int count, std::size_t length) {
  // The length must be at least 8 + 2 * count: 40 bytes hold 16 units, 10 hold one. Places not
  // used stay 0.
  std::vector<std::uint8_t> body(length, 0);
  put_word(body, 0, target);
  put_word(body, 2, action);
  put_word(body, 4, int(cell & 0xFFFF));
  put_word(body, 6, count);
  for (int i = 0; i < count; ++i) put_word(body, 8 + 2 * std::size_t(i), units[i]);
  send_game_message(target_order_message, DEST_MASTER, body.data(), std::uint32_t(body.size()));
}

// Among animals only sprite codes 19 and 38 take orders. Water bars the attack alone; a unit in it
// may still be told to approach.
bool may_take_order(const unit_record& u) {
  if (u.status != 0 || u.selected == 0 || u.side == enemy || u.ai_mode == 1) return false;
  if (u.side == animal && u.sprite_code != 19 && u.sprite_code != 38) return false;
  return !(order_action == attack && in_water(u));
}

// The order of an allied player's unit is refused aloud, or in writing.
void refuse_allied_target(std::int32_t owner) {
  shop_character = std::uint8_t(owner);
  // The box is left out only when the wave was played and subtitles are off; with subtitles on,
  // the player gets both.
  if (play_wave_once(".\\waves\\IDS20004.wav") != 0 && subtitles_on == 0) return;
  const char* text = res::find_string(20004);
  const char* title = res::find_string(20150);
  set_message_text(text != nullptr ? text : "");
  set_message_title(title != nullptr ? title : "");
  show_message_box(29);
}

}  // namespace

// The tests on the target end the whole order, while those on a unit skip just that unit. A slave
// enters target, range and action in its own table too and leaves only the path to the master.
void order_unit(int target) {
  note_call("order_unit", target);
  if (!orders_slot_ok(target)) return;
  const unit_record& t = unit(target);
  if (t.boat_plus_one != 0 && t.pointer_flag != 0) return;  // boat crew
  if (enemy_on_outer_ring(t)) return;
  if (t.side == own || t.side == allied) return;
  // Nothing is ordered yet: target and action are kept in shop_character and prompt_subject while
  // the question is open.
  if (t.order_flag != 0) {
    shop_character = std::uint8_t(target);
    prompt_subject = order_action;
    show_message_box(18);
    return;
  }
  if (network_mode != 0 && t.side != animal && allied_player(t.owner)) {
    refuse_allied_target(t.owner);
    return;
  }
  const bool slave = network_slave();
  std::vector<int> sent;
  const int count = std::clamp<std::int32_t>(unit_count, 0, unit_slots);
  for (int j = 0; j < count; ++j) {
    unit_record& u = unit(j);
    if (!may_take_order(u)) continue;
    // Stored even when the target is not present; action, range and path then stay as they were.
    u.target_unit = std::uint8_t(target);
    if (t.status != 0) continue;
    cancel_group_order(j);  // the attack takes the place of a standing order or a move
    take_order(u, j, order_action);
    if (u.side == animal && approach_or_in_range(j)) continue;  // a tamed bear or wolf already there
    if (slave) sent.push_back(j);
    else orders_plan_to(j, pointer_cell);
  }
  // 35 units go out as messages of 16, 16 and 3, each with room for 16 whatever its count.
  for (std::size_t first = 0; first < sent.size(); first += target_order_units) {
    const int n = int(std::min<std::size_t>(target_order_units, sent.size() - first));
    send_target_order(target, order_action, pointer_cell, sent.data() + first, n, 8 + 2 * target_order_units);
  }
}

// Heads for the target's own cell, where order_unit uses pointer_cell, and asks for no path when
// the unit is already in range.
void engage_unit(int slot, int target) {
  if (!orders_slot_ok(slot) || !orders_slot_ok(target)) return;
  unit_record& u = unit(slot);
  const unit_record& t = unit(target);
  if (t.order_flag != 0 || u.status != 0 || u.ai_mode == 1) return;
  if (enemy_outside_border(slot)) return;
  if (u.side != enemy && order_action == attack && in_water(u)) return;
  // Units of the own or allied side are turned away here, before the old target is overwritten.
  if (!((t.side == enemy && unit_inside_border(target)) || t.side == animal)) return;
  u.target_unit = std::uint8_t(target);
  if (t.status == 0) take_order(u, slot, order_action);
  if (approach_or_in_range(slot)) return;
  if (network_slave()) {
    const int units[1] = {slot};
    send_target_order(target, order_action, t.cell, units, 1, 10);
    return;
  }
  orders_plan_to(slot, t.cell);
}

// The path goes to pointer_cell, so the caller must have set it; receive_target_order does so once
// for the whole message.
void set_unit_target(int target, int action, int slot) {
  if (!orders_slot_ok(target) || !orders_slot_ok(slot)) return;
  unit_record& u = unit(slot);
  if (u.status != 0 || enemy_outside_border(slot) || enemy_outside_border(target)) return;
  u.target_unit = std::uint8_t(target);
  if (unit(target).status != 0) return;
  cancel_group_order(slot);  // as the slave's own order did
  take_order(u, slot, action);
  if (!approach_or_in_range(slot)) orders_plan_to(slot, pointer_cell);
}

void receive_target_order(std::uint32_t sender, const std::uint8_t* payload, std::uint32_t length) {
  if (network_slave()) return;  // the master decides orders
  word_slot_reader r(payload, length);
  const int target = r.word(0), action = r.word(1), cell = r.word(2), n = r.word(3);
  // A bad message is dropped before anything changes. The count is limited first and then used for
  // the length: 3 units need 4 + 3 = 7 words.
  if (!r.has(4) || n > target_order_units || !r.has(4 + std::uint32_t(n)) ||
      (action != attack && action != approach) || sender > 3 || machine_table[sender].slot > 3 ||
      !orders_slot_ok(target))
    return net_log_drop("target order", sender, payload, length);
  const std::int32_t owner_slot = machine_table[sender].slot;
  // The cell travels in 16 bits: on a larger map, or off the map, the
  // target's own cell is meant.
  const std::int64_t cells = std::int64_t(map_width) * map_height;
  // 16 bits tell 65536 cells apart, a map of 256 x 256. On one of 300 x 300, cell 70000 would
  // arrive as 4464, a different place.
  pointer_cell = cells > 65536 || cell >= cells ? unit(target).cell : cell;
  for (int i = 0; i < n; ++i) {
    const int slot = r.word(4 + std::uint32_t(i));
    if (!orders_slot_ok(slot)) continue;
    const unit_record& u = unit(slot);
    std::int32_t owner = u.owner;
    // A bear or wolf goes by its leader's owner, or by -1 when the leader slot lies outside the
    // table.
    if (bear_or_wolf(u)) owner = orders_slot_ok(u.leader_slot) ? unit(u.leader_slot).owner : -1;
    if (owner != owner_slot) continue;  // a peer orders only its own player's units
    set_unit_target(target, action, slot);
  }
}
