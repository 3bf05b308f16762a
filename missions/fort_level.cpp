/*
 * Sets up the home fort between missions and moves the party in and out of it. Placement runs in
 * two steps through level_start_cells: first the eight cells are filled from an arrival edge, a
 * door or a level file, then place_party_at_cells puts slot i on cell i. stow_party writes the
 * characters to their roster files before they are moved, and each one placed is saved again. The
 * local side picks between the British and the French coordinates.
 */
#include "missions/fort_level.h"

#include <algorithm>

#include "app/call_log.h"
#include "app/data_files.h"
#include "app/folders.h"
#include "frontend/front_end_screen.h"
#include "frontend/intro.h"
#include "frontend/shop_state.h"
#include "missions/base_raids.h"
#include "missions/fort_walks.h"
#include "missions/party_start.h"
#include "missions/raid_cells.h"
#include "movement/unit_cells.h"
#include "net/network.h"
#include "net/random_monsters.h"
#include "platform/files.h"
#include "sound/sound_effects.h"
#include "ui/game_screen.h"
#include "ui/group_panel_members.h"
#include "view/view_state.h"
#include "world/base_state.h"
#include "world/begin_play.h"
#include "world/characters.h"
#include "world/doors.h"
#include "world/items.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

std::array<std::uint8_t, 8> open_party_slots{};
std::array<std::uint8_t, 8> waiting_joiner_roster = {no_waiting_joiner, no_waiting_joiner, no_waiting_joiner,
                                                     no_waiting_joiner, no_waiting_joiner, no_waiting_joiner,
                                                     no_waiting_joiner, no_waiting_joiner};
std::array<std::uint8_t, 100> building_exit_marks{};

namespace {

// Where a campaign level file keeps its eight start cells and the records
// of party slots 1 to 7.
constexpr std::int64_t start_cells_offset = 215660;
// The first record here belongs to slot 1, so slot s is found at record s - 1; slot 0 has none in
// this block.
constexpr std::int64_t party_records_offset = 216536;
constexpr int party_records = 7;

struct fort_xy {
  std::int16_t x, y;
};

bool fort_british() { return local_side() == 0; }
bool first_mission() { return level_number == 1 || level_number == 19; }

// Capped at 100 as well as at unit_slots because the result bounds indexes into
// building_exit_marks, which has 100 bytes.
int fort_people_in_use() { return std::clamp(people_count, 0, std::min(unit_slots, 100)); }

// Eight start cells: a row (dx 1) or a column (dy 1) from (x, y); a cell
// off the loaded map is an empty start cell.
void set_start_run(int x, int y, int dx, int dy) {
  for (int i = 0; i < 8; ++i) {
    const std::int32_t c = fort_cell(x + dx * i, y + dy * i);
    level_start_cells[std::size_t(i)] = c < 0 ? empty_start_cell : c;
  }
}

void set_start_cells(const fort_xy (&cells)[8]) {
  for (int i = 0; i < 8; ++i) {
    const std::int32_t c = fort_cell(cells[i].x, cells[i].y);
    level_start_cells[std::size_t(i)] = c < 0 ? empty_start_cell : c;
  }
}

// Four cells of a row, then the four below them (or beside, for a column).
void set_start_pairs(int x, int y, int dx, int dy) {
  // dx and dy change places for the second four, which sets them beside the first: (78, 125, 1, 0)
  // gives slots 0 to 3 x 78..81 on row 125 and slots 4 to 7 the same x on row 126, while (97, 133,
  // 0, 1) gives column 97 and then column 98, both for y 133..136.
  fort_xy cells[8];
  for (int i = 0; i < 4; ++i) {
    cells[i] = {std::int16_t(x + dx * i), std::int16_t(y + dy * i)};
    cells[4 + i] = {std::int16_t(x + dx * i + dy), std::int16_t(y + dy * i + dx)};
  }
  set_start_cells(cells);
}

std::int32_t marker_at(int x, int y) { return fort_cell(x, y); }

// The marker and start cells of an arrival edge.
std::int32_t set_edge_cells(int edge) {
  // An edge outside 0..3 counts as 0. The marker cell returned lies one to three cells further out
  // than the line of start cells, so nobody starts on it.
  if (edge < 0 || edge > 3) edge = 0;
  if (fort_british()) {
    switch (edge) {
      case 0: set_start_run(106, 6, 1, 0); return marker_at(109, 4);
      case 1: set_start_run(194, 132, 0, 1); return marker_at(197, 134);
      case 2: {
        // The eighth stands three cells left of the row.
        const fort_xy cells[8] = {{113, 194}, {114, 194}, {115, 194}, {116, 194},
                                  {117, 194}, {118, 194}, {119, 194}, {110, 194}};
        set_start_cells(cells);
        return marker_at(116, 196);
      }
      default: set_start_run(7, 95, 0, 1); return marker_at(5, 97);
    }
  }
  switch (edge) {
    case 0: set_start_run(110, 2, 1, 0); return marker_at(112, 1);
    case 1: set_start_run(197, 109, 0, 1); return marker_at(198, 112);
    case 2: set_start_run(108, 197, 1, 0); return marker_at(112, 198);
    default: set_start_run(10, 132, 0, 1); return marker_at(8, 134);
  }
}

// The cells of slots 0..7 coming out of a door; false for other codes.
bool set_door_cells(int door) {
  // A false result leaves level_start_cells untouched, and the caller then places the party on the
  // cells already there.
  if (fort_british()) {
    switch (door) {
      case 2: set_start_pairs(78, 125, 1, 0); return true;
      case 3: set_start_run(65, 125, 1, 0); return true;
      case 5: set_start_pairs(91, 134, 1, 0); return true;
      case 13: set_start_pairs(97, 133, 0, 1); return true;
      default: return false;
    }
  }
  switch (door) {
    case 2: set_start_run(85, 93, 1, 0); return true;
    case 3: {
      // The office door's list leaves out (77, 104).
      const fort_xy cells[8] = {{76, 104}, {78, 104}, {79, 104}, {80, 104},
                                {81, 104}, {82, 104}, {83, 104}, {84, 104}};
      set_start_cells(cells);
      return true;
    }
    case 5: set_start_run(72, 101, 1, 0); return true;
    case 13: set_start_pairs(86, 108, 0, 1); return true;
    default: return false;
  }
}

constexpr fort_xy british_posts[] = {{62, 117},  {65, 117},  {62, 120},  {62, 138},  {62, 141},  {65, 141},
                                     {99, 117},  {102, 117}, {102, 120}, {102, 127}, {110, 127}, {110, 141},
                                     {113, 127}, {113, 130}, {113, 138}, {113, 141}};
constexpr fort_xy french_posts[] = {{67, 88}, {67, 91},  {67, 115}, {67, 118}, {70, 88},  {70, 118}, {83, 82},
                                    {83, 85}, {83, 88},  {84, 118}, {84, 125}, {84, 128}, {86, 82},  {87, 128},
                                    {96, 82}, {96, 128}, {99, 82},  {99, 85},  {99, 128}};

// The posts block their cells (height byte 246) and the fort's rectangle
// is the own side's sight.
void mark_fort_cells() {
  auto block = [](const fort_xy& p) {
    const std::int32_t c = fort_cell(p.x, p.y);
    if (c >= 0) height_plane[c] = std::int8_t(-10);
  };
  if (fort_british()) {
    for (const fort_xy& p : british_posts) block(p);
  } else {
    for (const fort_xy& p : french_posts) block(p);
  }
  // Both ends are included: the British rectangle covers 59 x 31 cells, the French one 40 x 55.
  // The owner value written is 1 for either side.
  const int x0 = fort_british() ? 58 : 63, x1 = fort_british() ? 116 : 102;
  const int y0 = fort_british() ? 113 : 78, y1 = fort_british() ? 143 : 132;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const std::int32_t c = fort_cell(x, y);
      if (c >= 0) sight_owner_plane[c] = 1;
    }
}

void place_on(int slot, std::int32_t cell) { place_unit(slot, cell % map_width, cell / map_width, 8); }

}  // namespace

bool is_scripted_task(std::uint8_t task) { return task == 52 || task == 53 || task == 56 || task == 57 || task == 58; }

bool party_slot_takes_volunteer(std::uint8_t task, std::int8_t in_building, std::int32_t start_cell) {
  if (is_scripted_task(task)) return false;
  return in_building == 0 && start_cell != empty_start_cell;
}

int setup_base_level() {
  note_call("setup_base_level");
  show_busy_cursor();
  base_mode = 1;
  // The steps below place units and write map planes, so they need the fort's level started; a
  // failure ends the set-up here.
  if (start_base_level() == 0) return 0;
  start_base_raid(-1);
  net_animals_option = 2;
  place_random_monsters();
  spawn_supplier();
  if (developer_mode == 3) {
    const std::int32_t c = fort_cell(82, 122);
    if (c >= 0) {
      place_unit(148, 82, 122, 0);
      create_team_marker(148, 0);
    }
  }
  if (first_mission()) fort_lost = 0;
  mark_fort_cells();
  return begin_play(1);
}

std::int32_t choose_base_start_cells() {
  reset_sides_by_slot();
  // Status 1 takes slots 1 to 7 out of play, so levels 1 and 19 begin with the hero alone.
  if (first_mission())
    for (int s = 1; s <= 7; ++s) unit_table[std::size_t(s)].status = 1;
  // Before the party has been placed, the edge already in base_visit_kind is kept, except that a
  // first mission outside network play uses a fixed row inside the fort and returns its first
  // cell. Once the party has been placed, each call draws a new edge from 0 to 3.
  if (base_party_placed == 0) {
    remove_exit_markers();
    if (network_mode == 0 && first_mission()) {
      init_shop_stock();
      if (fort_british()) set_start_run(78, 122, 1, 0);
      else set_start_run(75, 102, 1, 0);
      const std::int32_t first = level_start_cells[0];
      return first == empty_start_cell ? -1 : first;
    }
  } else {
    base_visit_kind = std::uint8_t(random_below(4));
  }
  if (developer_mode == 3) {
    set_start_run(77, 122, 1, 0);
    return marker_at(77, 122);
  }
  return set_edge_cells(base_visit_kind);
}

void place_party_at_door(int door) {
  note_call("place_party_at_door", door);
  door_region = std::uint8_t(door);
  base_building_entered = std::uint8_t(door);
  // 199 asks place_party_at_cells for the whole party; the reinforcements room (13) brings out
  // slot 0 alone.
  int unit = 199;
  if (set_door_cells(door)) {
    if (door == 13) unit = 0;
    // Items carried out of the shop are equipped before place_party_at_cells runs, because that
    // call begins by writing the characters to their roster files.
    if (door == 2) {
      for (int s = 0; s < 8; ++s) {
        const unit_record& u = unit_table[std::size_t(s)];
        if (u.status != 0 || u.side != 0) continue;
        for (const std::int16_t item : u.inventory)
          if (item > 0) equip_item(s, item);
      }
    }
  }
  const int people = fort_people_in_use();
  int marked = people;
  for (int s = 0; s < people; ++s)
    if (building_exit_marks[std::size_t(s)] == 2) {
      marked = s;
      break;
    }
  if (marked != 49) {
    play_fx("FX_DCLSE.WAV");
    fade_out_screen();
  }
  place_party_at_cells(door, unit);
  tick_redraw_request = 1;
  // The building's screen showed the view at the front end's 800 x 600: the
  // game view takes back the size it had on the way in.
  apply_stored_view_size = 1;
  enter_game_screen();
  reopen_saved_windows();
}

void place_party_at_cells(int door, int unit) {
  stow_party(0);
  if (unit != 199) {
    if (unit < 0 || unit >= unit_slots) return;
    const std::int32_t cell = level_start_cells[0];
    if (cell == empty_start_cell || !cell_in_map(cell)) return;
    place_on(unit, cell);
    reset_unit_for_level(unit, 1);
    update_unit_cells(unit);
    const unit_record& u = unit_table[std::size_t(unit)];
    if (u.roster_id < 43) save_character(unit, u.roster_id);
    return;
  }
  const int people = fort_people_in_use();
  for (int i = 0; i < people; ++i) {
    unit_record& u = unit_table[std::size_t(i)];
    // An empty name marks an unused slot; status 1 keeps the later loops from treating it as a
    // person.
    if (i > 0 && u.name[0] == '\0') {
      u.status = 1;
      continue;
    }
    if (u.status != 0 || is_scripted_task(u.task) || u.side != 0 || u.roster_id >= 43) continue;
    // At the shop, a mark of 0 leaves the person where he is. At other doors, slots past 0 go on
    // only when their party_member_list entry is no_member.
    if (door == 2) {
      if (building_exit_marks[std::size_t(i)] == 0) continue;
    } else if (i != 0 && party_member_list[std::size_t(i)] != no_member) {
      continue;
    }
    // Only the party slots have start cells.
    if (i >= 8) continue;
    // Slot and start cell share a number, so a skipped slot leaves its cell vacant: if slot 1 is
    // passed over, slot 2 still gets cell 2.
    const std::int32_t cell = level_start_cells[std::size_t(i)];
    if (cell == empty_start_cell || !cell_in_map(cell)) continue;
    // Health is put back after reset_unit_for_level, except at the rest room (5), where the value
    // the reset leaves stands.
    const std::int16_t health = u.health;
    place_on(i, cell);
    reset_unit_for_level(i, 0);
    if (door != 5) u.health = health;
    update_unit_cells(i);
    u.ambush_wait = 0;
    // Comes last so that the record saved is the reset one, with health settled and ambush_wait
    // cleared.
    save_character(i, u.roster_id);
  }
}

void stow_party(int flag) {
  const int people = std::clamp(people_count, 0, unit_slots);
  for (int s = 0; s < people; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0 || u.side != 0 || u.roster_id >= 43) continue;
    // The save comes before status 1 is set, because a unit whose status is not 0 is skipped above
    // and a later call would not write it.
    save_character(s, u.roster_id);
    if (flag == 1 && s != 0) u.status = 1;
  }
}

int read_level_start_data() {
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  const char* name = mission_level_file();
  std::uint8_t cells[8 * 4];
  std::uint8_t records[party_records * unit_record_size];
  // Both parts must be there whole: a short file changes nothing.
  if (read_data_bytes_quiet(name, start_cells_offset, cells, sizeof cells) != std::int64_t(sizeof cells)) return 0;
  if (read_data_bytes_quiet(name, party_records_offset, records, sizeof records) != std::int64_t(sizeof records))
    return 0;
  for (int s = 0; s < 8; ++s) level_start_cells[std::size_t(s)] = get_le32(cells + 4 * s);
  open_party_slots.fill(1);
  open_party_slots[0] = 0;
  waiting_joiner_roster.fill(no_waiting_joiner);
  unit_record r{};
  for (int s = 1; s <= party_records; ++s) {
    decode_unit(records + (s - 1) * unit_record_size, r);
    // A record that passes leaves its slot open. For example, slot 3 with task 53, status 0 and
    // roster id 12 fails, so open_party_slots[3] becomes 0 and, if 12 is below roster_size,
    // waiting_joiner_roster[3] becomes 12; with task 52 the slot closes without a joiner.
    if (party_slot_takes_volunteer(r.task, r.inside_state, level_start_cells[std::size_t(s)])) continue;
    open_party_slots[std::size_t(s)] = 0;
    if (r.status == 0 && r.task == 53 && r.roster_id < roster_size)
      waiting_joiner_roster[std::size_t(s)] = r.roster_id;
  }
  return 1;
}
