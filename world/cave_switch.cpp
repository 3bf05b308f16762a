// Switching between the surface map and the level's cave: the map on show
// goes to its state file, the other one comes back, and the party members
// near the entrance come along.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/floating_windows.h"
#include "app/floating_window_lifecycle.h"
#include "combat/carried_items.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "missions/tutorial_state.h"
#include "movement/boats.h"
#include "movement/unit_cells.h"
#include "movement/world_update.h"
#include "net/network.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/centre_view.h"
#include "ui/message_window.h"
#include "ui/mission_characters.h"
#include "ui/formation_window.h"
#include "ui/panel_openers.h"
#include "ui/skill_bar_redraw.h"
#include "ui/toolbar_state.h"
#include "view/night_lighting_hooks.h"
#include "view/view_geometry.h"
#include "view/view_renderer.h"
#include "view/view_state.h"
#include "world/cave_tables.h"
#include "world/caves.h"
#include "world/cell_queries.h"
#include "world/level_graphics.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/save_stream_io.h"
#include "world/submap_state.h"
#include "world/unit_table.h"

namespace {

constexpr std::uint8_t came_through_entrance = 58;
constexpr int torch_kind = 35;
constexpr std::uint32_t torch_bit = 0x200;
constexpr char outside_file[] = ".\\outside.dat";
constexpr char cave_file[] = ".\\cave.dat";

int bounded(std::int32_t count) { return count < 0 ? 0 : count > unit_slots ? unit_slots : count; }

bool present(int s) { return unit_table[std::size_t(s)].status == 0; }

// Within 8 cells in x and in y of the unit that reached the entrance.
bool near_subject(const unit_record& u) {
  // On a map 200 wide, a subject at 3698 (x 98, y 18) takes in 5105 (x 105, y 25) but not 3706 (x
  // 106).
  if (prompt_subject >= unit_slots || map_width <= 0) return false;
  const unit_record& p = unit_table[prompt_subject];
  return std::abs(u.cell % map_width - p.cell % map_width) < 8 &&
         std::abs(u.cell / map_width - p.cell / map_width) < 8;
}

// Who comes along: party members of a side other than 1 that are present,
// not held by a script task, and the subject or near it.
void mark_followers(std::array<std::uint8_t, 150>& came, bool only_subject) {
  for (int s = 0; s < bounded(first_npc_slot); ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    // Skipped units keep an older entry; go_down and go_up skip the same units and do not read it.
    // The entry is cleared before the task test, so a unit held by a task counts as not coming.
    if (u.side == 1 || !present(s)) continue;
    came[std::size_t(s)] = 0;
    if (u.task == 52 || u.task == 53) continue;
    if (s == prompt_subject || (!only_subject && near_subject(u))) came[std::size_t(s)] = 1;
  }
}

// Puts a unit on the first free ring cell round the arrival cell; it stays
// where it was when none qualifies.
bool place_around(int unit, std::int32_t arrival) {
  if (map_width <= 0 || map_height <= 0) return false;
  unit_record& u = unit_table[std::size_t(unit)];
  const std::int32_t ax = arrival % map_width, ay = arrival / map_width;
  // The shared ignored_unit is borrowed for the search and put back after the loop, whether a cell
  // was found or not.
  const std::int32_t saved_ignored = ignored_unit;
  ignored_unit = unit;
  u.hidden = 0;
  bool placed = false;
  for (const auto& d : neighbour_offsets) {
    const std::int32_t x = ax + d[0], y = ay + d[1];
    if (x < 1 || x > map_width - 2 || y < 1 || y > map_height - 2) continue;
    const std::int32_t c = y * map_width + x;
    if (!cell_in_map(c) || is_cell_blocked(c) || occupancy_plane[c] != 0 || cave_entrance_facing(c) != 0) continue;
    // The old cell is freed while u.cell still names it, before update_unit_cells.
    if (cell_in_map(u.cell)) occupancy_plane[u.cell] = 0;
    // Position, destination and step are set alike, so no walk from the old map goes on; x 98
    // becomes 2450.
    u.x = u.dest_x = u.step_x = x * 25;
    u.y = u.dest_y = u.step_y = y * 25;
    u.target_cell = c;
    update_unit_cells(unit);
    u.needs_update = came_through_entrance;
    placed = true;
    break;
  }
  ignored_unit = saved_ignored;
  return placed;
}

// One world update without redraws, the level's graphics, and every unit
// on its cells again.
void settle_map() {
  // The earlier value is put back rather than 0, so a caller already running silently stays so.
  const std::uint8_t before = silent_world_update;
  silent_world_update = 2;
  update_world();
  silent_world_update = before;
  load_level_graphics();
  for (int s = 0; s < bounded(unit_count); ++s) {
    if (present(s)) update_unit_cells(s);
  }
}

void reveal_enemies() {
  for (int s = 0; s < bounded(unit_count); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (present(s) && u.side == 1) u.hidden = 0;
  }
}

void reopen_window(int id, void (*open)()) {
  if (!window_exists(id)) return;
  close_floating_window(id, 1);
  open();
}

// Both ways: the characters, the panels, the toolbar, the skill bar and the
// light mask follow the new map.
void refresh_after_switch() {
  prepare_mission_characters(1);
  reopen_window(2, open_map_panel);
  reopen_window(1, open_group_panel);
  const int player = own_player_slot();
  for (int j = 0; j < 8; ++j) {
    // Window 11 + j belongs to slot j of the own player: for player slot 1, window 13 shows unit
    // 27.
    if (!window_exists(11 + j)) continue;
    close_floating_window(11 + j, 1);
    open_hawk_window(j, 25 * player + j);
  }
  reopen_window(7, [] { open_formation_window(); });
  update_toolbar_buttons(0, 0x21);
  redraw_skill_bar(1);
#if !KSN_PALETTE8
  load_light_mask(view_cols, view_rows);
#endif
}

// The map on show goes to its state file, once the one to show next is
// known to be whole; false (after the message) leaves both maps as they are.
bool store_shown_map(const char* next, std::uint8_t next_form, const char* store) {
  plat::clear_file_error();
  // The check comes before the save because saving replaces the store file and the next load
  // replaces the map on show; a bad file must stop the switch before either.
  if (!submap_file_usable(next, next_form)) {
    report_state_message(20725, next);
    return false;
  }
  const int saved = save_submap_state(store, 0);
  if (saved == 0) report_state_message(20725, store);
  return saved == 1;
}

// Stores the surface, loads the cave, settles it, then sorts the party slots into those placed at
// the arrival cell, those hidden and those shown again. Returns 0 when a file step fails.
int go_down() {
  if (tutorial_mode == 1 && tutorial_step == 7) tutorial_step_done = 1;
  // Taken now because cave_visited is set at the end, and the first-visit steps below need the old
  // answer.
  const bool first = cave_visited == 0;
  char cave_map[64];
  std::snprintf(cave_map, sizeof cave_map, ".\\leveldat\\caves%d.lev", int(level_number));
  // On level 6 the first visit reads caves6.lev in form 1; later visits read the cave.dat that
  // go_up stored, in form 0.
  const char* next = first ? cave_map : cave_file;
  if (!store_shown_map(next, first ? 1 : 0, outside_file)) return 0;
  underground = 1;
  if (!load_submap_state(next, first ? 1 : 0)) {
    underground = 0;
    return 0;
  }
  if (first) {
    std::memset(height_plane, 0, std::size_t(plane_cell_capacity));
    clear_projectiles();
    disable_all_boats();
    // Only people past the party slots are considered; about one in three gets the torch bit.
    for (int s = bounded(first_npc_slot); s < bounded(people_count); ++s) {
      if (present(s) && random_below(3) == 0) unit_table[std::size_t(s)].equip_bits |= torch_bit;
    }
  }
  if (prompt_subject < unit_slots) unit_table[prompt_subject].needs_update = came_through_entrance;
  settle_map();
  // On level 6 the entrance at cell 3698 lets just the subject through.
  mark_followers(went_underground, level_number == 6 && cave_entrance_cell == 3698);
  const std::int32_t subject_cell = prompt_subject < unit_slots ? unit_table[prompt_subject].cell : 0;
  cave_arrival_cell = cave_arrival_for(level_number, cave_entrance_cell, cave_arrival_cell, subject_cell);
  for (int s = 0; s < bounded(first_npc_slot); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    // Flipped on each switch, so going down and back up returns the flag to where it was.
    if (u.status == 2) u.hidden = u.hidden ? 0 : 1;
    if (!present(s) || u.side == 1) continue;
    if (u.task == 52 || u.task == 53) {
      u.hidden = u.hidden ? 0 : 1;
    } else if (u.hidden == 0) {
      // A shown unit either comes along or is hidden as left on the surface; an object is hidden
      // even if it was marked.
      if (went_underground[std::size_t(s)] && u.is_object != 1) {
        if (window_exists(1)) reopen_window(1, open_group_panel);
        place_around(s, cave_arrival_cell);
      } else {
        u.hidden = 1;
        if (!went_underground[std::size_t(s)]) u.draw_state = 0;
      }
    } else {
      // go_up hides those who stay below, so a hidden unit is taken as one left in the cave: it
      // reappears without being moved.
      u.hidden = 0;
      u.draw_state = 1;
      went_underground[std::size_t(s)] = 1;
    }
  }
  reveal_enemies();
  redraw_game_view(1);
  // Comes after the redraw, so the redraw marks go too and the first visit starts with each cell
  // at 0.
  if (first) std::memset(visibility_plane, 0, std::size_t(plane_cell_capacity));
  cave_visited = 1;
  return 1;
}

int go_up() {
  const std::int32_t subject_cell = prompt_subject < unit_slots ? unit_table[prompt_subject].cell : 0;
  if (tutorial_mode == 1 && tutorial_step == 8 && subject_cell != 3671 && subject_cell != 3871) tutorial_step_done = 1;
  if (!store_shown_map(outside_file, 0, cave_file)) return 0;
  clear_smoke_puffs();
  // underground is still 1 here, so a failed load needs no undoing of the flag.
  if (!load_submap_state(outside_file, 0)) return 0;
  underground = 0;
  settle_map();
  mark_followers(came_back_up, false);
  cave_entrance_cell = surface_arrival_for(level_number, cave_entrance_cell);
  int first_placed = -1;
  for (int s = 0; s < bounded(first_npc_slot); ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status == 2) u.hidden = u.hidden ? 0 : 1;
    if (!present(s) || u.side == 1) continue;
    if (u.task == 52 || u.task == 53) {
      u.hidden = u.hidden ? 0 : 1;
    } else if (u.is_object == 1) {
      continue;
    } else if (u.hidden == 0) {
      if (!came_back_up[std::size_t(s)]) {
        u.hidden = 1;
        continue;
      }
      has_item(s, torch_kind, 1);
      // place_around stands first in the condition so that it runs for every follower; swapped,
      // placing would stop after the first success. Only the first placed slot is kept for
      // centring.
      if (place_around(s, cave_entrance_cell) && first_placed < 0) first_placed = s;
    } else {
      u.hidden = 0;
      u.draw_state = 1;
    }
  }
  reveal_enemies();
  redraw_game_view(1);
  if (first_placed >= 0) centre_view_on_unit(first_placed, 1);
  return 1;
}

}  // namespace

// A failed switch skips the refresh, so the panels stay as they are.
int switch_cave_map() {
  const int switched = underground == 0 ? go_down() : go_up();
  if (switched) refresh_after_switch();
  return switched;
}
