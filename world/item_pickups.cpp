// The pick-ups a selected character performs on the eight cells around it:
// removing flagged objects and traps.
#include "app/control_state.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "missions/tutorial_state.h"
#include "movement/unit_side_record.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "ui/selection.h"
#include "ui/toolbar_state.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// The values are kept in pickup_actions and sent as the third byte to other machines, so both ends
// must agree on them.
enum : std::uint8_t { no_action = 0, remove_object = 14, remove_rope = 15, remove_twig = 16, remove_laid = 17 };
constexpr int trap_skill = 5, barricade_skill = 8;
constexpr int orders_button = 216;

bool valid_cell(std::int64_t cell) { return cell >= 0 && cell < map_cell_count && cell_in_map(cell); }

bool learnt(const unit_record& u, int skill) { return u.skill_state[skill] == 1; }

// A flagged object whose shop entry (the entry of its kind, as drawn) has
// no not-sold flag may be removed.
bool removable_object(std::int32_t cell) {
  // The flag is 0x4000 on top of the kind: 0x4007 is kind 7. Plain codes are refused before the
  // shop table is indexed.
  const int code = item_plane[cell];
  if (code < 0x4000) return false;
  const int kind = code - 0x4000;
  return kind < shop_stock_kinds && shop_stock_entry[std::size_t(kind)].not_sold == 0;
}

// d[0] counts columns and d[1] rows. Nothing is checked here: at the map's edge the result can lie
// outside the planes, so callers test it with valid_cell.
std::int32_t neighbour_cell(const unit_record& u, int i) {
  const auto& d = neighbour_offsets[std::size_t(i)];
  return u.cell + d[1] * map_width + d[0];
}

// An action that came from a peer is not sent on, which keeps messages from circling; machine 0
// and single play send nothing either.
void tell_peers(std::int32_t cell, std::uint8_t action, int from_peer) {
  if (from_peer || network_mode == 0 || own_machine_index == 0) return;
  // Byte 3 carries the cell's bits 16 and up (the large maps).
  const std::uint32_t c = std::uint32_t(cell);
  // Cell 70000 (0x11170) goes out as 0x70, 0x11, action, 0x01.
  const std::uint8_t payload[4] = {std::uint8_t(c), std::uint8_t(c >> 8), action, std::uint8_t(c >> 16)};
  send_game_message(170, 254, payload, sizeof payload);
}

// The type is compared again because the trap recorded earlier may have gone or changed by now.
// The trigger's type and its mark in trigger_plane must be cleared together.
void take_trap(std::int32_t cell, int from_peer, std::uint8_t type, std::uint8_t action) {
  if (!valid_cell(cell)) return;
  map_trigger* t = trigger_at_cell(cell);
  if (t && t->type == type) {
    t->type = 0;
    trigger_plane[cell] = 0;
    if (type == 5 && tutorial_mode == 1 && tutorial_step == 17) tutorial_step_done = 1;
  }
  tell_peers(cell, action, from_peer);
}

void remove_object_at(std::int32_t cell) {
  item_plane[cell] = 0;
  height_plane[cell] = std::int8_t(height_plane[cell] + 10);
}

}  // namespace

// Builds the orders menu's mask from the selected units: its low 13 bits start set and are taken
// away where the selection, network play or the underground rules them out. False comes with the
// orders button released.
bool scan_adjacent_pickups() {
  std::uint32_t mask = 0x1FFF;
  int count = 0;
  bool own_free = false, not_leader = false;
  for (int s = 0; s < unit_slots; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side == 1 || u.selected == 0 || u.inside_state != 0) continue;
    ++count;
    if (u.side == 0 && u.ai_mode != 3) own_free = true;
    if (s != 0) not_leader = true;
  }
  if (count == 0) {
    release_control(100, orders_button, 0);
    return false;
  }
  if (count == 1) {
    if (selected_unit >= 0 && selected_unit < unit_slots) {
      const unit_record& u = unit_table[std::size_t(selected_unit)];
      // record_adjacent_pickups stands last because it rewrites the unit's record; without either
      // skill it is not run and bit 0x2000 stays clear.
      if ((learnt(u, trap_skill) || learnt(u, barricade_skill)) && record_adjacent_pickups()) mask |= 0x2000;
    }
  } else {
    // The bit is still set here, so subtracting clears it: 0x1FFF becomes 0x0FFF.
    mask -= 0x1000;
  }
  const bool network = network_mode != 0;
  if (!not_leader || network) mask &= ~0x20u;
  if (!own_free || network) mask &= ~0x40u;
  if (network) {
    mask &= ~(0x80u | 0x800u | 0x400u | 0x200u | 0x10u);
  } else if (underground) {
    mask &= ~0x80u;
  }
  if (mask == 0) {
    release_control(100, orders_button, 0);
    return false;
  }
  orders_menu_mask = mask;
  return true;
}

bool record_adjacent_pickups() {
  if (selected_unit < 0 || selected_unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(selected_unit)];
  unit_side_record& r = unit_side_records[std::size_t(selected_unit)];
  bool found = false;
  for (int i = 0; i < 8; ++i) {
    const std::int32_t cell = neighbour_cell(u, i);
    // Cleared before the tests, so a cell that is off the map or now empty keeps no action from an
    // earlier scan.
    r.pickup_actions[i] = no_action;
    r.pickup_cells[i] = std::int16_t(std::uint16_t(cell));
    if (!valid_cell(cell)) continue;
    if (learnt(u, trap_skill)) {
      if (const map_trigger* t = trigger_at_cell(cell)) {
        if (t->type == 5) r.pickup_actions[i] = remove_rope;
        if (t->type == 4) r.pickup_actions[i] = remove_twig;
        if (t->type == 2) r.pickup_actions[i] = remove_laid;
      }
    }
    // Tested after the traps, so an object wins over a trap on the same cell.
    if (learnt(u, barricade_skill) && removable_object(cell)) r.pickup_actions[i] = remove_object;
    found = found || r.pickup_actions[i] != no_action;
  }
  return found;
}

// Performs the first recorded action and stops, so one call deals with one cell. The record is
// left as it was: record_adjacent_pickups has to run again before another call can move on to the
// next cell.
bool do_adjacent_pickup(int unit) {
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_side_record& r = unit_side_records[std::size_t(unit)];
  for (int i = 0; i < 8; ++i) {
    // The cells are kept in 16 bits: read unsigned, as the fort's 40000 cells need.
    const std::int32_t cell = std::uint16_t(r.pickup_cells[i]);
    switch (r.pickup_actions[i]) {
      case remove_object: take_item_at_cell(cell, 0); return true;
      case remove_rope: take_rope_trap_at_cell(cell, 0); return true;
      case remove_twig: take_twig_trap_at_cell(cell, 0); return true;
      case remove_laid: take_laid_trap_at_cell(cell, 0); return true;
      default: break;
    }
  }
  return false;
}

void take_item_at_cell(std::int32_t cell, int from_peer) {
  if (!valid_cell(cell)) return;
  remove_object_at(cell);
  tell_peers(cell, remove_object, from_peer);
}

void take_rope_trap_at_cell(std::int32_t cell, int from_peer) { take_trap(cell, from_peer, 5, remove_rope); }
void take_twig_trap_at_cell(std::int32_t cell, int from_peer) { take_trap(cell, from_peer, 4, remove_twig); }
void take_laid_trap_at_cell(std::int32_t cell, int from_peer) { take_trap(cell, from_peer, 2, remove_laid); }

// Unlike do_adjacent_pickup this takes every removable object around the unit at once, asks for no
// skill, leaves traps alone and tells no peer.
void clear_adjacent_items(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  for (int i = 0; i < 8; ++i) {
    const std::int32_t cell = neighbour_cell(u, i);
    if (valid_cell(cell) && removable_object(cell)) remove_object_at(cell);
  }
}
