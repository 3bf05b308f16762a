// The 43 persistent characters of the campaign, one record a file in
// ".\man_data\man%d.dat", with pristine copies in ".\man_data\backup2\".
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "world/roster_files.h"  // clear_roster_file_attributes
#include "world/unit_record.h"

constexpr int roster_size = 43;

// Side of each roster id (0 British, 1 French).
extern const std::array<std::uint8_t, roster_size> roster_side;
// Roster ids of the volunteers for the next mission, 0xFF empty.
extern std::array<std::uint8_t, 23> party_list;
// Per owner, set when a roster character of that owner died in the mission.
extern std::array<std::uint8_t, 8> roster_death_flags;

std::string roster_file_name(int roster_id);    // ".\man_data\man%d.dat"
std::string roster_backup_name(int roster_id);  // ".\man_data\backup2\man%d.dat"

// The working record of the roster files: a character read whole for a
// screen, a sheet, the new campaign's restore or the end-of-campaign test.
// It is no slot of the unit table, so that reading a file never puts a unit
// in play nor takes a level unit's place.
extern unit_record roster_scratch;

// 1 when the roster file was read into the slot; 0 leaves the slot as it
// was. No other slot changes.
int load_character(int slot, int roster_id, int mode);
// 1 when the roster file was read whole into roster_scratch (its persistent
// fields as load_character takes them); 0 leaves it as it was. told: a file
// that is there but cannot be read gets the data-file message.
int read_character(int roster_id, bool told = true);
// The same for a character a level's start puts in play: a missing file is
// told too, as a missing data file is (the character would be lost unsaid).
int load_character_into_play(int slot, int roster_id, int mode);
// 1 when the slot's record was written whole into the hero's existing
// roster file; 0 otherwise (no file, a nameless record, a failed write).
int save_character(int slot, int roster_id);
// The same for a record of no slot (roster_scratch).
int write_character(const unit_record& u, int roster_id);
void load_character_name(int slot, int roster_id);
void restore_roster_from_backup();
// The volunteers of a fresh start (the end of restore_roster_from_backup):
// every hero of the local side in a single mission, else the side's default
// companions.
void reset_party_list();
void grow_characters_after_mission();
std::uint8_t check_side_wiped_out();
void save_party();
void reload_roster_units(std::uint8_t from_npcs);
