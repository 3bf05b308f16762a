#include "movement/group_orders.h"

#include <algorithm>
#include <cstdlib>

#include "app/control_state.h"
#include "app/floating_windows.h"
#include "frontend/shop_state.h"
#include "movement/arrival_pickup.h"
#include "movement/group_move.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/route_drawing.h"
#include "movement/unit_side_record.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "platform/window.h"
#include "ui/game_input.h"
#include "ui/game_screen.h"
#include "ui/group_panel.h"
#include "ui/selection.h"
#include "world/cell_queries.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

// The bits of net_changes that carry an order to the other machines. The
// stop bit goes with every standing order that ends the walk: the master
// ends a slave's unit's walk on it, whether the order has a bit of its own
// or not.
constexpr std::uint16_t stand_bit = 0x20, charge_bit = 0x40, volley_bit = 0x80, follow_bit = 0x100, stop_bit = 0x200,
                        pick_up_bit = 0x2000, no_order_bit = 0x4000;
constexpr std::int32_t british_fort_gate = 24478, french_fort_gate = 20475;
constexpr int powder_trail_item = 41;
constexpr int raccoon_sprite = 23;

int group_orders_people_slots() { return std::clamp(people_count, 0, unit_slots); }

// A present person of the player's that is selected and not inside a building.
bool eligible(const unit_record& u) { return u.status == 0 && u.side != 1 && u.selected != 0 && u.inside_state == 0; }

// The player's leader: the first slot of this machine's player block.
int player_leader() { return 25 * own_machine_player_slot(); }

void mark_change(unit_record& u, std::uint16_t bit) {
  if (network_mode != 0) u.change_bits = std::uint16_t(u.change_bits | bit);
}

// A standing order ends the unit's walk where he stands (player_orders.h).
void stand_order(int s, unit_record& u, std::uint8_t code, std::uint16_t bit) {
  end_walk_where_standing(s);
  u.order_code = code;
  mark_change(u, std::uint16_t(bit | stop_bit));
}

// Writes the standing order into every eligible unit for which `also` holds.
template <class Also>
void give_order(std::uint8_t code, std::uint16_t bit, Also also) {
  for (int s = 0; s < group_orders_people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (eligible(u) && also(s, u)) stand_order(s, u, code, bit);
  }
}

void give_order(std::uint8_t code, std::uint16_t bit) {
  give_order(code, bit, [](int, unit_record&) { return true; });
}

// A fire setting changes only how the unit fires: his walk and the
// player's order he walks go on.
template <class Also>
void give_fire_order(std::uint8_t code, std::uint16_t bit, Also also) {
  for (int s = 0; s < group_orders_people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!eligible(u) || !also(s, u)) continue;
    u.order_code = code;
    mark_change(u, bit);
  }
}

// The group panel's fire button of an own member follows its fire setting.
void set_fire(std::uint8_t code, bool fire) {
  give_fire_order(code, 0, [fire](int s, unit_record& u) {
    u.fire_at_will = fire ? 1 : 0;
    if (u.side == 0) show_member_button(member_control::fire, s, fire);
    return true;
  });
}

// The map cell of a column and row, -1 off the map.
std::int32_t map_cell(std::int64_t col, std::int64_t row) {
  if (col < 0 || row < 0 || col >= map_width || row >= map_height) return -1;
  return std::int32_t(row * map_width + col);
}

// Walks the unit to the goal: planned here in single play or on the
// master's own machine, else the whole selection is moved there. Either way
// he walks (out of a fight too), as the move order sets him walking.
void walk_to(int s, std::int32_t goal) {
  if (network_mode == 0) {
    path_target_cell = goal;
    plan_unit_path(s);
    unit_table[std::size_t(s)].action = 1;
    note_move_order(s);
  } else {
    pointer_cell = goal;
    order_group_move();
  }
}

// The rally cell of the k-th member round the leader: rows of five from
// the leader's cell, kept off the map's outer two columns and rows' side
// and on the map.
std::int32_t rally_cell(const unit_record& leader, int k) {
  if (map_width <= 0 || !cell_in_map(leader.cell)) return -1;
  std::int64_t col = leader.cell % map_width + k % 5, row = leader.cell / map_width + k / 5;
  const std::int64_t lc = leader.x / 25, lr = leader.y / 25;
  if (lc < 2) ++col;
  if (lr < 2) ++row;
  if (lc >= map_width - 2) --col;
  if (lr >= map_height - 2) --row;
  col = std::clamp<std::int64_t>(col, 0, map_width - 1);
  row = std::clamp<std::int64_t>(row, 0, map_height - 1);
  return map_cell(col, row);
}

// The k-th fort-bound member's goal: the gate of the home fort before the
// party is placed there, else the first cell the exit zone's diagonal
// offers (the last one tried when every one is refused); -1 when that one
// lies off the map.
std::int32_t fort_goal(int k) {
  if (base_mode == 1 && network_mode == 0 && base_party_placed == 0)
    return local_side() == 0 ? british_fort_gate : french_fort_gate;
  const int slot = own_player_slot();
  const std::int64_t ex = exit_zone.x0[std::size_t(slot)], ey = exit_zone.y0[std::size_t(slot)];
  std::int32_t last = -1;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      last = map_cell(ex + k + i, ey + j + k);
      if (last >= 0 && is_cell_blocked(last) == 0) return last;
    }
  return last;
}

}  // namespace

void order_group_none() {
  give_order(group_order_none, no_order_bit, [](int s, unit_record&) {
    unit_side_records[std::size_t(s)].fort_bound = 0;
    return true;
  });
  drag_box_active = 0;
  plat::clip_cursor(nullptr);
}

void order_group_hold_fire() { set_fire(group_order_hold_fire, false); }
void order_group_fire_at_will() { set_fire(group_order_fire_at_will, true); }
void order_group_stand_ground() { give_order(group_order_stand, stand_bit); }

void order_group_charge() {
  for (int s = 0; s < group_orders_people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side == 1 || u.selected == 0) continue;
    u.action = 0;  // idle first: he leaves a fight too, and stands where he is
    stand_order(s, u, group_order_charge, charge_bit);
  }
}

void order_group_rally() {
  const int leader = player_leader();
  int k = 0;
  for (int s = 0; s < group_orders_people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!eligible(u) || s == leader) continue;
    replace_player_order(s);
    u.order_code = group_order_rally;
    const std::int32_t goal = rally_cell(unit_table[std::size_t(leader)], ++k);
    if (goal >= 0) walk_to(s, goal);
  }
}

void order_group_pick_up() {
  give_order(group_order_pick_up, pick_up_bit, [](int s, unit_record& u) {
    if (u.side != 0 || u.ai_mode == 3) return false;
    const std::int64_t note = std::int64_t(s) - 25 * std::int64_t(u.owner);
    if (note >= 0 && note < std::int64_t(pickup_line_spoken.size())) pickup_line_spoken[std::size_t(note)] = 0;
    return true;
  });
}

void order_group_to_fort() {
  ignored_unit = no_unit;
  int k = 1;
  for (int s = 0; s < group_orders_people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!eligible(u)) continue;
    replace_player_order(s);
    u.order_code = group_order_to_fort;
    unit_side_records[std::size_t(s)].fort_bound = 1;
    const std::int32_t goal = fort_goal(k);
    if (goal >= 0) walk_to(s, goal);
    path_forced = 0;
    ++k;
  }
}

void order_group_volley() {
  give_fire_order(group_order_volley, volley_bit, [](int, unit_record& u) { return u.weapon_kind != 1; });
}

void order_group_hunt() { give_order(group_order_hunt, 0); }

void order_group_follow_me() {
  const int leader = player_leader();
  give_order(group_order_follow_me, follow_bit, [leader](int s, unit_record&) { return s != leader; });
}

void order_group_rear_attack() {
  give_order(group_order_rear_attack, 0, [](int, unit_record& u) {
    u.action = 0;  // idle first, as for a charge
    return true;
  });
}

void order_group_route() {
  for (int s = 0; s < group_orders_people_slots(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (!eligible(u)) continue;
    stand_order(s, u, group_order_route, 0);
    selected_unit = s;
    clip_cursor_to_view();
    return;
  }
}

void order_group_row(int row) {
  static void (*const rows[])() = {
      order_group_none,   order_group_hold_fire, order_group_fire_at_will, order_group_stand_ground,
      order_group_charge, order_group_rally,     order_group_pick_up,      order_group_to_fort,
      order_group_volley, order_group_hunt,      order_group_follow_me,    order_group_rear_attack,
      order_group_route,
  };
  if (row >= 0 && row < int(std::size(rows))) rows[row]();
}

namespace {

// An item a unit may be sent for: not the powder trail, and not of a kind
// the shop's stock table flags (kinds past its entries carry no flag).
bool item_may_be_picked_up(std::int32_t cell) {
  const int code = item_plane[cell];
  if (code == powder_trail_item) return false;
  int kind = code;
  if (code >= 0x4000) kind = code - 0x4000;
  else if (code >= 128 && code < 300) kind = code - 128;
  return kind >= shop_stock_kinds || shop_stock_entry[std::size_t(kind)].not_sold != 1;
}

// Another present person of the side (other than the unit) whose goal is the cell.
bool rival_going(int unit, int side, std::int32_t cell, bool with_pick_up_order) {
  for (int s = 0; s < group_orders_people_slots(); ++s) {
    const unit_record& o = unit_table[std::size_t(s)];
    if (s == unit || o.status != 0 || o.side != side || o.target_cell != cell) continue;
    if (!with_pick_up_order || o.order_code == group_order_pick_up) return true;
  }
  return false;
}

}  // namespace

bool send_unit_to_pick_up_item(int unit, std::int32_t cell) {
  if (unit < 0 || unit >= unit_slots || map_width <= 0 || !cell_in_map(cell)) return false;
  const int occupant = occupancy_plane[cell];
  if ((occupant != 0 && occupant != unit + 1) || !item_may_be_picked_up(cell)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.side == 0) {
    if (rival_going(unit, 0, cell, true)) return false;
  } else if (u.side == 1 && u.roster_id < roster_size) {
    if (rival_going(unit, 1, u.target_cell, false)) return false;
  } else if (u.side != 2 || u.sprite_code != raccoon_sprite) {
    return false;
  }
  path_target_cell = cell;
  plan_unit_path(unit);
  u.action = 2;
  return true;
}
