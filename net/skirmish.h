// The skirmish a network game plays on: the master scatters items and
// animals over the chosen map and sends what it made as the start file;
// every machine stands its players' units at their bases.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// The 27 places round a start cell: 0 the shop marker, 1 unused, 2 to 26 a
// 5 x 5 block for a slot's 25 units; mirrored for each slot.
extern const std::array<std::array<std::int8_t, 2>, 27> placement_offsets;
// Slot s's mirror of an offset: slot 1 turns x, slot 2 y, slot 3 both.
std::int32_t mirrored_x(int slot, int dx);
std::int32_t mirrored_y(int slot, int dy);

// The shop marker unit of each slot.
constexpr std::array<int, 4> shop_marker_units{148, 145, 142, 139};
// Draws of a random cell before a search gives up.
constexpr int random_cell_draws = 10000;

// The start cells of a custom level: the first four of its level file.
void take_level_start_cells();
// A random cell x = 1 + random_below(W - 3), y = 1 + random_below(H - 3).
std::int32_t random_map_cell();
// Not blocked and nobody standing there.
bool cell_free_for_placing(std::int32_t cell);

// The master's random items by the objects option (0 leaves the level's own).
void scatter_random_items();
// The random traps: their option has no control and stays 0.
void place_random_chests();

// The start file: the item plane, units 100 to 149 and the trigger plane
// of the generated level, squeezed and sent as file 130. Nothing is sent
// (message 20552) when it cannot be written.
void send_start_level();
// Reads the start file the master sent (received from machine `sender`).
// One that did not arrive whole, cannot be read or stored here, or does not
// fit this level changes nothing and is kept as the reason this machine
// cannot play; false then.
bool receive_start_level(int sender);
// Why the start file the master sent could not be taken here, as the
// player is told it: empty when it was, or when none came since the set-up
// began. A slave with a reason must not play.
const std::string& received_start_level_fault();
// A new set-up: no start file came yet.
void forget_received_start_level();
// The start file's image of the current planes and units.
bool encode_start_file(std::string* out);
// The CRC-32 of that image (0 without planes).
std::uint32_t start_file_crc();
// The CRC-32 of the start file this machine sent or read last (0 when none
// was, or the last read failed): the level logged as a network game begins
// play.
std::uint32_t start_level_crc();
void log_started_level(std::uint32_t crc);
