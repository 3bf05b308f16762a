/*
 * Takes a level that was just started or loaded into play: it loads sprites and graphics, sets up
 * the view, enters the game screen and writes the crash save. A fresh start resets the level's
 * state and, outside a network game, writes the restart snapshot; a load instead runs one silent
 * world update, which may end the call early. The order matters: the view is centred before the
 * snapshot is saved, and the selected unit is picked after the roster units are reloaded.
 */
#include "world/begin_play.h"

#include <string>

#include "app/call_log.h"
#include "app/control_state.h"
#include "combat/sight_fog.h"
#include "frontend/party_selection.h"
#include "gfx/view_extent.h"
#include "app/floating_window_lifecycle.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "missions/map_triggers.h"
#include "missions/mission_clock.h"
#include "missions/party_start.h"
#include "movement/path_planner.h"
#include "movement/path_requests.h"
#include "movement/unit_cells.h"
#include "movement/world_update.h"
#include "net/lobby_dialogs.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "resources/string_table.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "ui/centre_view.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/mission_characters.h"
#include "ui/mission_end.h"
#include "ui/mission_start.h"
#include "ui/selection.h"
#include "ui/skill_bar_redraw.h"
#include "ui/toolbar_state.h"
#include "view/night_lighting_hooks.h"
#include "view/unit_sprite_sets.h"
#include "view/view_geometry.h"
#include "view/view_state.h"
#include "world/caves.h"
#include "world/doors.h"
#include "world/level_graphics.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/save_stream.h"
#include "world/settings.h"
#include "world/unit_table.h"

namespace {

// Keeps a unit count inside the table: -3 gives 0, and a count above unit_slots gives unit_slots.
int begin_bounded(std::int32_t count) { return count < 0 ? 0 : count > unit_slots ? unit_slots : count; }

void centre_on_first_own_unit() {
  for (int s = 0; s < begin_bounded(unit_count); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 0 && u.side == 0) {
      centre_view_on_unit(s, 0);
      return;
    }
  }
}

// The selected character: the one selected own unit when exactly one is,
// else none. While the party has just been placed, own units standing on a
// laid trap clear it.
void pick_selected_unit() {
  int chosen = no_unit;
  bool ended = false;
  for (int s = 0; s < begin_bounded(people_count) && !ended; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    // party_member_placed is cleared below, so the traps are lifted once per placing, and not in a
    // network game.
    if (party_member_placed && network_mode == 0 && u.side == 0 && cell_in_map(u.cell)) {
      map_trigger* t = trigger_at_cell(u.cell);
      if (t && t->type == 2) {
        t->type = 0;
        trigger_plane[u.cell] = 0;
        u.sink_depth = 0;
      }
    }
    if (u.selected == 0) continue;
    // A selected unit of another side, or a second selected own unit, ends the search with none:
    // slots 2 and 5 both selected give no_unit.
    if (u.side != 0 || chosen != no_unit) {
      ended = true;
      chosen = no_unit;
    } else {
      chosen = s;
    }
  }
  selected_unit = ended ? no_unit : chosen;
  party_member_placed = 0;
  redraw_skill_bar(1);
}

// The fort's own rectangle is always in sight.
void light_fort() {
  const bool french = local_side() == 1;
  const int x0 = french ? 63 : 58, x1 = french ? 102 : 116, y0 = french ? 78 : 113, y1 = french ? 132 : 143;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const std::int64_t c = std::int64_t(y) * map_width + x;
      // x is tested against the map width because a column past the edge would give a cell of the
      // next row.
      if (x < map_width && cell_in_map(c)) sight_owner_plane[c] = 1;
    }
}

}  // namespace

int begin_play(std::uint8_t fresh) {
  note_call("begin_play", fresh);
  play_begun = 1;
  if (network_mode != 0 && own_machine_index == 0) {
    const char* text = res::find_string(21955);
    open_wait_dialog(text ? text : "", 1, nullptr);
  }
  // Players' units start 25 slots apart: player slot 2 begins at 50.
  const int first_own = 25 * own_player_slot();
  load_character_name(first_own, unit_table[std::size_t(first_own)].roster_id);
  std::copy(std::begin(player_name), std::end(player_name), unit_table[0].name);
  // Ends the name inside its field even when the copied text fills it.
  unit_table[0].name[sizeof unit_table[0].name - 1] = 0;
  sprite_sets_unloaded = 0;
  allocate_unit_sprites();
#if !KSN_PALETTE8
  load_light_mask(view_cols, view_rows);
#endif
  game_paused = 0;
  forget_refused_fort_leave();
  if (fresh) {
    planning_failures.fill(0);
    clear_parked_path_requests();
    underground = 0;
    locked_door_message_state = 0;
    cave_visited = 0;
    reset_units_for_level(0);
    set_mission_time_limit(1);
    toolbar_state.fill(0);
    update_unit_cells(0);
  } else {
    // The flag drops before the end code is tested, so the early return does not leave full
    // redraws skipped.
    silent_world_update = 1;
    update_world();
    silent_world_update = 0;
    if (mission_end_code != 0) return mission_end_code;
  }
  load_level_graphics();
  // A fresh start does not test the code, so one left from an earlier mission is dropped here.
  mission_end_code = 0;
  // Closing the message window gives the others back; under its own
  // closing (the briefing's question) the close under way finishes it.
  if (message_window_closing == 0) close_floating_window(5, 1);
  stop_timer_handler();
  if (fresh) {
    if (network_mode == 0) reset_parley_marks();
    set_default_formation();
    prepare_mission_characters(1);
    kind_from_generic_name();
  }
  if (fresh) fill_fog_for_option();
  compute_view_extent();
  if (network_mode != 0) {
    place_player_bases();
    centre_on_first_own_unit();
  } else if (fresh) {
    // Centred first: the snapshot keeps the view, and a restart shows the
    // party where the level began, not the map's corner.
    centre_on_first_own_unit();
    save_game_file((game_folder + "\\restart.map").c_str(), 0);
  }
  // From here to the release there is no return, so the hold is lifted on every path.
  hold_mission_end();
  enter_game_screen();
  take_music_start_counts();
  play_mode_music();
  if (fresh) reload_roster_units(0);
  reopen_saved_windows();
  pick_selected_unit();
  if (base_mode != 0) light_fort();
  // The result is kept until the mission end is released, then returned.
  const int saved = save_game_file((game_folder + "\\crash.sav").c_str(), 1);
  release_mission_end();
  return saved;
}
