/*
 * Shared steps that hurt, move, stop or bind units and tell the other machines. Those that index
 * unit_table check the slot first and do nothing for a bad one. Damage writes the new health and
 * then leaves the outcome to damage_unit.
 */
#include "missions/trigger_steps.h"

#include <array>

#include "combat/damage.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "view/scroll_position.h"
#include "view/unit_drawing.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

void wound_unit(int unit, int amount) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.status != 0) return;
  u.health = std::int16_t(u.health - amount);
  damage_unit(unit, no_attacker);
}

void kill_unit(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.status != 0) return;
  u.health = 0;
  damage_unit(unit, no_attacker);
}

// On a map 100 cells wide, cell 205 is column 5, row 2, so its pixel is (125, 50). The width check
// prevents a division by zero.
std::int32_t cell_pixel_x(std::int64_t cell) { return map_width > 0 ? std::int32_t(cell % map_width * 25) : 0; }
std::int32_t cell_pixel_y(std::int64_t cell) { return map_width > 0 ? std::int32_t(cell / map_width * 25) : 0; }

void centre_unit(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  if (!cell_in_map(u.cell)) return;
  // The old picture is wiped before x and y change; cells are marked dirty only when the restore
  // reports true.
  if (restore_unit_background(unit)) mark_sprite_cells_dirty(unit);
  u.x = cell_pixel_x(u.cell);
  u.y = cell_pixel_y(u.cell);
  if (u.draw_state == 3) u.draw_state = 0;
}

void stop_unit(int unit) {
  if (unit >= 0 && unit < unit_slots) unit_table[std::size_t(unit)].moving = 0;
}

bool claim_trigger(map_trigger& t, int unit) {
  const int held = occupant_slot(t);
  // A unit that already holds the entry may claim it again.
  if (held >= 0 && held != unit) return false;
  set_occupant(t, unit);
  return true;
}

void realign_view_origin() {
  view_origin_x = scroll_x * 25;
  view_origin_y = scroll_y * 25;
}

void send_trigger_message(std::uint32_t type, std::initializer_list<int> words) {
  if (network_mode == 0) return;
  std::array<std::uint8_t, 16> payload{};
  std::uint32_t n = 0;
  for (const int w : words) {
    // The 16 bytes hold eight words and further ones are dropped. The low byte goes first: 300 is
    // stored as 44, 1.
    if (n + 2 > payload.size()) break;
    payload[n++] = std::uint8_t(w);
    payload[n++] = std::uint8_t(std::uint32_t(w) >> 8);
  }
  send_game_message(type, 254, payload.data(), n);
}

void redraw_trigger_view() { redraw_game_view(1); }
