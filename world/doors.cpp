/*
 * Handles units walking into and out of buildings, with the locked doors, door sounds and redraws
 * that go with it. operate_doors_near compares the region under the unit with the building stored
 * in its record: a region other than 0 runs the entering steps, starting with try_locked_door, and
 * region 0 runs the leaving steps. Units that are refused get a new path away from the door.
 * Messages go through say, which picks between speech and text.
 */
#include "world/doors.h"

#include <cstdio>

#include "missions/fort_buildings.h"
#include "missions/tutorial_state.h"
#include "movement/path_requests.h"
#include "net/network.h"
#include "resources/string_table.h"
#include "sound/sound_effects.h"
#include "sound/speech_lines.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/cell_queries.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t door_region = 0;
// 0 until a message is shown, 1 after a refusal, 2 after the second message of level 4. It keeps
// each message from repeating at every call.
std::uint8_t locked_door_message_state = 0;

namespace {

// A slot number: try_locked_door reads this unit's building and inside_state on level 4.
constexpr int key_holder = 5;
constexpr int bronze_key = 3;

// Own and allied people, and the animal companions on their errands.
bool is_viewer(const unit_record& u) {
  if (u.is_object != 0) return false;
  if (u.side == 0 || u.side == 3) return true;
  return (u.sprite_code == 23 && u.task == 16) || (u.sprite_code == 19 && u.task == 12) ||
         (u.sprite_code == 38 && u.task == 102);
}

int region_of(const unit_record& u) {
  if (!region_plane || !cell_in_map(u.cell)) return 0;
  const int r = region_plane[u.cell];
  // The result indexes roof_lifted, so a region byte of region_count or more is treated as
  // outside.
  return r < region_count ? r : 0;
}

// Another present viewer in the same building, other than the unit.
bool other_viewer_inside(int unit, int region, bool want_hidden) {
  const int units = unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count;
  for (int s = 0; s < units; ++s) {
    const unit_record& o = unit_table[std::size_t(s)];
    if (s == unit || o.status != 0 || !is_viewer(o) || o.inside_state != 0) continue;
    if (want_hidden && o.hidden_inside == 0) continue;
    // The building is stored through a signed byte, so it is turned back to unsigned before the
    // comparison; a region above 127 would otherwise look negative.
    if (std::uint8_t(o.building) == region) return true;
  }
  return false;
}

// A spoken line, or its text when it cannot be played or subtitles are on;
// without a wave only the text.
void say(const char* wave, int text_id, int title_id, const char* hero = nullptr) {
  // A null wave skips playback and goes straight to the text. With a wave, the text is left out
  // only if it played and subtitles are off.
  if (wave && play_wave_once(wave) != 0 && !subtitles_on) return;
  char text[message_text_size];
  const char* format = res::find_string(text_id);
  if (hero) {
    std::snprintf(text, sizeof text, format ? format : "%s", hero);
  } else {
    std::snprintf(text, sizeof text, "%s", format ? format : "");
  }
  set_message_text(text);
  const char* title = res::find_string(title_id);
  set_message_title(title ? title : "");
  show_message_box(10);
}

void send_back(int unit, std::int32_t cell) {
  // The target goes into both the unit and path_target_cell before plan_unit_path is called, which
  // is given only the slot.
  unit_table[std::size_t(unit)].target_cell = cell;
  path_target_cell = cell;
  plan_unit_path(unit);
}

bool in_single_play() { return network_mode == 0; }

// The level 23 ambush warning when an own unit comes near the traitor's road.
void warn_of_ambush() {
  // Target 5156 also marks the warning as given: send_back below sets it on unit 5, so nothing
  // repeats while that target stands.
  if (level_number != 23 || !in_single_play() || base_mode != 0 || unit_table[5].target_cell == 5156) return;
  const int units = unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count;
  for (int s = 0; s < units; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0 || map_width <= 0 || !cell_in_map(u.cell)) continue;
    // Splits the cell into column and row. On a map 100 cells wide, cell 4020 is column 20, row
    // 40, which lies inside the box tested next.
    const std::int32_t x = u.cell % map_width, y = u.cell / map_width;
    if (x < 1 || x > 32 || y < 32 || y > 68) continue;
    say(".\\waves\\IDS20477.wav", 20477, 20478);
    send_back(5, 5156);
    return;
  }
}

}  // namespace

// Returns 1 when the door is refused or a message has taken this call, 0 when the unit may go on.
// Only level 4 region 2 and level 13 regions 7 and 10 have such doors.
int try_locked_door(int unit, int region) {
  if (unit < 0 || unit >= unit_slots) return 0;
  unit_record& u = unit_table[std::size_t(unit)];
  const unit_record& holder = unit_table[key_holder];
  if (level_number == 4 && region == 2) {
    if (u.inside_state != 0 && u.inside_state != 2) return 0;
    if (u.side == 0 && u.inside_state == 0 && holder.building != 2 && holder.inside_state == 4) {
      if (locked_door_message_state == 0) {
        say(".\\waves\\IDS20479.wav", 20479, 20480, hero_name);
        locked_door_message_state = 1;
      }
      // Two rows up the map. The message comes once, but the unit is turned back at every attempt.
      send_back(unit, u.cell - 2 * map_width);
      return 1;
    }
    // This stops the unit for one call without sending it back. State 2 then fails the test, so
    // the next call reaches the return below and gives 0.
    if (u.side == 0 && u.inside_state == 0 && holder.inside_state == 2 && locked_door_message_state != 2) {
      say(nullptr, 21269, 21270);
      locked_door_message_state = 2;
      return 1;
    }
    return u.inside_state != 0 ? 1 : 0;
  }
  if (level_number == 13 && (region == 7 || region == 10)) {
    if (u.side == 0) {
      // The key may be in any inventory place of the arriving unit itself; keys held by others do
      // not count.
      for (std::int16_t item : u.inventory) {
        if (item == bronze_key) return 0;
      }
      if (locked_door_message_state == 0) {
        say(".\\waves\\IDS20481.wav", 20481, 20480);
        locked_door_message_state = 1;
      }
      send_back(unit, u.cell - 2);
      return 1;
    }
    // Units of side 3 are turned back without a look at their inventory.
    if (u.side == 3) {
      send_back(unit, u.cell - 1);
      return 1;
    }
  }
  return 0;
}

void operate_doors_near(int slot, int show) {
  if (slot < 0 || slot >= unit_slots) return;
  if (underground != 0 || mission_end_code != 0) return;
  unit_record& u = unit_table[std::size_t(slot)];
  // is_cell_blocked judges the cell for ignored_unit, so this must be set before the test on the
  // next line.
  ignored_unit = slot;
  if (!cell_in_map(u.cell) || is_cell_blocked(u.cell)) return;
  const int r = region_of(u);
  door_region = std::uint8_t(r);
  warn_of_ambush();
  if (r != 0) {
    // The unit is already recorded in a building and this roof is up, so there is nothing left to
    // do.
    if (u.building != 0 && roof_lifted[std::size_t(r)] != 0) return;
    // Returning here leaves u.building unset for this region, so the door is tried again at the
    // next call.
    if (try_locked_door(slot, r) && in_single_play() && base_mode == 0) return;
    if (base_mode == 1 && r != 4) {
      enter_base_building(slot, r);
      return;
    }
    // The building is recorded even with show 0; revealing the occupants, the redraw and the sound
    // are skipped then.
    u.building = std::int8_t(r);
    if (show == 0) return;
    const int units = unit_count < 0 ? 0 : unit_count > unit_slots ? unit_slots : unit_count;
    for (int s = 0; s < units; ++s) {
      unit_record& o = unit_table[std::size_t(s)];
      if (s != slot && o.status == 0 && o.hidden_inside != 0 && std::uint8_t(o.building) == r) o.hidden_inside = 0;
    }
    if (u.hidden_inside != 0 || u.inside_state != 0 || !is_on_screen(slot)) return;
    roof_lift_flag = 1;
    if (demolition_countdown < 18 && demolition_building == r) return;
    if (!is_viewer(u) || other_viewer_inside(slot, r, true)) return;
    // With the roof already up, neither the redraw nor the opening sound is repeated.
    if (roof_lifted[std::size_t(r)] == 0) {
      redraw_game_view(1);
      play_fx("FX_DOPEN.WAV");
    }
    return;
  }
  const int building = std::uint8_t(u.building) < region_count ? std::uint8_t(u.building) : 0;
  // The unit was in no building before, so this is ordinary walking outdoors.
  if (building == 0 && roof_lifted[0] == 0) return;
  u.hidden_inside = 0;
  // u.building is kept on this return, so a later call can still run the leaving steps.
  if (!is_on_screen(slot) || show != 1 || u.inside_state != 0) return;
  roof_lift_flag = 1;
  // Another viewer is still inside, so the unit leaves without the closing sound or a redraw.
  if (is_viewer(u) && other_viewer_inside(slot, building, false)) {
    u.building = 0;
    return;
  }
  if (demolition_countdown < 18 && demolition_building == 0) {
    u.building = 0;
    return;
  }
  if (is_viewer(u)) {
    if (roof_lifted[std::size_t(building)] != 0) play_fx("FX_DCLSE.WAV");
    redraw_game_view(1);
    if (slot == selected_unit) redraw_skill_bar(1);
  }
  u.building = 0;
}
