#include "net/setup_state.h"

#include "frontend/leader_choice.h"
#include "missions/tutorial_state.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/random_monsters.h"
#include "net/skirmish.h"
#include "ui/selection.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_table.h"

std::array<std::array<std::uint8_t, 4>, 4> alliance_table{};
std::uint8_t points_only_mode = 0;
std::array<std::int32_t, 4> flag_home_cells{-1, -1, -1, -1};
std::array<std::int32_t, 4> rock_home_cells{-1, -1, -1, -1};
std::array<std::int8_t, 4> player_slot_state{-1, -1, -1, -1};
std::uint8_t net_map_option = 0;
std::uint8_t net_conditions_option = 0;
std::int32_t net_whole_map_option = 0;
std::uint8_t net_mission_option = 0;
std::uint8_t net_objects_option = 0;
std::uint8_t net_computer_option = 0;
std::uint8_t net_traps_option = 0;
std::uint8_t net_shop_option = 0;
std::uint8_t net_option_15 = 0;
std::uint8_t net_option_16 = 0;
std::array<network_start_slot, 4> network_start_table{};
std::array<std::int16_t, 4> player_gold{};
std::array<std::array<char, 4>, 4> player_gold_text{};
std::array<char, 20> player_name_edit{};
std::uint8_t setup_started = 0;
std::uint8_t setup_gold_locked = 0;
std::uint8_t bases_placed = 1;

void reset_net_setup() {
  setup_started = 0;
  setup_gold_locked = 0;
  bases_placed = 1;
  demolition_countdown = 201;
  character_claims.fill(0);
  alliance_table = {};
  const int own = own_machine_player_slot();
  alliance_table[std::size_t(own)][std::size_t(own)] = 1;
  player_gold.fill(50);
  for (auto& text : player_gold_text) text = {'5', '0', 0, 0};
  network_start_table = {};
  net_map_option = 0;
  net_conditions_option = 0;
  net_whole_map_option = 0;
  net_mission_option = 0;
  net_objects_option = 0;
  net_computer_option = 0;
  net_animals_option = 0;
  net_traps_option = 0;
  net_shop_option = 0;
  net_option_15 = 0;
  net_option_16 = 0;
  points_only_mode = 0;
  terrain_variant = 0;
  flag_home_cells.fill(-1);
  rock_home_cells.fill(-1);
  set_automatic_start_cells();
  forget_received_start_level();
  // In single play (the title screen) the level load that follows resets
  // the units and maps: what play left stays until then.
  if (network_mode == 0) return;
  for (unit_record& u : unit_table) u.status = 1;
  clear_level_maps();
  assign_player_slots(false);
}

int setup_chosen_map() { return net_map_option < SETUP_MAPS ? net_map_option : 0; }

int setup_option(int section) {
  switch (section) {
    case 6: return net_map_option;
    case 7: return net_conditions_option;
    case 8: return net_whole_map_option;
    case 9: return net_mission_option;
    case 10: return net_objects_option;
    case 11: return net_computer_option;
    case 12: return net_animals_option;
    case 13: return net_traps_option;
    case 14: return net_shop_option;
    case 15: return net_option_15;
    case 16: return net_option_16;
    default: return -1;
  }
}

void set_setup_option(int section, int value) {
  const std::uint8_t v = std::uint8_t(value);
  switch (section) {
    case 6: net_map_option = v; break;
    case 7: net_conditions_option = v; break;
    case 8: net_whole_map_option = v; break;
    case 9: net_mission_option = v; break;
    case 10: net_objects_option = v; break;
    case 11: net_computer_option = v; break;
    case 12: net_animals_option = v; break;
    case 13: net_traps_option = v; break;
    case 14: net_shop_option = v; break;
    case 15: net_option_15 = v; break;
    case 16: net_option_16 = v; break;
    default: break;
  }
}

void assign_player_sides(int network, int side) {
  if (network == 0) {
    set_local_side(std::uint8_t(side == 1 ? 1 : 0));
    return;
  }
  // The own slot from the machine table; the level's hero-placing byte,
  // which follows the side in the level file, is not used in a network game.
  set_local_side(std::uint8_t(own_machine_player_slot()));
  hero_place_value = 0;
}

// The people slots by player: 25 a slot, the first 8 the player's party
// (side 0), the rest its soldiers (side 3); every other player's unit is an
// enemy (side 1) this machine does not treat as a person of its own.
void assign_player_slots(bool keep) {
  people_count = 100;
  unit_count = 149;
  const int own = own_player_slot();
  selected_unit = own * 25;
  for (int s = 0; s < 100; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.hidden = 0;
    const bool mine = s / 25 == own;
    u.side = mine ? (s % 25 < 8 ? 0 : 3) : 1;
    u.is_object = mine ? 0 : 1;
    if (!keep) {
      u.status = 1;
      u.task = 99;
    }
  }
  if (keep) return;
  for (int s = 100; s < 149; ++s) {
    unit_record& u = unit_table[std::size_t(s)];
    u.side = 2;
    u.is_object = 1;
    u.status = 1;
  }
}
