// Saved state made by the game's own writers: the cave maps in their level
// form, the fort's state file and a slot save with its restart snapshot.
#include <algorithm>
#include <cstdio>
#include <string>

#include <cstring>

#include "app/folders.h"
#include "frontend/save_slots.h"
#include "frontend/score_counters.h"
#include "net/network.h"
#include "platform/files.h"
#include "tools/gen.h"
#include "frontend/shop_state.h"
#include "missions/map_triggers.h"
#include "missions/powder_charge.h"
#include "missions/tutorial_state.h"
#include "view/scroll_position.h"
#include "view/view_scrolling.h"
#include "world/base_state.h"
#include "world/caves.h"
#include "world/characters.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/random.h"
#include "world/roster.h"
#include "world/save_stream.h"
#include "world/save_stream_io.h"
#include "world/submap_state.h"
#include "world/unit_table.h"

namespace gen {
namespace {

constexpr std::uint16_t saved_cave_entrance_tile = 144;
constexpr std::uint16_t saved_cave_gold = 5;

}  // namespace

bool write_cave(const std::string& dir, int number, int width, int height) {
  paint_cave_map(width, height);
  if (number == 9) {
    // The way back up: the entrance tile beside the arrival cell asks to leave.
    const std::int32_t exit_cell = level9_cave_arrival + 1;
    tile_plane[exit_cell] = saved_cave_entrance_tile;
    map_triggers[0] = map_trigger{19, 0, no_occupant, 0, exit_cell};
    trigger_plane[exit_cell] = 1;
  }
  init_character(50, 0, 1);
  place_unit(50, 12, 8, 8);
  unit_table[50].side = 1;
  item_plane[8 * width + 14] = saved_cave_gold;  // what he keeps
  create_creature(100, 35, 20, 10);
  create_creature(101, 38, 22, 12);
  party_count = 4;
  first_npc_slot = 8;
  people_count = 60;
  unit_count = 110;
  char name[64];
  std::snprintf(name, sizeof name, "leveldat/caves%d.lev", number);
  return write_file(dir, name, encode_submap_state(1));
}

namespace {

void name_slot(int slot, const char* name, const char* date, const char* time) {
  save_slot_record& r = save_slot_table[std::size_t(slot)];
  r = save_slot_record{};
  std::memcpy(r.name.data(), name, strnlen(name, r.name.size() - 1));
  std::memcpy(r.date.data(), date, 8);
  std::memcpy(r.time.data(), time, 8);
  r.used = 1;
}

// The player's name set to the leader's, as a game in play holds it (play
// gives the leader the player's name); the name it replaced.
std::string take_leaders_name() {
  const std::string before(player_name, strnlen(player_name, sizeof player_name));
  std::memset(player_name, 0, sizeof player_name);
  std::memcpy(player_name, unit_table[0].name, strnlen(unit_table[0].name, sizeof player_name - 1));
  return before;
}

void restore_player_name(const std::string& before) {
  std::memset(player_name, 0, sizeof player_name);
  std::memcpy(player_name, before.data(), std::min(before.size(), sizeof player_name - 1));
}

// Slot 1 beside slot 0 (the level 1 save just written), and the names
// file: slot 1 a level 1 campaign under way (a campaign score of 1234 and a
// mission's counts of 10, 5, 3, 4, 1 and 7). Each slot is named after the
// player, as a save in play names it. Only games that play go in the slots.
bool write_slot_saves(const std::string& dir) {
  save_slot_table = {};  // only the slots named here, whatever ran before
  name_slot(0, player_name, "01/05/98", "10:00:00");
  const std::int32_t total_before = mission_score_total;
  mission_score_total = 1234;
  score_counters[0] = {10, 5, 3, 4, 1, 7, 0, 0};
  bool ok = save_game_file((dir + "\\saves\\game1.sav").c_str(), 1);
  name_slot(1, player_name, "02/05/98", "11:30:00");
  reset_score_counters();
  mission_score_total = total_before;
  ok = write_file(dir, "saves/save.nme", encode_save_names()) && ok;
  save_slot_table = {};
  return ok;
}

// The party as level start makes it: its characters from their roster
// files, which the game reads from its own folder.
bool load_party_characters(const std::string& dir) {
  const std::string here = plat::current_folder();
  plat::set_current_folder(dir);
  bool ok = true;
  for (int s = 0; s < party_count; ++s) ok = load_character(s, unit_table[std::size_t(s)].roster_id, 0) == 1 && ok;
  plat::set_current_folder(here);
  return ok;
}

// The tutorial saved at step 6 (the columns step 3 opened, the view on the
// party) and at step 10 with the fuse lit and 20 steps to go (the view on
// the hut, the columns step 9 opened). Each stays out of the slot list: a
// test or a player copies it into a slot.
bool write_tutorial_saves(const std::string& dir) {
  bool ok = write_generated_level(dir, "level0") && load_party_characters(dir);
  tutorial_mode = 1;
  tutorial_step_done = 0;
  tutorial_step = 6;
  tutorial_map_width = tutorial_width_after(3);
  scroll_x = 0;
  scroll_y = tutorial_party_y - 10;
  ok = save_game_file((dir + "\\saves\\tutor6.sav").c_str(), 1) && ok;
  tutorial_step = 10;
  tutorial_map_width = tutorial_width_after(9);
  scroll_x = tutorial_map_width - 32;
  scroll_y = tutorial_hut_y - 8;
  powder_charge_cell = tutorial_charge_y * map_width + tutorial_charge_x;
  demolition_building = 1;
  demolition_countdown = 20;
  level_event_code = 54;
  ok = save_game_file((dir + "\\saves\\tutor10.sav").c_str(), 1) && ok;
  tutorial_mode = tutorial_step = 0;
  tutorial_map_width = 47;
  powder_charge_cell = -1;
  demolition_building = 0;
  demolition_countdown = 201;
  level_event_code = 0;
  scroll_x = scroll_y = 0;
  return ok;
}

// The British fort on the visit before mission 2, saved whole: the party
// as its roster files make it, the hero with 12 gold one cell left of the
// barracks door, the view on him. Out of the slot list: a test or a player
// loads it by its name.
bool write_fort_save(const std::string& dir) {
  bool ok = write_generated_level(dir, "basebr1") && load_party_characters(dir);
  // The fort's scripted joiner has joined by now.
  for (int s = 0; s < party_count; ++s) unit_table[std::size_t(s)].task = 0;
  base_mode = 1;
  level_number = 2;
  base_party_placed = 1;
  base_visit_kind = 0;
  place_unit(0, fort_save_hero_x, fort_save_hero_y, 8);
  unit_table[0].gold = 12;
  scroll_x = fort_save_scroll_x;
  scroll_y = fort_save_scroll_y;
  const std::string before_name = take_leaders_name();
  ok = save_game_file((dir + "\\saves\\" + fort_save_file).c_str(), 1) && ok;
  restore_player_name(before_name);
  base_mode = 0;
  base_party_placed = 0;
  base_visit_kind = 0;
  scroll_x = scroll_y = 0;
  return ok;
}

}  // namespace

bool write_saved_state(const std::string& dir) {
  const std::string saved_folder = game_folder;
  const std::int32_t saved_network = network_mode;
  network_mode = 0;
  base_mode = underground = cave_visited = 0;
  bool ok = write_cave(dir, 9, 60, 40);
  // The fort's state as its level file leaves it.
  ok = write_generated_level(dir, "basebr1") && ok;
  base_mode = 1;
  // The not-sold flags as every level load sets them.
  const auto stock = shop_stock_entry;
  reset_shop_state();
  save_base_state((dir + "/base.dat").c_str());
  shop_stock_entry = stock;
  base_mode = 0;
  // Level 1 as its start leaves it for play (the party from its roster
  // files, the leader under the player's name): its restart snapshot, then
  // the slot saves.
  ok = write_generated_level(dir, "level1") && make_dirs(dir + "/saves") && load_party_characters(dir) && ok;
  game_folder = dir;
  const std::string before_name = take_leaders_name();
  ok = save_game_file((dir + "\\restart.map").c_str(), 0) && ok;
  ok = save_game_file((dir + "\\saves\\game0.sav").c_str(), 1) && ok;
  ok = write_slot_saves(dir) && ok;
  restore_player_name(before_name);
  // The tutorial's cave and saves and the fort's save leave the random
  // numbers as they were: a program made in the same process draws the
  // same ones as before.
  const std::uint32_t draws = random_state();
  ok = write_cave(dir, 0, 60, 40) && write_tutorial_saves(dir) && ok;
  ok = write_fort_save(dir) && ok;
  set_random_state(draws);
  game_folder = saved_folder;
  network_mode = saved_network;
  clear_generated_world();
  if (!ok) std::fprintf(stderr, "ksn-gen: the saved state was not written\n");
  return ok;
}

}  // namespace gen
