// Turning a level number and a side into a running level: choosing and
// reading the level file, the leader, party and side's hero from the roster,
// names, the per-level reset of the units and the terrain's graphics.
#pragma once
#include <array>
#include <cstdint>

extern std::int8_t leader_roster_id;  // chosen on the leader screen
extern char player_name[20];          // the leader's name in play
extern std::uint8_t hero_roster_id;   // 23 or 25 British, 28 or 29 French
extern char hero_name[100];
extern std::array<std::uint8_t, 8> party_slot_roster;
extern std::uint8_t single_mission_mode;
extern std::uint8_t level_rule_flag;
extern std::uint8_t hero_placed;
extern std::int32_t idle_npc_count;  // also called taskless_people_count

// 1 when the level is ready for play; 0 when its file could not be read
// or is unfit (after the message): the caller must not enter play.
std::uint8_t start_level();
std::uint8_t start_base_level();
std::uint8_t load_mission_map();
void place_side_hero();
void reset_units_for_level(int mode);
void reset_unit_for_level(int slot, int mode);
void choose_hero();
void toggle_hero();
void add_to_party(int roster_id);
void remove_from_party(int roster_id);
int starting_gold_by_voice(int roster_id);
// The level file start_level reads for the current level and side.
const char* mission_level_file();
