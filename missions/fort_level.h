// The home fort between two missions: its set-up, the party's start cells
// on it, the party coming out of its buildings, the party put away or
// brought back out, and the start data of the next mission read from its
// level file.
#pragma once
#include <array>
#include <cstdint>

// 1 where party slot 1..7 takes a volunteer on the next mission; slot 0
// (the hero's) is always 0.
extern std::array<std::uint8_t, 8> open_party_slots;
// Per party slot of the next mission, the roster id of the hero who waits
// on its map to join the party there (a joiner's record in a slot that
// takes no volunteer), else no_waiting_joiner. He is not offered as a
// volunteer.
constexpr std::uint8_t no_waiting_joiner = 0xFF;
extern std::array<std::uint8_t, 8> waiting_joiner_roster;
// Who comes out of the shop: 2 the character who went in, 1 the own people
// then standing in the home area, 0 the others. One byte a person slot.
extern std::array<std::uint8_t, 100> building_exit_marks;

// Sets the fort map up (its raid, animals, supplier, posts and the fort's
// rectangle) and starts play on it; what begin_play returns, 0 when the
// fort's level could not be started.
int setup_base_level();
// The fort's start cells for this visit in level_start_cells; the exit
// marker's cell, -1 none.
std::int32_t choose_base_start_cells();
// The party comes out of the building of the door code after its screen.
void place_party_at_door(int door);
// Places one unit, or with unit 199 the whole party, on level_start_cells.
void place_party_at_cells(int door, int unit);
// Writes every present own roster character to its roster file; with
// flag 1 every party member but the hero leaves the map.
void stow_party(int flag);
// The next mission's start cells, which of its party slots take a
// volunteer and the heroes waiting to join, from ".\leveldat\level%d.lev"
// of level_number. 1 when read; 0 changes nothing.
int read_level_start_data();
// Whether a party slot of a level takes a volunteer: its record is no
// scripted joiner, messenger or captive, stands in no building and the
// slot has a start cell.
bool party_slot_takes_volunteer(std::uint8_t task, std::int8_t in_building, std::int32_t start_cell);
// Tasks of people who never join or leave with the party: scripted
// joiners, messengers and captives.
bool is_scripted_task(std::uint8_t task);
