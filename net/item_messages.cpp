/*
 * Applies what other machines report about items, purchases, traps and marks on the map. Each
 * handler first checks that the message holds the words it reads, then checks units, kinds, cells
 * or triggers against the local tables, and only then changes the world. A false result means that
 * the message was refused and nothing was changed. Where ownership matters, the player is looked
 * up in the machine table from the sender's index and not taken from the message.
 */
#include "net/item_messages.h"

#include <algorithm>
#include <cstdlib>

#include "frontend/shop_state.h"
#include "frontend/shop_trade.h"
#include "missions/craters.h"
#include "missions/map_triggers.h"
#include "movement/group_move.h"
#include "net/machine_table.h"
#include "net/payload_reader.h"
#include "view/overlay_animation.h"
#include "view/view_renderer.h"
#include "world/items.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// 104 serves both as the code in the message and as the value written to the overlay plane.
constexpr int burn_mark = 104, crater_mark = 200;
constexpr int twig_pit = 4, rope_snare = 5;
constexpr int redraw_mark = 71;
// The highest price accepted in a received purchase or sale: 200 passes, 201 is refused.
constexpr int max_price = 200;

// The range test comes first, so a slot number from a message never indexes outside the unit
// table.
bool present(int slot) { return slot >= 0 && slot < unit_slots && unit_table[std::size_t(slot)].status == 0; }
bool item_kind(int kind) { return kind >= 1 && kind <= 69; }
// 0 stands for no flag; 62 to 65 lie inside the range item_kind accepts.
bool flag_kind(int kind) { return kind == 0 || (kind >= 62 && kind <= 65); }
// The mask keeps the index within the four records of the table.
int player_of(int machine) { return machine_table[std::size_t(machine & 3)].slot; }
// One of the sending player's own units.
bool senders_unit(int unit, int sender) { return present(unit) && belongs_to_player(unit, player_of(sender)); }

// A cell whose low 16 bits fill a word and whose bits 16 and up ride in a
// byte beside it.
std::int64_t wide_cell(int low, int high) { return std::int64_t(low) | (std::int64_t(high & 0xFF) << 16); }

// A trigger entry of the handler's type, null otherwise.
map_trigger* trigger_of_type(int index, int type) {
  if (index < 0 || index >= trigger_slots) return nullptr;
  map_trigger& t = map_triggers[std::size_t(index)];
  return t.type == type ? &t : nullptr;
}

// A present unit of the player stands within 2 cells of the cell.
bool player_unit_near(std::int64_t cell, int player) {
  // Column and row are compared separately, because close cell numbers need not be close on the
  // map: at a width of 100, cells 99 and 100 are 99 columns apart. The caller must have checked
  // the cell, as the division needs a map with a width.
  const std::int64_t x = cell % map_width, y = cell / map_width;
  for (int s = 0; s < std::min(unit_count, unit_slots); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (!belongs_to_player(s, player) || !cell_in_map(u.cell)) continue;
    if (std::abs(u.cell % map_width - x) <= 2 && std::abs(u.cell / map_width - y) <= 2) return true;
  }
  return false;
}

}  // namespace

bool receive_tile_item_taken(const std::uint8_t* p, std::uint32_t n, int) {
  word_slot_reader r(p, n);
  if (!r.has(3)) return false;
  // A cell number can be too large for 16 bits, so its upper part rides in the high byte of the
  // second word: a low word of 4464 and a high byte of 1 give 65536 + 4464 = 70000.
  const std::int64_t cell = wide_cell(r.word(0), r.word(1) >> 8);
  const int unit = r.byte(1), flag = r.word(2);
  if (!present(unit) || !flag_kind(flag) || !cell_in_map(cell)) return false;
  take_item_from_tile(std::int32_t(cell), unit);
  // Without a flag the unit keeps the status icon it has.
  if (flag != 0) unit_table[std::size_t(unit)].status_icon = std::uint8_t(flag);
  return true;
}

bool receive_unequip(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (!r.has(2)) return false;
  const int unit = r.word(0), kind = r.word(1);
  if (!senders_unit(unit, sender) || !item_kind(kind)) return false;
  unequip_item(unit, kind);
  return true;
}

bool receive_overlay_mark(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (!r.has(2)) return false;
  const int code = r.byte(0);
  const std::int64_t cell = wide_cell(r.word(1), r.word(0) >> 8);
  // Tested before the cell, so an unknown code counts as handled even when its cell lies outside
  // the map.
  if (code != burn_mark && code != crater_mark) return true;  // other codes change nothing
  if (!cell_in_map(cell)) return false;
  if (code == burn_mark) {
    // Only the master fires, so only it marks shots.
    if (sender != 0) return false;
    overlay_animation_active = 1;
    overlay_plane[cell] = burn_mark;
    std::uint8_t& seen = visibility_plane[cell];
    // Moves 2 to 70 up to 73 to 141. The result is outside the tested range, so a second mark on
    // the same cell does not add 71 again.
    if (seen >= 2 && seen <= 70) seen = std::uint8_t(seen + redraw_mark);
    return true;
  }
  // Splits the cell into column and row: at a width of 100, cell 1234 becomes 34 and 12.
  place_crater(int(cell % map_width), int(cell / map_width), false);
  return true;
}

bool receive_item_bought(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (!r.has(3)) return false;
  const int unit = r.word(0), price = r.word(1), kind = r.word(2);
  if (!senders_unit(unit, sender) || price > max_price || !item_kind(kind)) return false;
  buy_item(unit, price, kind, 0);
  return true;
}

bool receive_item_sold(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (!r.has(4)) return false;
  const int unit = r.word(0), price = r.word(1), kind = r.word(2), bag_slot = r.byte(3);
  if (!senders_unit(unit, sender) || price > max_price || !item_kind(kind) || bag_slot >= inventory_slots)
    return false;
  // sell_item is passed no bag slot, so the one from the message is put here before the call; it
  // has already been checked against inventory_slots.
  shop_sell_slot = std::int8_t(bag_slot);
  sell_item(unit, price, kind, 0);
  return true;
}

// Each message is one step of the sinking. The counter climbs to 17 and stays there: the step that
// would make it 18 takes it back and stops the unit. The depth rises by one each time until it
// reaches 25.
bool receive_sink_trap(const std::uint8_t* p, std::uint32_t n, int) {
  word_slot_reader r(p, n);
  if (!r.has(2)) return false;
  map_trigger* t = trigger_of_type(r.word(0), twig_pit);
  const int unit = r.word(1);
  if (t == nullptr || !present(unit)) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  t->counter = std::int8_t(t->counter + 1);
  if (t->counter >= 18) {
    t->counter = std::int8_t(t->counter - 1);
    u.moving = 0;
  }
  if (u.sink_depth < 25) ++u.sink_depth;
  // Kept as the unit's slot plus one, so slot 0 is stored as 1 and not as 0.
  t->occupant = std::uint8_t(unit + 1);
  return true;
}

bool receive_snare_trap(const std::uint8_t* p, std::uint32_t n, int) {
  word_slot_reader r(p, n);
  if (!r.has(2)) return false;
  map_trigger* t = trigger_of_type(r.word(0), rope_snare);
  const int unit = r.word(1);
  if (t == nullptr || !present(unit)) return false;
  t->counter = std::int8_t(t->counter + 1);
  // The step from 9 to 10 is set back to 9 and blocks the trap's cell. Later messages come through
  // here again and write the same height, which changes nothing more.
  if (t->counter >= 10) {
    t->counter = 9;
    if (cell_in_map(t->cell)) height_plane[t->cell] = -10;  // the byte 246: a blocked cell
  }
  unit_record& u = unit_table[std::size_t(unit)];
  if (u.sink_depth < 10) ++u.sink_depth;
  t->occupant = std::uint8_t(unit + 1);
  return true;
}

// Hands the value of aux to the counter and then lowers aux, in that order. From aux 3 the counter
// gets 3, then 2, then 1; a fourth message finds 0 and leaves the trap as it is.
bool receive_pit_reset(const std::uint8_t* p, std::uint32_t n, int) {
  word_slot_reader r(p, n);
  if (!r.has(1)) return false;
  map_trigger* t = trigger_of_type(r.word(0), twig_pit);
  if (t == nullptr) return false;
  if (t->aux == 0) return true;  // nothing left to dig
  t->counter = t->aux;
  t->aux = std::int8_t(t->aux - 1);
  return true;
}

bool receive_cell_pickup(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (!r.has(2)) return false;
  const std::int64_t cell = wide_cell(r.word(0), r.word(1) >> 8);
  const int action = r.byte(1);
  // Actions outside 14 to 17 only redraw the view, whatever cell they name.
  if (action < 14 || action > 17) {
    redraw_game_view(1);
    return true;
  }
  // cell_in_map must come first, since player_unit_near divides by the map width. A unit of the
  // sending player has to stand within reach of the cell before anything is taken from it.
  if (!cell_in_map(cell) || !player_unit_near(cell, player_of(sender))) return false;
  const std::int32_t c = std::int32_t(cell);
  switch (action) {
    case 14: take_item_at_cell(c, 1); break;
    case 15: take_rope_trap_at_cell(c, 1); break;
    case 16: take_twig_trap_at_cell(c, 1); break;
    // Only 17 gets here, as the range test above has turned away the other values.
    default: take_laid_trap_at_cell(c, 1); break;
  }
  return true;
}
