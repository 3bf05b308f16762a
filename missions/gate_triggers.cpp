// The per-level gates and events of trigger type 22: the fort gates of
// levels 18 and 36, the waiting enemies of level 17 and the moved
// prisoners. The anchor cells and tile codes are those of the levels' maps.
#include "app/floating_windows.h"
#include "combat/carried_items.h"
#include "missions/scripted_speech.h"
#include "missions/trigger_handlers.h"
#include "missions/trigger_steps.h"
#include "ui/message_window.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

constexpr int captive_task = 53;
constexpr int golden_key_item = 1;
constexpr int locked_gate_kind = 40;
constexpr int message_window = 5;
constexpr std::int32_t small_gate_anchor = 1805;

unit_record& gate_unit_of(int unit) { return unit_table[std::size_t(unit)]; }
int gate_bounded(std::int32_t n) { return n < 0 ? 0 : n > unit_slots ? unit_slots : n; }
bool gate_is_captive(int slot) { return unit_table[std::size_t(slot)].task == captive_task; }

void set_tile(std::int32_t cell, std::uint16_t code) {
  if (cell_in_map(cell)) tile_plane[cell] = code;
}

// The small gate's three cells.
void open_small_gate() {
  set_tile(1706, 1532);
  set_tile(1707, 1533);
  set_tile(1806, 1535);
  clear_trigger_cell(small_gate_anchor);
  redraw_trigger_view();
}

// The main gate's two rows of five.
void open_main_gate() {
  for (int i = 0; i < 5; ++i) {
    set_tile(3010 + i, std::uint16_t(1519 + i));
    set_tile(3110 + i, std::uint16_t(1524 + i));
  }
  redraw_trigger_view();
}

void clear_cells(std::int32_t first, std::int32_t last) {
  for (std::int32_t c = first; c <= last; ++c) clear_trigger_cell(c);
}

// The enemy opens the fort on the last French level.
bool enemy_opens_fort(std::int32_t anchor) {
  if (anchor == small_gate_anchor) {
    speak_line(20969, 20970);
    open_small_gate();
  } else {
    speak_line(20971, 20972);
    clear_cells(3111, 3113);
    open_main_gate();
  }
  for (int s = 0; s < unit_slots; ++s) {
    unit_record& u = gate_unit_of(s);
    if (u.status != 0 || u.side != 1 || u.ambush_wait == 0) continue;
    u.task = 1;
    u.ambush_wait = 0;
  }
  return false;
}

// The player's way into the fort of the last British level.
bool player_enters_fort(std::int32_t anchor, int unit) {
  if (anchor == small_gate_anchor) {
    if (!has_item(unit, golden_key_item, 0)) {
      if (!(window_exists(message_window) && current_message_kind == locked_gate_kind))
        speak_line(20973, 20974, nullptr, locked_gate_kind);
      return false;
    }
    show_line_text(20975, 20974);
    open_small_gate();
    return false;
  }
  if (anchor >= 3111 && anchor <= 3113) {
    speak_line(20977, 20974);
    clear_cells(3111, 3113);
    return false;
  }
  speak_line(20979, 20972);
  clear_cells(2911, 2914);
  // The gate stands open: the word that it is shut would meet the party
  // on its way out.
  clear_cells(3111, 3113);
  open_main_gate();
  return false;
}

bool prisoners_moved() {
  speak_line(20983, 20984);
  clear_trigger_type(22);
  return true;
}

}  // namespace

bool level_gate_trigger(int t, int unit) {
  const int side = gate_unit_of(unit).side;
  const std::int32_t anchor = map_triggers[std::size_t(t)].cell;
  if (level_number == 36) return side == 1 ? enemy_opens_fort(anchor) : false;
  if (side != 0) return false;
  switch (level_number) {
    case 17:
      // The waiting enemies set off.
      for (int s = 2; s < gate_bounded(people_count); ++s) {
        unit_record& u = gate_unit_of(s);
        if (u.side == 1 && u.companion_state != 0) u.companion_state = 0;
      }
      clear_trigger_type(22);
      return true;
    case 18: return player_enters_fort(anchor, unit);
    case 28:
      if (gate_is_captive(4)) {
        speak_line(20981, 20982);
        clear_trigger_type(22);
        return true;
      }
      return prisoners_moved();
    case 3: return gate_is_captive(1) ? prisoners_moved() : false;
    default: return prisoners_moved();
  }
}
