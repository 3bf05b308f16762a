// Level files: the binary ".lev" (planes, level values, start cells, the 150
// unit records, boats and triggers) and its ".dat" text companion (names of
// the tile, region and height plane files and the map size).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world/level_state.h"

constexpr std::int32_t level_cells = 30800;       // planes of a campaign level file
constexpr std::int32_t base_level_cells = 40000;  // planes of a home-fort level file
constexpr std::int64_t level_file_size(std::int32_t n) { return 8 * std::int64_t(n) + 122116; }
std::int32_t level_file_cells();  // by base_mode

// The file of N cells: the tile plane (words), the height, occupancy and
// region planes (bytes), the item plane (words), then the value block at
// 7 N, whose fields lie at these offsets from its start, and the trigger
// plane (N bytes) and trigger records (8 bytes each) after it.
constexpr std::int64_t level_values_at(std::int32_t n) { return 7 * std::int64_t(n); }
namespace level_value {
enum : std::int64_t {
  V_LEVEL = 0,
  V_GOAL = 4,
  V_COUNTDOWN = 8,
  V_SPARE_BYTE = 12,
  V_WIDTH = 13,
  V_HEIGHT = 17,
  V_EXIT = 21,
  V_SCROLL_X = 29,
  V_SCROLL_Y = 33,
  V_COUNTERS = 37,
  V_PARTY = 44,
  V_FIRST_NPC = 48,
  V_PEOPLE = 52,
  V_UNITS = 56,
  V_START_CELLS = 60,
  V_TITLE = 92,
  V_SPARE_BLOCK = 115,
  V_SIDE = 138,
  V_HERO = 139,
  V_RECORDS = 140,
  V_BOATS = 119540,
  V_SPARE10 = 121300,
  V_EVENT = 121310,
  V_SPARE_VALUE = 121311,
  V_TERRAIN = 121315,
  V_TRIGGER_PLANE = 121316,
};
}  // namespace level_value

// Reads a level file and runs the steps that follow a load. keep_units 1
// (a saved game supplies them) skips the view origin and the unit records.
// 1 loaded; 0 when the file is missing (no message), or it or its ".dat"
// companion is bad (message and a close request to the frame window).
std::uint8_t load_level_file(const char* path, std::uint8_t keep_units);

// Whether a level file image is whole and its sizes and unit counts sound:
// what decode_level_file checks before it takes anything.
bool level_image_sound(const std::vector<std::uint8_t>& bytes);
enum class level_decode { ok, bad_file };
// Checks a level file image and, when it is sound, copies it into the planes,
// the level values, the unit table, boats and triggers. A bad image changes
// nothing. Missing trigger bytes at the end count as zeros.
level_decode decode_level_file(const std::vector<std::uint8_t>& bytes, std::uint8_t keep_units);
// The image the developer writer produces from the current state.
std::vector<std::uint8_t> encode_level_file();
// Developer writer: creates or replaces the file. 1 written, 0 not.
std::uint8_t write_level_file(const char* path);

// Reads the ".dat" companion of the current level: the tile, region and
// height planes and the map size, as far as its lines go. Returns
// map_cell_count, 1 after the tile plane with tiles_only 1,
// level_dat_missing (no message) when the file cannot be opened, or
// level_dat_refused after the bad-file message and close request when a
// plane name or the map size is refused (nothing is read then).
constexpr std::int32_t level_dat_missing = -1;
constexpr std::int32_t level_dat_refused = -2;
std::int32_t load_level_dat(std::uint8_t tiles_only);
// A plane file name from a ".dat" text is accepted only as a relative name
// without ".." (the text comes from other machines too).
bool safe_data_name(const std::string& name);

// The bad-file message and the close request to the frame window;
// failed_write: the file whose write failed, named with why (see
// with_file_and_error).
void report_bad_level_file(const char* failed_write = nullptr);
