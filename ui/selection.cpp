/*
 * Turns clicks and drag boxes into the selected bytes of unit_table and the summary kept in
 * selected_unit and boat_selected. A click changes the bytes first and then recounts them, while a
 * drag box clears, tests and marks each present unit in one pass. Other code finds the single unit
 * through selected_unit_slot, so the bytes and the summary have to change together. The skill bar
 * is redrawn after selected_unit is set, since it reads its unit from there.
 */
#include "ui/selection.h"

#include <algorithm>
#include <cstdlib>

#include "app/floating_window_lifecycle.h"
#include "app/main_windows.h"
#include "app/floating_windows.h"
#include "combat/companions.h"
#include "missions/tutorial_state.h"
#include "movement/boats.h"
#include "movement/unit_side_record.h"
#include "sound/sound_effects.h"
#include "sound/squad_chatter.h"
#include "sound/speech_lines.h"
#include "ui/centre_view.h"
#include "ui/game_input.h"
#include "ui/group_panel.h"
#include "ui/panel_openers.h"
#include "ui/skill_bar_redraw.h"
#include "view/drag_rectangle.h"
#include "view/recentre_view.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::int32_t selected_unit = 199;
std::uint8_t boat_selected = 0;

namespace {

constexpr std::uint8_t fleeing = 9;
constexpr int eagle = 22, raccoon = 23;
constexpr int first_generic_roster_id = 43;

// Clamped to the table size, so the loops over unit_table stay within it whatever the counter
// holds.
int units_used() { return std::clamp(unit_count, 0, unit_slots); }
int selection_people_used() { return std::clamp(people_count, 0, unit_slots); }

// Calling an animal to take control of it.
bool steering_animal(int s) { return unit_side_records[std::size_t(s)].pending_skill != 0; }

// Selecting a boat deselects the people that could walk.
void deselect_walkers() {
  for (int s = 0; s < selection_people_used(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    // Units of side 1 and fleeing units keep their byte as it was.
    if (u.status == 0 && u.side != 1 && u.action != fleeing) u.selected = 0;
  }
}

bool rectangle_candidate(int s) {
  const unit_record& u = unit_table[std::size_t(s)];
  // A side 2 unit passes only when companion_of finds an entry for it. Anyone aboard a boat fails,
  // so a drag box does not select boats; that takes a click.
  return u.side != 1 && u.inside_state == 0 && u.action != fleeing && u.skill_active[10] != 3 && u.task != 52 &&
         u.is_object != 1 && boat_of(s) < 0 && u.side != 6 && !steering_animal(s) &&
         (u.side != 2 || companion_of(u) != nullptr);
}

}  // namespace

// The codes for none and for boats lie beyond the unit slots and give -1: 12 gives 12, while 199
// and 203 give -1.
int selected_unit_slot() { return selected_unit >= 0 && selected_unit < unit_slots ? selected_unit : -1; }

int boat_of(int unit) {
  if (unit < 0 || unit >= unit_slots) return -1;
  // Stored one higher than the boat's index, so that 0 can mean no boat: 3 gives boat 2.
  const int b = unit_table[std::size_t(unit)].boat_plus_one;
  return b >= 1 && b <= boat_slots ? b - 1 : -1;
}

void follow_with_view(int unit) {
  if (follow_selected_option != 0) centre_view_on_unit(unit, 1);
  else recentre_if_near_edge(unit);
}

void select_unit(int unit) {
  if (unit < 0 || unit >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(unit)];
  // Checked before anything is changed, so a click on a unit that cannot be selected leaves the
  // present selection alone. Objects are refused except those of side 53.
  if (u.action == fleeing || u.hidden != 0 || steering_animal(unit) || (u.is_object == 1 && u.side != 53)) return;
  const int boat = boat_of(unit);
  // A unit aboard stands for its boat: on boat 2 selected_unit becomes 202. Shift plays no part
  // here, and the function returns before the recount, which would replace the boat code.
  if (boat >= 0) {
    boat_selected = 1;
    selected_unit = 200 + boat;
    redraw_skill_bar(1);
    deselect_walkers();
    return;
  }
  boat_selected = 0;
  const int units = units_used();
  for (int s = 0; s < units; ++s) {
    unit_record& o = unit_table[std::size_t(s)];
    if (o.status != 0 || o.action == fleeing) continue;
    if (s != unit) {
      // Without Shift the others lose their selection; with Shift they keep what they had.
      if (shift_flag == 0) o.selected = 0;
      continue;
    }
    // Without Shift the clicked unit ends up selected and answers with its sound even if it
    // already was. With Shift a second click takes it away in silence.
    if (shift_flag == 0 || o.selected == 0) {
      o.selected = 1;
      if (o.sprite_code == raccoon) play_fx("FX_RACCN.WAV");
      else if (o.sprite_code == eagle) play_fx("FX_EAGL3.WAV");
      else if (speech_enabled != 0) play_unit_line(o.roster_id, "a", 0, s);
    } else {
      o.selected = 0;
    }
  }
  // The one unit counted is the selection, whether or not it is the one
  // clicked (Shift may just have taken that one away).
  int counted = 0, last = 199;
  // With unit 4 selected, a Shift click on 9 counts two and gives 199; another Shift click on 9
  // counts one and gives 4. Units with a nonzero inside_state and those of side 1 are left out of
  // the count.
  for (int s = 0; s < units; ++s) {
    const unit_record& o = unit_table[std::size_t(s)];
    if (o.status == 0 && o.selected != 0 && o.inside_state == 0 && o.side != 1) {
      ++counted;
      last = s;
    }
  }
  selected_unit = counted == 1 ? last : 199;
  redraw_skill_bar(1);
  // An open window 3 is closed and opened again so that it shows the newly selected unit. The
  // comparison with unit_slots must come before the table read, because selected_unit may be 199
  // here.
  if (window_exists(3) && selected_unit < unit_slots && unit_table[std::size_t(selected_unit)].side == 0) {
    close_floating_window(3, 1);
    character_window_unit = selected_unit;
    open_character_window();
  }
}

void select_landed_passenger(int boat, int unit) {
  if (boat_selected == 0 || selected_unit != 200 + boat || unit < 0 || unit >= unit_slots) return;
  boat_selected = 0;
  selected_unit = unit;
  unit_table[std::size_t(unit)].selected = 1;
  redraw_skill_bar(1);
  draw_group_panel_frames();
}

void select_units_in_rectangle() {
  std::int64_t x0 = view_column(drag_anchor_x), x1 = view_column(drag_corner_x);
  std::int64_t y0 = view_row(drag_anchor_y), y1 = view_row(drag_corner_y);
  // The box may be dragged in any direction, so the corners are put in order first; the cells on
  // its edges count as inside.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  selected_unit = 199;
  clear_chatter_state();
  // Starts at -1 so that the first unit caught makes it 0. For own units 4, 9 and 12 with roster
  // ids below 43, first_or_many sets selected_unit to 4, then to 199 twice.
  int count = -1;
  const auto first_or_many = [&](int s) { selected_unit = count == 0 ? s : 199; };
  for (int s = 0; s < units_used(); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    // Cleared before the tests, so a present unit outside the box drops out of the selection;
    // Shift is not consulted.
    u.selected = 0;
    if (!rectangle_candidate(s) || map_width <= 0) continue;
    const std::int64_t cx = u.cell % map_width, cy = u.cell / map_width;
    if (cx < x0 || cx > x1 || cy < y0 || cy > y1) continue;
    u.selected = 1;
    ++count;
    // Roster ids from 63 (copies, creatures) have no chatter entry.
    const bool voiced = u.roster_id < chatter_characters;
    if (u.side == 0 && u.roster_id < first_generic_roster_id) {
      chatter_state[u.roster_id].heard = 0;
      first_or_many(s);
    } else if (u.side == 3) {
      mark_chatter_participant(s);
    } else if (u.sprite_code == eagle || u.sprite_code == raccoon) {
      first_or_many(s);
      play_fx(u.sprite_code == eagle ? "FX_EAGL3.WAV" : "FX_RACCN.WAV");
    } else if (u.side != 2 && voiced) {
      chatter_state[u.roster_id].participants = 1;
      chatter_state[u.roster_id].heard = 0;
    }
  }
  if (selected_unit < selection_people_used()) redraw_skill_bar(1);
  // At least one unit was caught, since count was raised from -1.
  if (count >= 0) {
    boat_selected = 0;
    if (tutorial_step == 6) tutorial_step_done = 1;
  }
  // Started after the loop, when the chatter entries of the whole box have been set.
  if (speech_enabled == 1) play_voice_chain("a");
}
