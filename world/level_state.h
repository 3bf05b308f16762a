// The values of the current level that the level file carries and the
// level's place in the campaign.
#pragma once
#include <array>
#include <cstdint>

extern std::int32_t level_number;     // 0 tutorial, 1..18 British, 19..36 French
extern std::uint8_t base_mode;        // 1 on the home-fort map
extern std::uint8_t underground;      // 1 while the cave map is shown
extern std::uint8_t terrain_variant;  // 0 normal, 1 snow, 2 night
extern std::uint8_t base_party_placed;
// Two bytes a player; byte 0 of the own machine's entry is the local side
// (0 British, 1 French) in single play, the own player slot 0 to 3 in a
// network game.
extern std::array<std::array<std::uint8_t, 2>, 4> player_sides;
// The side of the local player: in a network game the side of its slot.
std::uint8_t local_side();
// The local player's slot: 0 in single play, else the own entry's byte 0
// (a value above 3 reads 0).
int own_player_slot();
// Byte 0 of the own entry as it is stored (set_local_side writes it).
std::uint8_t own_player_byte();
void set_local_side(std::uint8_t side);

extern std::int32_t level_goal_counter;
extern std::int32_t mission_countdown;  // -1 none
extern std::uint8_t level_spare_byte;
// The level's counters, kept in level files and saves. Other code knows
// them as: 1 party_present_count (own persons that must reach the exit),
// 2 party_member_count, 3 enemies_left, 4 enemy_total (enemies placed),
// 5 own_total, 6 enemy_count (living enemies), 7 own_and_allies_alive.
// level_goal_counter is also called kill_objective.
extern std::uint8_t level_counter_1, level_counter_2, level_counter_3, level_counter_4, level_counter_5,
    level_counter_6, level_counter_7;
constexpr std::int32_t empty_start_cell = 9999999;
extern std::array<std::int32_t, 8> level_start_cells;
extern std::array<std::uint8_t, 23> level_spare_block;
extern std::uint8_t hero_place_value;
extern std::uint8_t level_event_code;
extern std::int32_t level_spare_value;

// Per player slot, the rectangle of the exit zone in cells.
struct exit_zone_table {
  std::array<std::int16_t, 4> x0, y0, x1, y1;
};
extern exit_zone_table exit_zone;

// One byte per building region: 1 while a present own person stands in it
// (rebuilt by the world step on the surface map).
constexpr int building_region_count = 40;
extern std::array<std::uint8_t, building_region_count> occupied_regions;

// 0; 1 when a party member starts the level inside a building; 2 once a
// unit standing inside a building has been seen (the mission result then
// speaks of a traitor). Also called traitor_state.
extern std::uint8_t building_contact_state;
