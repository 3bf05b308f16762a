/*
 * Lays traps and gives up pits still being dug. A trap is an entry of map_triggers, and
 * trigger_plane holds the entry's slot plus one at the trap's cell. use_trap_skill arms the
 * selected unit; set_trap lets the unit's cover decide between string_rope and dig_pit, and both
 * make their tests before they change the unit or the map. send_trap_message tells the other
 * machines what was done, and receive_trap_message repeats it there, with place_trap entering the
 * finished traps.
 */
#include "combat/trap_skill.h"

#include <algorithm>
#include <cstdlib>

#include "app/call_log.h"
#include "combat/carried_items.h"
#include "combat/free_ring_cell.h"
#include "combat/skill_fields.h"
#include "combat/skill_learning.h"
#include "combat/skill_messages.h"
#include "combat/skill_notices.h"
#include "combat/skill_switches.h"
#include "missions/map_triggers.h"
#include "missions/trigger_handlers.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "net/word_messages.h"
#include "sound/sound_effects.h"
#include "sound/speech_lines.h"
#include "ui/selection.h"
#include "ui/skill_bar.h"
#include "ui/spoken_notice.h"
#include "ui/string_notice.h"
#include "view/view_renderer.h"
#include "world/cell_queries.h"
#include "world/map_planes.h"

namespace {

constexpr int pit = 4, rope_trap = 5;
constexpr int shovel = 13, trap_rope = 14;
constexpr int dig_steps = 18;

bool free_of_triggers(std::int64_t cell) { return trigger_plane[cell] == 0; }

// The 3 x 3 square round a cell lies wholly on the map.
bool square_on_map(std::int64_t cell) {
  // The width is tested before it divides. On a map 100 cells wide columns 1 to 98 pass; from
  // column 0 the cell to the left would be the last one of the row above.
  if (!cell_in_map(cell) || map_width <= 0) return false;
  const std::int64_t x = cell % map_width, y = cell / map_width;
  return x >= 1 && y >= 1 && x <= map_width - 2 && y <= map_height - 2;
}

// Changes nine heights without a bounds test, so callers must have had square_on_map agree first.
// The sum is cut back to a signed byte.
void shift_square_heights(std::int64_t cell, int by) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const std::int64_t c = cell + dy * std::int64_t(map_width) + dx;
      height_plane[c] = std::int8_t(height_plane[c] + by);
    }
}

// Type 0 marks an entry as free and the lowest such slot is taken. A full table gives -1, on which
// both callers refuse the trap.
int first_free_trigger() {
  for (int t = 0; t < trigger_slots; ++t)
    if (map_triggers[std::size_t(t)].type == 0) return t;
  return -1;
}

bool trap_in_cover(const unit_record& u) {
  return std::any_of(std::begin(u.under_roof), std::end(u.under_roof), [](std::uint8_t c) { return c != 0; });
}

// Another present unit's 25 x 25 box reaches into the 75-pixel square round
// the digger's position.
bool square_taken(int unit) {
  const unit_record& d = unit_table[std::size_t(unit)];
  // With the digger at x 100 the square runs from 75 to 150. A unit at x 51 reaches to 76 and
  // counts; one at x 50 or at x 150 only touches an edge and does not.
  const std::int64_t left = std::int64_t(d.x) - 25, top = std::int64_t(d.y) - 25;
  const std::int64_t right = std::int64_t(d.x) + 50, bottom = std::int64_t(d.y) + 50;
  for (int s = 0; s < unit_slots; ++s) {
    const unit_record& o = unit_table[std::size_t(s)];
    if (s == unit || o.status != 0) continue;
    // Just a quick way out: an overlap needs a difference of at most 49 pixels on both axes, so
    // this wider limit cannot drop one.
    if (std::llabs(std::int64_t(o.x) - d.x) > 100 || std::llabs(std::int64_t(o.y) - d.y) > 100) continue;
    if (o.x < right && std::int64_t(o.x) + 25 > left && o.y < bottom && std::int64_t(o.y) + 25 > top) return true;
  }
  return false;
}

// Entry and plane are written together, or the two would disagree about the cell. Slot and cell
// are used as they come, so callers check them. The plane holds the slot plus one because 0 there
// means no trigger.
void mark_trap(int slot, std::uint8_t type, std::uint8_t occupant, std::int8_t digging, std::int32_t cell) {
  // A reused entry starts its count afresh: an old count would show the
  // new trap as sprung.
  map_triggers[std::size_t(slot)] = map_trigger{type, 0, occupant, digging, cell};
  trigger_plane[cell] = std::uint8_t(slot + 1);
}

bool dig_pit(int unit, unit_record& u, bool told) {
  if (!has_item(unit, shovel, 0)) {
    if (told) show_string_notice(20894, 20893);
    return false;
  }
  const std::int32_t centre = u.cell;
  if (!square_on_map(centre)) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (!is_diggable_cell(centre + dy * std::int64_t(map_width) + dx, pit)) return false;
  if (square_taken(unit)) {
    if (told) show_string_notice(20898, 20893);
    return false;
  }
  const int slot = first_free_trigger();
  if (slot < 0) return false;
  // Comes before the trap byte is set to 1, so that switching skills off cannot also end the dig
  // that begins here.
  cancel_active_skills(unit);
  if (told) play_unit_line(u.roster_id, "s", 0, unit);
  play_fx("FX_TWIG.WAV");
  u.skill_active[trap_skill] = 1;
  // The digger is stored as its slot plus one. give_up_own_pit compares occupant_slot with the
  // unit to tell its own pit from another's.
  mark_trap(slot, pit, std::uint8_t(unit + 1), dig_steps, centre);
  u.sink_depth = 2;
  shift_square_heights(centre, -10);
  send_trap_message(156, centre, slot, unit);
  u.skill_charge[trap_skill] = 0;
  return true;
}

// A rope is ready at once, unlike a pit: it has no occupant and no digging count, and the trap
// byte goes straight to 0. It may hang at one of the unit's corner cells, so the unit's cell is
// set to the rope's before a free place round it is sought.
bool string_rope(int unit, unit_record& u, bool told) {
  if (!has_item(unit, trap_rope, 0)) {
    if (told) say_notice(20894, 20453);
    return false;
  }
  // Both are found first, so that a refusal changes nothing.
  const std::int32_t cell = find_rope_trap_cell(unit);
  const int slot = first_free_trigger();
  if (cell < 0) {
    if (told) show_string_notice(20899, 20893);
    return false;
  }
  if (slot < 0) return false;
  cancel_active_skills(unit);
  u.skill_active[trap_skill] = 0;
  mark_trap(slot, rope_trap, no_occupant, 0, cell);
  // Stepped off the rope, or left standing where it was when nothing round
  // the rope is free.
  u.cell = cell;
  if (!move_unit_to_free_ring_cell(unit)) set_unit_cells(u);
  if (told) play_unit_line(u.roster_id, "s", 0, unit);
  u.skill_charge[trap_skill] = 0;
  play_fx("FX_ROPE.WAV");
  redraw_game_view(1);
  teach_skill_to_onlookers(trap_skill, unit);
  send_trap_message(158, cell, slot, unit);
  return true;
}

}  // namespace

int is_diggable_cell(std::int64_t cell, int kind) {
  // The map test stands first because the trigger and tile planes are indexed by the cell without
  // a check of their own.
  if (kind != pit || !cell_in_map(cell) || !free_of_triggers(cell)) return 0;
  const int t = tile_plane[cell];
  if (t < 149) return 1;
  static constexpr int extra[] = {233, 234, 235, 242, 243, 244, 251, 252, 253, 260, 261, 262};
  return std::find(std::begin(extra), std::end(extra), t) != std::end(extra) ? 1 : 0;
}

int is_rope_trap_cell(std::int64_t cell) {
  if (!cell_in_map(cell) || !free_of_triggers(cell)) return 0;
  static constexpr int trees[] = {278, 280, 294, 332, 345, 351, 377, 378, 379, 400, 410};
  return std::find(std::begin(trees), std::end(trees), int(tile_plane[cell])) != std::end(trees) ? 1 : 0;
}

// The centre cell is tried first, so a corner cell counts only when the centre will not do.
std::int32_t find_rope_trap_cell(int unit) {
  if (!valid_slot(unit)) return -1;
  const unit_record& u = unit_table[std::size_t(unit)];
  for (const std::int32_t c : {u.cell, u.cell_tl, u.cell_tr, u.cell_bl, u.cell_br})
    if (is_rope_trap_cell(c)) return c;
  return -1;
}

std::int32_t find_nearest_hiding_cell(int unit) {
  if (!valid_slot(unit) || map_width <= 2 || map_height <= 2) return 0;
  const unit_record& u = unit_table[std::size_t(unit)];
  // Takes the cell under the unit's middle: x 130 gives (130 + 12) / 25 = column 5.
  const std::int64_t ux = (std::int64_t(u.x) + 12) / 25, uy = (std::int64_t(u.y) + 12) / 25;
  const bool own = u.side == 0;
  // Set for the blocked test, so that the searcher does not rule out the cell it stands on itself.
  // The old value goes back after the loops; a return added between would leave the global
  // changed.
  const std::int32_t kept = ignored_unit;
  ignored_unit = unit;
  std::int64_t best = 9999999;
  std::int32_t found = 0;
  for (std::int64_t x = 1; x <= map_width - 2; ++x)
    for (std::int64_t y = 1; y <= map_height - 2; ++y) {
      const std::int64_t c = y * map_width + x;
      if (!cell_in_map(c) || (own && sight_owner_plane[c] == 0)) continue;
      const int t = tile_plane[c];
      if (t < 266 || t > 426 || is_cell_blocked(std::int32_t(c)) != 0) continue;
      const std::int64_t d = std::llabs(x - ux) + std::llabs(y - uy);
      // Columns are the outer loop, so "later" on a tie means further right, then further down.
      // For a unit at column 5, row 5, the cells (4, 7) and (6, 7) both lie 3 away and (6, 7) is
      // kept.
      if (d <= best) {
        best = d;
        found = std::int32_t(c);
      }
    }
  ignored_unit = kept;
  // 0 can stand for "none" because cell 0 lies on the outer border, which the loops leave out.
  return found;
}

bool set_trap(int unit) {
  note_call("set_trap", unit);
  if (!valid_slot(unit) || map_width <= 0) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  // Notices and the spoken line are for the machine that plays the unit; elsewhere a refusal is
  // silent.
  const bool told = unit_played_here(u);
  return trap_in_cover(u) ? string_rope(unit, u, told) : dig_pit(unit, u, told);
}

void place_trap(int type, std::int32_t cell, int slot) {
  if (slot < 0 || slot >= trigger_slots || map_width <= 0) return;
  if (type == pit) {
    if (!square_on_map(cell)) return;
    mark_trap(slot, pit, no_occupant, 0, cell);
    // Takes back the 10 by which message 156 lowered the square here, so start and finish must
    // both arrive for the ground to end level.
    shift_square_heights(cell, 10);
  } else if (type == rope_trap) {
    if (!cell_in_map(cell)) return;
    mark_trap(slot, rope_trap, no_occupant, 0, cell);
  } else {
    return;
  }
  redraw_game_view(1);
}

void give_up_own_pit(int unit) {
  if (!valid_slot(unit)) return;
  unit_record& u = unit_table[std::size_t(unit)];
  const int t = trigger_index_at_cell(u.cell);
  if (t < 0) return;
  map_trigger& e = map_triggers[std::size_t(t)];
  if (e.type != pit || occupant_slot(e) != unit) return;
  // Copied now because e refers to the table entry, which is wiped before the cell is needed.
  const std::int32_t cell = e.cell;
  // Every machine gives the pit up itself (the skill switched off, message
  // 127, repeats it): none tells the others of this last step.
  advance_pit_digging(t, false);
  map_triggers[std::size_t(t)] = map_trigger{};
  clear_trigger_cell(cell);
  // Out of the pit: a unit still sunk in it would not be drawn.
  u.sink_depth = 0;
}

int use_trap_skill() {
  const int unit = selected_unit_slot();
  if (unit < 0) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  // A reference into the unit's record: 0 is off, 1 digging, 2 armed. Using the skill again gives
  // it up from either of the last two.
  std::uint8_t& armed = u.skill_active[trap_skill];
  if (armed != 0) {
    u.skill_charge[trap_skill] = full_charge;
    give_up_own_pit(unit);
    armed = 0;
    send_skill_state(unit, trap_skill, 0);
    return 0;
  }
  if (u.skill_charge[trap_skill] < full_charge) {
    show_skill_help(trap_skill);
    return 0;
  }
  send_skill_state(unit, trap_skill, 2);
  armed = 2;
  return 0;
}

void send_trap_message(std::uint32_t type, std::int32_t cell, int slot, int unit) {
  if (network_mode == 0) return;
  // Cell 70000 is 65536 + 4464: the first word carries 4464 and the high byte here 1, so with slot
  // 5 this word is 0x0105.
  const std::uint16_t slot_word = std::uint16_t((slot & 0xFF) | (((cell >> 16) & 0xFF) << 8));
  if (type == 156) send_word_message(type, DEST_OTHERS, {cell & 0xFFFF, slot_word});
  else send_word_message(type, DEST_OTHERS, {cell & 0xFFFF, slot_word, unit});
}

bool receive_trap_message(std::uint32_t type, const std::uint8_t* payload, std::uint32_t length, int sender) {
  word_slot_reader r(payload, length);
  const std::uint32_t words = type == 156 ? 2 : 3;
  // The length is settled before the raw bytes payload[2] and payload[3], the two halves of the
  // slot word, are read.
  if (payload == nullptr || !r.has(words) || type < 156 || type > 158) return false;
  const int slot = payload[2];
  const std::int32_t cell = std::int32_t(r.word(0)) | (std::int32_t(payload[3]) << 16);
  if (slot >= trigger_slots) return false;
  if (type == 156) {
    if (!square_on_map(cell)) return false;
    shift_square_heights(cell, -10);
    // Only the heights and this count change when a dig starts. The entry's type and cell and the
    // trigger plane are filled in by place_trap when message 157 comes.
    map_triggers[std::size_t(slot)].aux = dig_steps;
    return true;
  }
  const int unit = r.word(2);
  // A pit whose digger is gone is finished without one.
  const bool nobody = type == 157 && unit == no_occupant;
  if (type == 157 ? !square_on_map(cell) : !cell_in_map(cell)) return false;
  // The unit number comes straight from the payload, so this has to pass before it indexes
  // unit_table.
  if (!nobody && !sender_may_move_unit(sender, unit)) return false;
  if (!nobody) {
    unit_table[std::size_t(unit)].skill_active[trap_skill] = 0;
    if (unit == selected_unit) update_skill_button_states();
  }
  place_trap(type == 157 ? pit : rope_trap, cell, slot);
  return true;
}
