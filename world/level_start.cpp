/*
 * Builds a playable level in two stages. Both start functions load the map first, because cells,
 * unit slots and counts must exist before anyone is placed. In single play they then place the
 * side's hero where it applies, and load the leader and party from the roster over the level's own
 * records. A return of 0 from loading or from a missing leader start ends the start at once. A
 * network game reads no level file here and places nobody, but still runs the shared resets. The
 * unit resets, hero choice and party list are separate entry points working on the same unit table
 * and globals.
 */
#include "world/level_start.h"
#include "world/level_unit_names.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "combat/cannons.h"
#include "combat/npc_update.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "combat/unit_update_state.h"
#include "combat/weapon_range.h"
#include "frontend/party_selection.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "movement/boats.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "movement/unit_side_record.h"
#include "net/network.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "sound/voice_numbers.h"
#include "ui/mission_characters.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "world/base_state.h"
#include "world/characters.h"
#include "world/doors.h"
#include "world/items.h"
#include "world/level_file.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/roster.h"
#include "world/unit_table.h"

std::int8_t leader_roster_id = 0;
char player_name[20] = {};
std::uint8_t hero_roster_id = 23;
char hero_name[100] = {};
// place_side_hero writes the hero's roster id here when his slot lies inside the party.
std::array<std::uint8_t, 8> party_slot_roster{};
std::uint8_t single_mission_mode = 0;
std::uint8_t level_rule_flag = 0;
std::uint8_t hero_placed = 0;
std::int32_t idle_npc_count = 0;

namespace {

bool single_play() { return network_mode == 0; }

// One buffer shared by mission_level_file and the fort branch of load_mission_map. Error messages
// name whatever was written last, so it must still hold the failing file's name when they are
// shown.
char level_file_name[64];

// Stops at 0, since an unsigned byte lowered from 0 would wrap to 255.
void lower_counter(std::uint8_t& counter) {
  if (counter > 0) --counter;
}

// A cell of the current map as (x, y); false for anything else.
bool map_cell_xy(std::int64_t cell, int& x, int& y) {
  // The width test also keeps the division below from dividing by zero. With a width of 100, cell
  // 205 gives x 5 and y 2.
  if (!cell_in_map(cell) || map_width <= 0) return false;
  x = int(cell % map_width);
  y = int(cell / map_width);
  return true;
}

// Starts at slot 8, so party names from the roster stay. Slots 8 to 99 are looked up as people and
// the rest as creatures; a name id of 0 leaves the present name alone.
void name_units_by_sprite() {
  for (int s = 8; s < unit_slots; ++s) {
    const unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    const int id = s < 100 ? generic_name_string(u.sprite_code) : creature_name_string(u.sprite_code);
    if (id) set_unit_name(s, id);
  }
}

// Makes the animal's present cell point 0 of its patrol and sends it to point 1 straight away.
// path_target_cell is set before plan_follower_path is called, and units whose task is not 2 are
// left untouched.
void start_animal_patrol(int slot) {
  unit_record& u = unit_table[std::size_t(slot)];
  if (u.task != 2) return;
  u.patrol_points[0].cell = u.cell;
  u.patrol_index = 1;
  u.target_cell = u.patrol_points[1].cell;
  path_target_cell = u.target_cell;
  plan_follower_path(slot);
}

// Steps 5 and 7 shared by both starts: the leader and the party from the
// roster, then the per-level flags. 0 when the leader has no start cell.
std::uint8_t place_leader_and_party(bool first_fort_visit, int party_mode) {
  if (single_play()) {
    int x = 0, y = 0;
    if (!map_cell_xy(level_start_cells[0], x, y)) {
      plat::clear_file_error();  // the file was read: it names no start
      report_unreadable_data_file(level_file_name);
      return 0;
    }
    load_character_into_play(0, leader_roster_id, 0);
    unit_record& leader = unit_table[0];
    std::memset(leader.name, 0, sizeof leader.name);
    // Copies one byte less than the field holds, so the zero from the memset still ends a name
    // that fills it.
    std::memcpy(leader.name, player_name, sizeof leader.name - 1);
    place_unit(0, x, y, 8);
    leader.side = 0;
    leader.task = 99;
    leader.status = 0;
    // The last slot is no unit of a level that does not fill the table,
    // whatever its file left there; a full map keeps its own last unit.
    if (unit_count < unit_slots) unit_table[scratch_slot].status = 1;
    // Only the first fort visit grants the starting gold. The leader is saved at once with it, so
    // the roster record carries it on to later loads.
    if (first_fort_visit) {
      leader.gold = std::uint8_t(starting_gold_by_voice(leader.roster_id));
      leader.selected = 1;
      selected_unit = 0;
      save_character(0, leader.roster_id);
    }
    // Slot 0 is the leader, already loaded, and the party never reaches beyond slot 7. A status of
    // 1 marks a slot to pass over; a member who loads with status 3 is turned into 1 and so drops
    // out of the loops that want status 0.
    for (int s = 1; s < party_count && s < 8; ++s) {
      unit_record& u = unit_table[std::size_t(s)];
      if (u.status == 1) continue;
      load_character_into_play(s, u.roster_id, party_mode);
      if (u.status == 3) u.status = 1;
      u.side = 0;
    }
  }
  target_search_state = 0;
  unit_update_mode = 0;
  clear_smoke_puffs();
  return 1;
}

// Step 1 of both starts. A bad file has had its own message; a missing one
// gets the data-file message.
bool load_map_for_start() {
  // The level file names are relative to the game folder, so it has to be the current folder
  // before anything is opened.
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  forget_every_player_order();  // none of the game before walks on here
  clear_projectiles();
  if (!load_mission_map()) {
    if (!plat::file_exists(level_file_name)) report_unreadable_data_file(level_file_name);
    return false;
  }
  // Has to follow both clear_projectiles, which would otherwise remove these again, and the map
  // load.
  create_trap_projectiles();
  return true;
}

// Goes through roster_scratch, which read_character fills. The closing zero at byte 19 limits the
// name to 19 characters although the buffer is larger.
void load_hero_name() {
  std::memset(hero_name, 0, sizeof hero_name);
  // Without his file the hero has no name, never the scratch record's last one.
  if (read_character(hero_roster_id) == 0) return;
  std::memcpy(hero_name, roster_scratch.name, sizeof roster_scratch.name);
  hero_name[19] = 0;
}

}  // namespace

// The returned pointer is to the shared buffer, so the next call or fort load overwrites the text.
// French level 22 takes its own variant unless KSN_PALETTE8 is set; level 5, for example, gives
// level5.lev.
const char* mission_level_file() {
  if (local_side() == 1 && level_number == 22 && !KSN_PALETTE8) {
    std::snprintf(level_file_name, sizeof level_file_name, ".\\leveldat\\level22b.lev");
  } else {
    std::snprintf(level_file_name, sizeof level_file_name, ".\\leveldat\\level%d.lev", int(level_number));
  }
  return level_file_name;
}

// Returns 0 only when a level file fails to load; a network game skips the reading and goes
// straight on to the unit preparation. People and then animals are prepared in two loops split at
// people_count.
std::uint8_t load_mission_map() {
  clear_level_maps();
  if (single_play()) {
    if (base_mode == 1 && !single_mission_mode) {
      // Kept across both loads and written back afterwards, so the player's side does not depend
      // on what the files leave in player_sides.
      const std::uint8_t side = local_side();
      std::snprintf(level_file_name, sizeof level_file_name,
                    side == 1 ? ".\\leveldat\\basefr1.lev" : ".\\leveldat\\basebr1.lev");
      if (!load_level_file(level_file_name, 0)) return 0;
      // Levels 1 and 19 are the first fort visits of the two sides and start from the plain level
      // file. Later visits lay the saved fort over it, except for the terrain variant, which stays
      // that of the level file.
      if (level_number != 1 && level_number != 19) {
        const std::uint8_t variant = terrain_variant;
        const std::string path = game_folder + "\\base.dat";
        load_base_state(path.c_str(), 0);
        terrain_variant = variant;
      }
      set_local_side(side);
    } else {
      // Read before the load, so the side is the one the player chose. A French level whose number
      // comes out of the load as 4 is raised to 22, back into the range 19 to 36.
      const bool french = local_side() == 1;
      if (!load_level_file(mission_level_file(), 0)) return 0;
      if (french && level_number <= 18) level_number += 18;
    }
  }
  mission_end_code = 0;
  unit_alert_flag = 0;
  mark_items_at_load();
  reset_shop_state();
  idle_npc_count = 0;
  for (int s = first_npc_slot; s < people_count; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    // Cell 0 is a real map cell, so a zero target is turned into -1 before it can be taken for a
    // destination.
    if (u.target_cell == 0) u.target_cell = -1;
    if (u.task == 0) ++idle_npc_count;
    u.level_flag_a = 0;
    u.boat_plus_one = 0;
    if (base_mode == 1 && u.inside_state != 0) u.status = 1;
    u.sink_depth = 0;
  }
  for (int s = people_count; s < unit_count; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.leader_slot = no_unit;
    if (u.status != 0) continue;
    u.experience = u.morale = 40;
    u.level_flag_a = 0;
    u.order_flag = 0;
    u.selected = 0;
    u.boat_plus_one = 0;
    u.strength_training = u.shooting_training = 0;
    intelligence_bonus[std::size_t(s)] = 0;
    // The two groups of sprite codes get fixed health: 2000 for code 19, 1000 for 36 to 38, and
    // 250 for 20 to 23, 34 and 35. Patrols are planned here because the map is already loaded.
    const int code = u.sprite_code;
    if (code == 19 || code == 36 || code == 37 || code == 38) {
      start_animal_patrol(s);
      u.strength_store = 30;
      u.health = u.max_health = code == 19 ? 2000 : 1000;
      u.body_class = 8;
    } else if ((code >= 20 && code <= 23) || code == 34 || code == 35) {
      start_animal_patrol(s);
      u.strength_store = 90;
      u.health = u.max_health = 250;
      u.inventory[0] = 0;
    }
  }
  selected_unit = no_unit;
  find_level_cannons();
  restart_npc_updates();
  return 1;
}

// The hero goes in before the leader and party. Naming comes last, so it sees the final sprite
// codes and the loaded units.
std::uint8_t start_level() {
  if (!load_map_for_start()) return 0;
  building_contact_state = 0;
  convert_type11_triggers();
  if (single_play()) {
    place_side_hero();
    prepare_mission_characters(0);
  }
  // pit_sprites must already be sized for at least these 33750 bytes, as the read goes straight
  // into its storage.
  read_data_file(".\\vgk\\pit.vgk", pit_sprites.data(), 33750);
  if (level_number == 7) level_rule_flag = 1;
  if (level_number == 9 || level_number == 11 || level_number == 12 || level_number == 24 || level_number == 27 ||
      level_number == 28)
    setup_level_boats();
  // Code 17 has no row in the generic names, so name_units_by_sprite leaves this unit's name as it
  // is.
  if (level_number == 16) unit_table[51].sprite_code = 17;
  if (!place_leader_and_party(false, 1)) return 0;
  name_units_by_sprite();
  return 1;
}

// Shares the loading and placing with start_level but does no boat setup and no naming by sprite.
// The hero is placed only off the fort map, and levels 1 and 19 count as the first visit, which
// brings the starting gold.
std::uint8_t start_base_level() {
  if (!load_map_for_start()) return 0;
  building_contact_state = 0;
  if (single_play() && base_mode == 0) {
    place_side_hero();
    prepare_mission_characters(0);
  }
  return place_leader_and_party(level_number == 1 || level_number == 19, 0);
}

// The hero takes over the first person whose inside_state is 100, the mark of his place. Without a
// place value, on level 29 or with no such person, nothing changes and hero_placed stays 0.
void place_side_hero() {
  hero_placed = 0;
  if (hero_place_value == 0 || level_number == 29) return;
  int slot = -1;
  for (int s = 0; s < people_count; ++s) {
    if (unit_table[std::size_t(s)].inside_state == 100) {
      slot = s;
      break;
    }
  }
  if (slot < 0) return;
  load_character(slot, hero_roster_id, 0);
  unit_record& u = unit_table[std::size_t(slot)];
  // Replaces the mark 100 with the level's place value; set after load_character so that the
  // loaded record cannot overwrite it.
  u.inside_state = std::int8_t(hero_place_value);
  hero_placed = 1;
  std::int64_t cell = -1;
  if (slot < party_count) {
    if (u.inside_state != 0) building_contact_state = 1;  // a party member starts inside
    cell = level_start_cells[std::size_t(slot)];
    party_slot_roster[std::size_t(slot)] = hero_roster_id;
    draw_chosen_party();
    // A hero in a party slot is taken off the party member count, while one in a non-party slot is
    // added to both enemy counts below.
    lower_counter(level_counter_2);
  } else {
    // Slots between the party and the first non-party slot use their own cell too.
    if (slot >= first_npc_slot && level_number == 18) {
      cell = 1521;
      unit_table[55].status = 0;
    } else if (!pixel_cell_in_map(u.x, u.y, &cell)) {
      cell = -1;  // a position off the map gives no cell: the hero is not moved
    }
    if (slot >= first_npc_slot) {
      ++level_counter_4;
      ++level_counter_6;
    }
  }
  int x = 0, y = 0;
  if (map_cell_xy(cell, x, y)) place_unit(slot, x, y, 8);
  if (level_number == 18) {
    u.task = 52;
    u.ambush_wait = 1;
    u.ai_mode = 0;
  } else {
    u.task = 53;
  }
}

// Mode 1 in single play leaves the party alone and starts at the first non-party slot; otherwise
// all people in play are reset. Health is put back after each reset, so wounds carry over although
// reset_unit_for_level fills it up.
void reset_units_for_level(int mode) {
  const int first = (mode == 1 && network_mode == 0) ? first_npc_slot : 0;
  if (level_number == 3 && network_mode == 0 && mode == 0) lower_counter(level_counter_2);
  for (int s = first; s < people_count; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    if (u.status != 0) continue;
    const std::int16_t health = u.health;
    reset_unit_for_level(s, mode);
    u.health = health;
  }
}

void reset_unit_for_level(int slot, int mode) {
  if (slot < 0 || slot >= unit_slots) return;
  unit_record& u = unit_table[std::size_t(slot)];
  if (u.roster_id == 40) u.sprite_code = 33;
  operate_doors_near(slot, 0);
  // Each player owns a block of 25 slots, so player 2 begins at slot 50. A unit in a building
  // other than that of the player's first unit is hidden under its building number.
  const int first_own = 25 * own_player_slot();
  const std::int8_t own_building = unit_table[std::size_t(first_own)].building;
  u.hidden_inside = (u.building != 0 && u.building != own_building) ? std::uint8_t(u.building) : 0;
  const bool side_hero = u.roster_id == hero_roster_id && u.inside_state != 0;
  // Only the side's hero keeps his place inside; it would be lost here if the reset applied to him
  // as well.
  if (!side_hero) u.inside_state = 0;
  if (u.task == 53) {
    u.dest_x = u.step_x = u.x;
    u.dest_y = u.step_y = u.y;
  }
  unit_side_record& side_record = unit_side_records[std::size_t(slot)];
  if (u.side == 0) {
    side_record.pending_path = 0;
    side_record.pending_forced = 0;
  }
  u.prev_cell = 0;
  u.boat_passenger = u.boat_flag = 0;
  u.order_code = 0;
  side_record.fort_bound = 0;
  side_record.player_order = 0;
  u.patrol_index = 0;
  u.order_flag = 0;
  u.action_step = 0;
  u.fire_at_will = 1;
  u.draw_offset_y = 0;
  u.group_number = 0;
  u.last_frame = 0;
  u.speed_flag = 0;
  if (u.roster_id < 43) {
    if (u.strength_training < 0) u.strength_training = 0;
    if (u.shooting_training < 0) u.shooting_training = 0;
    if (intelligence_bonus[std::size_t(slot)] < 0) intelligence_bonus[std::size_t(slot)] = 0;
    // The store is 100 minus strength, so a low store means more health: store 40 and training 5
    // give 1800 - 400 + 50 = 1450. A result of 0 or less becomes 1000. Roster ids from 43 up keep
    // their health and lose any training.
    const int h = 1800 - 10 * u.strength_store + 10 * u.strength_training;
    u.max_health = u.health = std::int16_t(h > 0 ? h : 1000);
  } else {
    u.strength_training = u.shooting_training = 0;
    intelligence_bonus[std::size_t(slot)] = 0;
  }
  if (u.task == 50) u.task = 53;
  if (u.task == 57) {
    u.ambush_wait = 1;
    if (mode == 0) lower_counter(level_counter_2);
  }
  const bool keep_b = network_mode == 0 &&
                      (level_number == 0 || level_number == 6 || level_number == 8 || level_number == 17);
  u.level_flag_a = 0;
  u.level_flag_c = 0;
  if (!keep_b) u.level_flag_b = 0;
  // Comes after the task 57 case, which may just have set the wait. A waiting unit gets 2 on tiles
  // 411 to 722 and 1 elsewhere, off the map included; a zero wait stays zero.
  if (u.ambush_wait) {
    const bool inside = cell_in_map(u.cell) && tile_plane[u.cell] >= 411 && tile_plane[u.cell] <= 722;
    u.ambush_wait = inside ? 2 : 1;
  }
  u.drawn_x = u.x;
  u.drawn_y = u.y;
  u.sink_depth = 0;
  u.boat = 255;
  // Cleared first, so the bits are rebuilt from the inventory alone. Body, weapon and range are
  // worked out only after the items are equipped.
  u.equip_bits = 0;
  for (std::int16_t item : u.inventory) equip_item(slot, item);
  if (u.task == 58) {
    if (u.side == 0) {
      if (mode == 0) lower_counter(level_counter_2);
      u.task = 53;
    } else {
      u.task = 1;
    }
    u.hidden = 1;
  }
  apply_body_and_weapon(slot);
  u.weapon_range = std::uint8_t(weapon_range(slot));
}

// A draw of 0 picks 23 or 28; 1 and 2 both pick 25 or 29, which makes those twice as likely if the
// draws are even.
void choose_hero() {
  const int r = random_below(3);
  if (local_side() == 1) {
    hero_roster_id = r == 0 ? 28 : 29;
  } else {
    hero_roster_id = r == 0 ? 23 : 25;
  }
  load_hero_name();
}

void toggle_hero() {
  switch (hero_roster_id) {
    case 23: hero_roster_id = 25; break;
    case 25: hero_roster_id = 23; break;
    case 28: hero_roster_id = 29; break;
    case 29: hero_roster_id = 28; break;
    default: break;
  }
  load_hero_name();
}

// Takes the first free entry, marked 0xFF. A full list ignores the call, and an id already present
// is entered a second time.
void add_to_party(int id) {
  if (id > 43 || id < 0) return;
  for (std::uint8_t& e : party_list) {
    if (e == 0xFF) {
      e = std::uint8_t(id);
      return;
    }
  }
}

// Frees only the first match and leaves a gap, which the next add_to_party fills.
void remove_from_party(int id) {
  if (id > 43 || id < 0) return;
  for (std::uint8_t& e : party_list) {
    if (e == id) {
      e = 0xFF;
      return;
    }
  }
}

// The table is indexed by voice number, not roster id: voice 2 gives 28 gold. An id outside the
// voice table, or a voice outside 1 to 47, gives 0.
int starting_gold_by_voice(int roster_id) {
  static constexpr std::uint8_t gold[48] = {0,  45, 28, 18, 32, 24, 16, 16, 15, 8,  36, 20, 6,  5,  2,  3,
                                            5,  12, 16, 10, 22, 8,  6,  34, 23, 24, 25, 26, 22, 32, 28, 13,
                                            20, 16, 14, 22, 46, 7,  8,  3,  8,  10, 4,  8,  26, 12, 14, 45};
  if (roster_id < 0 || roster_id >= int(unit_voice_numbers.size())) return 0;
  const int v = unit_voice_numbers[std::size_t(roster_id)];
  return (v >= 1 && v <= 47) ? gold[v] : 0;
}
