// From the set-up state to the units of a network game and, at the final
// start, to the level every machine plays.
#include <string>

#include "app/call_log.h"
#include "app/data_files.h"
#include "app/folders.h"
#include "combat/projectiles.h"
#include "frontend/save_slots.h"
#include "frontend/shop_screen.h"
#include "missions/scripted_speech.h"
#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "net/machine_table.h"
#include "net/master_files.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/random_monsters.h"
#include "net/setup_screen.h"
#include "net/setup_state.h"
#include "net/skirmish.h"
#include "net/start_handshake.h"
#include "world/characters.h"
#include "world/items.h"
#include "world/level_file.h"
#include "world/level_graphics.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/unit_table.h"

namespace {

constexpr int slot_units = 25, characters = 8, soldier_kinds = 7, first_soldier_class = 5;
constexpr std::uint32_t setup_start_message = 147;

bool group_empty(int slot) {
  for (std::int8_t id : network_start_table[std::size_t(slot)].claims)
    if (id >= 0) return false;
  return true;
}

bool nobody_chose() {
  for (int s = 0; s < 4; ++s)
    if (!group_empty(s)) return false;
  return true;
}

// The units of every slot from its row of the set-up; the own ones count
// into the level's party.
void create_setup_units(bool final_start) {
  for (int u = 0; u < 100; ++u) unit_table[std::size_t(u)].owner = u / slot_units;
  level_counter_2 = 0;
  const int own = own_player_slot();
  for (int s = 0; s < 4; ++s) {
    const network_start_slot& row = network_start_table[std::size_t(s)];
    const int first = s * slot_units;
    int unit = first + characters;
    for (int t = 0; t < soldier_kinds; ++t) {
      for (int n = 0; n < row.unit_counts[std::size_t(t)] && unit < first + slot_units; ++n, ++unit) {
        unit_table[std::size_t(unit)].status = 0;
        init_character(unit, first_soldier_class + t, s);
        if (s == own) ++level_counter_2;
      }
    }
    for (int g = 0; g < characters; ++g) {
      const int id = row.claims[std::size_t(g)];
      if (id < 0) continue;
      if (load_character(first + g, id, 0) == 0) continue;
      unit_record& u = unit_table[std::size_t(first + g)];
      u.status = 0;
      u.facing = 8;
      if (s == own) ++level_counter_2;
    }
    // After the characters, whose records carry a purse of their own.
    if (!final_start) unit_table[std::size_t(first)].gold = std::uint8_t(player_gold[std::size_t(s)]);
  }
}

}  // namespace

void start_setup_play() {
  if (own_machine_index == 0) {
    send_game_message(setup_start_message, DEST_SLAVES, nullptr, 0);
    setup_started = 1;
  }
  if (start_net_game(0) == 0) return;
  // A level without a shop goes straight to the ready step.
  if (open_shop() == 0) show_network_wait();
}

void choose_custom_level() {
  // The game starts on the level at once: a group to play it comes first.
  if (group_empty(own_player_slot())) {
    speak_line(20550, 20551);
    return;
  }
  if (developer_mode != 2) {
    open_save_slot_window(1);
    return;
  }
  if (load_game_dialog(LOAD_CUSTOM_LEVEL) != 0) start_setup_play();
}

int start_net_game(int final_start) {
  note_call("start_net_game", final_start);
  // The final start follows a check every machine passed already.
  if (final_start == 0 && group_empty(own_player_slot())) {
    speak_line(20550, 20551);
    return 0;
  }
  for (std::size_t s = 0; s < 4; ++s) player_slot_state[s] = std::int8_t(slot_owner_table[s] != SLOT_FREE ? 1 : -1);
  if (final_start != 0 && nobody_chose()) {
    // Started without the set-up (the developer's ready line straight from
    // the lobby): the level file of the level number is played as it is,
    // its units where the file stands them.
    if (load_level_file(mission_level_file(), 0) != 0) {
      mark_items_at_load();
      create_trap_projectiles();
    }
    assign_player_sides(1, 0);
    assign_player_slots(true);
    return 1;
  }
  // The master's level is not here (its custom level, or at the start the
  // skirmish it generated): this machine leaves the game rather than play
  // another map.
  const bool slave = own_machine_index != 0;
  if (slave && custom_level_loaded != 0 && !load_received_custom_level()) return 0;
  if (slave && final_start != 0 && custom_level_loaded == 0 && !received_start_level_fault().empty()) {
    leave_without_master_file(master_level_not_loaded, setup_map_row(setup_chosen_map()),
                              received_start_level_fault());
    return 0;
  }
  create_setup_units(final_start != 0);
  if (final_start == 0) return 1;
  if (custom_level_loaded == 0) {
    level_number = setup_chosen_map() + 1;
    load_level_dat(0);
  }
  points_only_mode = net_mission_option == 1 ? 1 : 0;
  if (custom_level_loaded == 0 && net_whole_map_option == 0) set_automatic_start_cells();
  if (custom_level_loaded != 0) take_level_start_cells();
  terrain_variant = net_conditions_option;
  load_level_graphics();
  // The bases wait for the start of play; nothing else (a saved game) places them.
  bases_placed = 0;
  if (own_machine_index == 0 && custom_level_loaded == 0) {
    scatter_random_items();
    place_random_monsters();
    place_random_chests();
    send_start_level();
  }
  return 1;
}
