/*
 * Keeps the trigger table and the plane that points into it, and runs the trigger under a unit. A
 * unit's cell gives a plane byte, the byte minus 1 gives an entry, and the entry's type selects a
 * handler whose result says whether the unit is held. Table and plane must agree: laying a trap or
 * adding a drawing entry writes both, while the clearing functions for cells and types empty only
 * plane bytes and leave the entries in use. Bytes from outside are checked on the way, so a bad
 * index or occupant counts as none.
 */
#include "missions/map_triggers.h"

#include <algorithm>
#include <cstring>

#include "app/call_log.h"
#include "combat/free_ring_cell.h"
#include "missions/trigger_handlers.h"
#include "platform/no_coverage.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::array<map_trigger, trigger_slots> map_triggers{};
std::uint8_t creature_sheet_frames = 0;

void encode_trigger(const map_trigger& t, std::uint8_t* out) {
  // Shifting an unsigned copy gives the same bytes on any machine and keeps negative cells intact:
  // 300 is stored as 44, 1, 0, 0, and -1 as four bytes of 255.
  const std::uint32_t cell = std::uint32_t(t.cell);
  out[0] = t.type;
  out[1] = std::uint8_t(t.counter);
  out[2] = t.occupant;
  out[3] = std::uint8_t(t.aux);
  for (int i = 0; i < 4; ++i) out[4 + i] = std::uint8_t(cell >> (8 * i));
}

void decode_trigger(const std::uint8_t* in, map_trigger& t) {
  t.type = in[0];
  t.counter = std::int8_t(in[1]);
  t.occupant = in[2];
  t.aux = std::int8_t(in[3]);
  std::uint32_t cell = 0;
  for (int i = 0; i < 4; ++i) cell |= std::uint32_t(in[4 + i]) << (8 * i);
  t.cell = std::int32_t(cell);
}

map_trigger* trigger_entry(int index) {
  if (index < 0 || index >= trigger_slots) return nullptr;
  return &map_triggers[std::size_t(index)];
}

int trigger_index_at_cell(std::int64_t cell) {
  if (!trigger_plane || cell < 0 || cell >= plane_cell_capacity) return -1;
  const int value = trigger_plane[cell];
  // Byte 1 means entry 0 and byte 100 means entry 99; 0 and anything above 100 give -1.
  if (value == 0 || value > trigger_slots) return -1;
  return value - 1;
}

map_trigger* trigger_at_cell(std::int64_t cell) { return trigger_entry(trigger_index_at_cell(cell)); }

// Scans run over the whole plane, nearly every cell empty: eight cells at a
// time, and the fuzz build does not trace it cell by cell.
KSN_NO_COVERAGE std::int32_t next_marked_cell(std::int32_t cell, std::int32_t end) {
  if (!trigger_plane) return end;
  // The scan stops at the plane's capacity even if end lies beyond it; the caller still gets end
  // back when nothing is found.
  const std::int64_t last = std::min(end, plane_cell_capacity);
  std::int64_t c = std::max(cell, 0);
  while (c + 8 <= last) {
    std::uint64_t eight;
    // Copying the bytes lets the eight be read from any offset, without needing an aligned
    // address.
    std::memcpy(&eight, trigger_plane + c, sizeof eight);
    // One of these eight is marked; the single-cell loop below finds which. That loop also covers
    // a tail shorter than eight.
    if (eight != 0) break;
    c += 8;
  }
  while (c < last && trigger_plane[c] == 0) ++c;
  return c < last ? std::int32_t(c) : end;
}

// The byte is slot + 1, so 1 means slot 0, and both 0 and 255 mean nobody.
int occupant_slot(const map_trigger& t) { return t.occupant >= 1 && t.occupant <= unit_slots ? t.occupant - 1 : -1; }
bool has_no_occupant(const map_trigger& t) { return occupant_slot(t) < 0; }
void set_occupant(map_trigger& t, int unit) {
  t.occupant = unit >= 0 && unit < unit_slots ? std::uint8_t(unit + 1) : no_occupant;
}

void clear_trigger_cell(std::int64_t cell) {
  if (trigger_plane && cell >= 0 && cell < plane_cell_capacity) trigger_plane[cell] = 0;
}

// Reaches each entry's anchor only. Other cells naming the same entry stay live;
// clear_trigger_type_cells clears those too.
void clear_trigger_type(int type) {
  for (const map_trigger& t : map_triggers)
    if (t.type == type) clear_trigger_cell(t.cell);
}

void clear_trigger_type_cells(int type) {
  if (!trigger_plane) return;
  for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
    const map_trigger* t = trigger_at_cell(c);
    if (t && t->type == type) trigger_plane[c] = 0;
  }
}

namespace {

// Units the triggers leave alone: cannons and chests (and type 22), another
// player's units, captives and led units, units inside a building.
bool trigger_ignores(const unit_record& u) {
  if (u.sprite_code == 22 || u.sprite_code == 53 || u.sprite_code == 54) return true;
  if (u.side == 4) return true;
  if (u.ai_mode != 0 && u.ai_mode != 1) return true;
  return u.inside_state != 0 && u.inside_state != 3;
}

// t comes from trigger_index_at_cell and is already within the table. The type is not checked
// beforehand, so unknown values fall to the default and hold nobody.
bool dispatch(int t, int unit) {
  switch (map_triggers[std::size_t(t)].type) {
    case 1: return quicksand_trigger(t, unit);
    case 2: return mantrap_trigger(t, unit);
    case 4: return twig_pit_trigger(t, unit);
    case 5: return rope_snare_trigger(t, unit);
    case 6: return forced_walk_trigger(t, unit);
    case 7: return guard_bear_trigger(t, unit);
    case 9: return true;  // a holding cell
    case 10: return treasure_trigger(t, unit);
    case 11: return snake_trigger(t, unit);
    case 12: return white_rock_trigger(t, unit);
    case 14: return spring_trigger(t, unit);
    case 15: return deep_water_trigger(t, unit);
    case 17: return bog_trigger(t, unit);
    case 18: return twig_alarm_trigger(t, unit);
    case 19: return cave_exit_trigger(t, unit);
    case 21: return one_shot_erase_trigger(t, unit);
    case 22: return level_gate_trigger(t, unit);
    case 24: return cave_entrance_trigger(t, unit);
    case 25: return traitors_trigger(t, unit);
    case 26: return scalps_trigger(t, unit);
    case 28: return gravestone_trigger(t, unit);
    case 29: return oil_barrel_trigger(t, unit);
    case 30: return hiding_hole_trigger(t, unit);
    case 31: return whirlpool_trigger(t, unit);
    case 32: return burning_oil_trigger(t, unit);
    case 33: return hilltop_trigger(t, unit);
    case 34: return well_trigger(t, unit);
    case 39: return arrow_trap_trigger(t, unit);
    case 40: return rock_fall_trigger(t, unit);
    case 41: return rising_monster_trigger(t, unit);
    default: return false;  // the drawn creatures, markers, free entries, unknown types
  }
}

}  // namespace

bool run_cell_trigger(int unit) {
  note_call("run_cell_trigger", unit);
  // The slot is checked before unit_table is read. An ignored unit gets false and keeps moving,
  // and the trigger is left unchanged.
  if (unit < 0 || unit >= unit_slots) return false;
  const unit_record& u = unit_table[std::size_t(unit)];
  const int t = trigger_index_at_cell(u.cell);
  if (t < 0 || trigger_ignores(u)) return false;
  return dispatch(t, unit);
}

int add_trap_trigger(std::int32_t cell, int unit) {
  if (!cell_in_map(cell) || trigger_plane[cell] != 0) return 0;
  for (int t = 0; t < trigger_slots; ++t) {
    map_trigger& e = map_triggers[std::size_t(t)];
    if (e.type != 0) continue;
    e = map_trigger{2, 0, no_occupant, 0, cell};
    // The plane stores index + 1, since 0 means no trigger: entry 0 is written as 1.
    trigger_plane[cell] = std::uint8_t(t + 1);
    // The one who laid it must not stand in its own trap.
    if (unit >= 0 && unit < unit_slots) move_unit_to_free_ring_cell(unit);
    return 1;
  }
  return 0;
}

void convert_type11_triggers() {
  if (!trigger_plane) return;
  for (std::int32_t c = 0; c < plane_cell_capacity; ++c) {
    const map_trigger* snake = trigger_at_cell(c);
    if (!snake || snake->type != 11) continue;
    // The drawing entry sits in the cell before: the last cell of the row
    // above for a snake at a row's start. The map's first cell has none
    // before it: that snake bites unseen.
    if (c == 0) continue;
    int free_entry = -1;
    // The loop condition ends the search at the first free entry.
    for (int t = 0; t < trigger_slots && free_entry < 0; ++t)
      if (map_triggers[std::size_t(t)].type == 0) free_entry = t;
    if (free_entry < 0) {
      // Without a free entry the snake could not be drawn, so its cell is emptied.
      trigger_plane[c] = 0;
      continue;
    }
    map_triggers[std::size_t(free_entry)] = map_trigger{43, 0, no_occupant, 0, c - 1};
    // This writes behind the scan, so the new drawing entry is not visited in this pass.
    trigger_plane[c - 1] = std::uint8_t(free_entry + 1);
  }
}

void clear_triggers() {
  // The occupant must be 255 rather than 0 to match the stored form of none. The table is reset
  // even when there is no plane.
  map_triggers.fill(map_trigger{0, 0, no_occupant, 0, 0});
  if (trigger_plane) std::fill_n(trigger_plane, plane_cell_capacity, std::uint8_t(0));
}

void unit_step_hook() {}
