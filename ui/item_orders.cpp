#include "ui/item_orders.h"

#include <algorithm>
#include <cstdlib>

#include "movement/group_move.h"
#include "movement/path_requests.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "ui/spoken_notice.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr std::int16_t powder_charge = 41, matches = 23, torch = 35;
constexpr std::int16_t placed_with_level = 128;  // the level's items lie hidden under this mark

bool item_orders_carries(const unit_record& u, std::int16_t item) {
  return std::find(std::begin(u.inventory), std::end(u.inventory), item) != std::end(u.inventory);
}

// The charges a player meets in missions lie as the level placed them (41 +
// 128); one dropped in play is 41. A charge flagged not for sale (0x4000 +
// 41) takes a right click as a move, never as a walk to the item.
bool item_orders_charge_at(std::int32_t cell) {
  const int code = item_plane[cell];
  return code == powder_charge || code == powder_charge + placed_with_level;
}

}  // namespace

int nearest_unit_of_kind(std::int32_t cell, int side) {
  if (map_width <= 0) return -1;
  const std::int64_t col = cell % map_width, row = cell / map_width;
  std::int64_t best = 9999999;
  int found = -1;
  for (int s = 0; s < std::clamp(people_count, 0, unit_slots); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != side || (side == 0 && u.selected == 0)) continue;
    const std::int64_t d = std::llabs(u.y / 25 - row) + std::llabs(u.x / 25 - col);
    if (d <= best) {
      best = d;
      found = s;
    }
  }
  return found;
}

void send_unit_to_item(std::int32_t cell, int unit) {
  if (unit < 0 || unit >= unit_slots || !cell_in_map(cell)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (item_orders_charge_at(cell) && !item_orders_carries(u, matches) && !item_orders_carries(u, torch)) {
    say_notice(20440, 20441);
    return;
  }
  if (network_mode == 0 || own_machine_index == 0) {
    path_target_cell = cell;
    plan_unit_path(unit);
  } else {
    // The cell's bits 16 to 23 ride in the unit word's high byte.
    const std::uint8_t m[4] = {std::uint8_t(cell), std::uint8_t(cell >> 8), std::uint8_t(unit),
                               std::uint8_t(cell >> 16)};
    send_game_message(132, DEST_MASTER, m, sizeof m);
  }
  u.moving = 1;
  u.action = 2;
  cancel_group_order(unit);
}

bool receive_unit_to_item(const std::uint8_t* payload, std::uint32_t length, int sender) {
  if (payload == nullptr || length != 4 || sender < 0 || sender > 3) return false;
  const std::int32_t cell = payload[0] | (payload[1] << 8) | (payload[3] << 16);
  const int unit = payload[2];
  const int sender_slot = machine_table[std::size_t(sender)].slot;
  if (unit >= unit_slots || !cell_in_map(cell)) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  // A peer sends only its own player's present units.
  if (u.status != 0 || u.owner != sender_slot) return false;
  cancel_group_order(unit);  // as the slave's own order did
  path_target_cell = cell;
  plan_unit_path(unit);
  return true;
}
