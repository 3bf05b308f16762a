/*
 * Holds the current level's shared values and answers who the local player is. The meaning of byte
 * 0 in the own entry depends on network_mode, so callers go through local_side and own_player_slot
 * rather than reading it themselves.
 */
#include "world/level_state.h"

#include "net/network.h"
#include "sound/side_of_network_slot.h"

std::int32_t level_number = 0;
std::uint8_t base_mode = 0;
std::uint8_t underground = 0;
std::uint8_t terrain_variant = 0;
std::uint8_t base_party_placed = 0;
std::array<std::array<std::uint8_t, 2>, 4> player_sides{};

namespace {
// A machine index outside 0 to 3 falls back to entry 0, which keeps every lookup inside the table.
std::size_t own_entry() {
  return (own_machine_index >= 0 && own_machine_index < 4) ? std::size_t(own_machine_index) : 0;
}
}  // namespace

int own_player_slot() {
  if (network_mode == 0) return 0;
  const int p = player_sides[own_entry()][0];
  return p < 4 ? p : 0;
}

// In a network game the byte is a slot, so it is translated into that slot's side.
std::uint8_t local_side() {
  if (network_mode == 0) return player_sides[own_entry()][0];
  return std::uint8_t(side_of_network_slot(own_player_slot()));
}

std::uint8_t own_player_byte() { return player_sides[own_entry()][0]; }
// In a network game this overwrites the player slot, not a side.
void set_local_side(std::uint8_t side) { player_sides[own_entry()][0] = side; }

std::int32_t level_goal_counter = 0;
std::int32_t mission_countdown = -1;
std::uint8_t level_spare_byte = 0;
std::uint8_t level_counter_1 = 0, level_counter_2 = 0, level_counter_3 = 0, level_counter_4 = 0, level_counter_5 = 0,
             level_counter_6 = 0, level_counter_7 = 0;
std::array<std::int32_t, 8> level_start_cells{};
std::array<std::uint8_t, 23> level_spare_block{};
std::uint8_t hero_place_value = 0;
std::uint8_t level_event_code = 0;
std::int32_t level_spare_value = 0;
exit_zone_table exit_zone{};
std::array<std::uint8_t, building_region_count> occupied_regions{};
std::uint8_t building_contact_state = 0;
