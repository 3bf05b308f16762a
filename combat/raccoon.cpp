/*
 * Moves a single item between the map and a unit's first inventory slot. The item plane at the
 * unit's cell decides which half runs: a code there leads to a pick-up, an empty cell next to the
 * leader leads to drop_item_near_unit. That function tries the cells round the unit and, once one
 * accepts the item, tells the other machines and clears the unit's errand.
 */
#include "combat/raccoon.h"

#include "app/call_log.h"
#include "combat/skill_fields.h"
#include "frontend/shop_state.h"
#include "missions/tutorial_state.h"
#include "net/cell_messages.h"
#include "net/network.h"
#include "sound/sound_effects.h"
#include "ui/selection.h"
#include "ui/string_notice.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/items.h"
#include "world/map_planes.h"

namespace {

constexpr int explosives = 41, placed_item = 128, first_body = 300;
constexpr int carried_limit = 69;

// Whether the raccoon takes what lies on a cell: not explosives, nothing
// the shop keeps back, never a body, a flag or a barricade.
bool takeable(int code) {
  if (code <= 0 || code >= first_body) return false;
  // A code from 128 on is a kind with 128 added, so both forms meet the same test: 41 and 169 (128
  // + 41) are refused alike.
  const int kind = code >= placed_item ? code - placed_item : code;
  if (kind == explosives) return false;
  return !(kind >= 1 && kind <= 61 && shop_stock_entry[std::size_t(kind)].not_sold == 1);
}

bool leader_beside(const unit_record& r, std::int64_t x, std::int64_t y) {
  if (!valid_slot(r.leader_slot)) return false;
  const std::int32_t at = unit_table[r.leader_slot].cell;
  for (int k = 0; k < 8; ++k) {
    const std::int64_t nx = x + neighbour_offsets[std::size_t(k)][0], ny = y + neighbour_offsets[std::size_t(k)][1];
    // The bounds come before the flat index because column -1 would wrap: on a map 100 wide, (-1,
    // 5) gives 499, the last cell of row 4.
    if (nx >= 0 && ny >= 0 && nx < map_width && ny < map_height && ny * map_width + nx == at) return true;
  }
  return false;
}

}  // namespace

void raccoon_take_or_deliver(int raccoon) {
  if (!valid_slot(raccoon) || map_width <= 0) return;
  unit_record& r = unit_table[std::size_t(raccoon)];
  const std::int64_t x = r.x / 25, y = r.y / 25;
  const std::int64_t cell = y * map_width + x;
  if (x < 0 || y < 0 || x >= map_width || !cell_in_map(cell)) return;
  const int code = item_plane[cell];
  if (code == 0) {
    // An empty slot needs no test here, since drop_item_near_unit refuses item 0.
    if (leader_beside(r, x, y)) drop_item_near_unit(raccoon, r.inventory[0]);
    return;
  }
  if (!takeable(code) || (r.inventory[0] != 0 && r.inventory[0] <= carried_limit)) return;
  const int kind = take_item_from_tile(std::int32_t(cell), raccoon);
  r.inventory[0] = std::int16_t(kind);
  if (sight_owner_plane[cell] != 0 && visibility_plane[cell] >= 2 && visibility_plane[cell] <= 70)
    mark_cell_for_redraw(cell);
  play_fx("FX_RACCN.WAV");
  if (tutorial_mode == 1 && tutorial_step == 14 && kind == 24) show_string_notice(21500, 21277);
}

bool drop_item_near_unit(int unit, int item) {
  note_call("drop_item_near_unit", unit);
  if (!valid_slot(unit) || item <= 0 || item > carried_limit || map_width <= 0) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!cell_in_map(u.cell)) return false;
  const std::int64_t x = u.cell % map_width, y = u.cell / map_width;
  // The cell itself, then west and clockwise round it.
  static constexpr int order[9][2] = {{0, 0}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};
  int placed = 0;
  for (const auto& d : order) {
    const std::int64_t nx = x + d[0], ny = y + d[1];
    if (nx < 0 || ny < 0 || nx >= map_width || ny >= map_height) continue;
    // The result is the cell plus one, which keeps 0 free for "no room" while cell 0 stays usable.
    placed = drop_item_near(item, std::int32_t(ny * map_width + nx), unit, 0);
    if (placed != 0) break;
  }
  // Nothing of the unit has changed up to here, so on failure it keeps its item, leader and
  // errand.
  if (placed == 0) return false;
  if (network_mode != 0 && own_machine_index == 0) send_item_placed(item, placed - 1, unit);
  if (tutorial_mode == 1 && tutorial_step == 14) tutorial_step_done = 1;
  u.inventory[0] = 0;
  unequip_item(unit, item);
  u.action = 0;
  u.task = 0;
  u.leader_slot = no_unit;
  u.selected = 0;
  if (selected_unit == unit) selected_unit = no_unit;
  if (u.status == 0) play_fx("FX_RACCN.WAV");
  return true;
}
