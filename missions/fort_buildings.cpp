/*
 * Turns a unit's step on a door of the home fort into that building's screen, and sends a guard
 * walking to a cell. The region code picks the building, and stow_party writes the own characters
 * to their roster files before a screen opens. The shop is open to whichever own unit steps in, so
 * its path also fills building_exit_marks, which place_party_at_cells reads when people come out
 * again.
 */
#include "missions/fort_buildings.h"

#include <algorithm>

#include "app/call_log.h"
#include "app/floating_window_lifecycle.h"
#include "app/main_windows.h"
#include "frontend/intro.h"
#include "frontend/party_selection.h"
#include "frontend/recruit_screen.h"
#include "frontend/shop_screen.h"
#include "frontend/shop_state.h"
#include "frontend/shop_state.h"
#include "missions/base_raids.h"
#include "missions/fort_level.h"
#include "missions/orders_screen.h"
#include "movement/path_requests.h"
#include "platform/window.h"
#include "sound/sound_effects.h"
#include "ui/message_window.h"
#include "world/base_state.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

namespace {

// Only the hero opens the office, the rest room and the reinforcements room.
void step_back(int unit) {
  const unit_record& u = unit_table[std::size_t(unit)];
  path_target_cell = u.cell - 1;
  plan_unit_path(unit);
}

void open_shop_door(int unit) {
  stop_timer_handler();
  shop_character = unit;
  // The limit is 100 because building_exit_marks holds one byte for each of 100 slots; clearing it
  // drops the marks of an earlier visit.
  const int people = std::clamp(people_count, 0, 100);
  building_exit_marks.fill(0);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (s == unit) building_exit_marks[std::size_t(s)] = 2;
    else if (u.status == 0 && u.side == 0 && in_home_area(s)) building_exit_marks[std::size_t(s)] = 1;
  }
  // A shop that does not open lets the party straight back out.
  if (open_shop() == 0) place_party_at_door(2);
}

}  // namespace

void enter_base_building(int unit, int region) {
  note_call("enter_base_building", region);
  if (unit < 0 || unit >= unit_slots) return;
  const unit_record& u = unit_table[std::size_t(unit)];
  // An enemy with task 11 is handled before the side test below, which would otherwise turn him
  // away.
  if (u.side == 1 && u.task == 11 && region == 3) {
    scatter_party(unit);
    return;
  }
  if (u.side != 0) return;
  if (region != 2 && region != 3 && region != 5 && region != 13) return;
  play_fx("FX_DOPEN.WAV");
  fade_out_screen();
  stow_party(0);
  plat::clip_cursor(nullptr);
  base_building_entered = std::uint8_t(region);
  if (region == 2) {
    open_shop_door(unit);
    return;
  }
  if (unit != 0) {
    step_back(unit);
    return;
  }
  stop_timer_handler();
  remove_all_floating_windows();
  if (region == 3) {
    open_orders_screen(100, 1);
  } else if (region == 5) {
    open_party_selection(1);
    // With no volunteer slot open, stow_party(1) leaves the hero as the only party member on the
    // map, except on levels 11 and 12.
    if (volunteer_slots_open == 0) {
      if (level_number != 11 && level_number != 12) stow_party(1);
      show_message_box(8);
    }
  } else {
    open_recruit_screen(13, local_side());
  }
}

// Only the first matching person is sent; when nobody matches, path_target_cell stays as it was.
void send_guard_to_cell(std::int32_t cell) {
  const int people = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < people; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.side != 1 || u.status != 0 || u.action != 2 || u.task != 9) continue;
    path_target_cell = cell;
    plan_unit_path(s);
    return;
  }
}
