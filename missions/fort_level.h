// The home fort between two missions, as the front-end screens use it: the
// party slots open for the next mission, the building last entered, the
// party put away or brought back out, and the start data of the next
// mission read from its level file.
//
// The fort's own level (its set-up, doors, supplier and raids) is not built
// yet: until it is, setup_base_level leads past the fort to the next
// mission's briefing, and place_party_at_door only notes its call.
#pragma once
#include <array>
#include <cstdint>

// 1 where party slot 1..7 takes a volunteer on the next mission; slot 0
// (the hero's) is always 0.
extern std::array<std::uint8_t, 8> open_party_slots;
extern std::uint8_t base_building_entered;  // door code of the last building entered

// Until the fort exists: the campaign goes on to the briefing of its next
// mission. Returns 0 (play has not begun).
int setup_base_level();
void place_party_at_door(int door);
// Writes every present own roster character to its roster file; with
// flag 1 every party member but the hero leaves the map.
void stow_party(int flag);
// The next mission's start cells and which of its party slots take a
// volunteer, from ".\leveldat\level%d.lev" of level_number. 1 when read;
// 0 changes nothing.
int read_level_start_data();
// Whether a party slot of a level takes a volunteer: its record is no
// scripted joiner, messenger or captive, stands in no building and the
// slot has a start cell.
bool party_slot_takes_volunteer(std::uint8_t task, std::int8_t in_building, std::int32_t start_cell);
