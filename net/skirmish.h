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
// Reads the start file the master sent (received from machine `sender`);
// a file that is short or cannot be read changes nothing (message 20552).
bool receive_start_level(int sender);
// The start file's image of the current planes and units.
bool encode_start_file(std::string* out);
// The CRC-32 of that image (0 without planes). The level generated is
// logged by it as a network game begins play, before the bases change it.
std::uint32_t start_file_crc();
void log_started_level(std::uint32_t crc);
