// The level file and sub-map state fuzz targets' input form
// (tools/testfiles/edits.h): a choice byte, then edits to one of four valid files
// kept in memory until the input ends.
//   choice byte  bits 2-3 the base; bit 0 flips the base's own choice (the
//                level file's keep_units, the sub-map's level form); bit 1
//                flips its plane size (the home fort's or a campaign map's).
// Each field the readers check lies in a place that starts at it or near
// it: the map size and the unit counts (level file), the sections whose
// sizes make the sub-map file's length; a file too short or too long is an
// insert, erase or cut anywhere, or the other form or plane size.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testfiles/edits.h"

namespace gen {

enum level_place : std::uint8_t {
  lv_file,   // the whole file
  lv_tiles,  // the five planes
  lv_heights,
  lv_occupancy,
  lv_regions,
  lv_items,
  lv_values,       // the value block up to the unit records
  lv_map_size,     // width and height
  lv_unit_counts,  // party, first other slot, people, units + 1
  lv_start_cells,  // start cells, title, spare block, side, hero
  lv_units,        // the 150 unit records
  lv_boats,        // the boat records
  lv_after_boats,  // spare bytes, event code, spare value, terrain
  lv_trigger_plane,
  lv_triggers,  // the trigger records
  lv_end,       // the file's end
};
enum level_base_kind : std::uint8_t { level_small, level_campaign, level_fort, level_lake };

enum submap_place : std::uint8_t {
  sm_file,  // the whole file (places 12 to 15 too)
  sm_tiles,
  sm_heights,
  sm_occupancy,
  sm_regions,
  sm_items,
  sm_units,  // every record the form holds
  sm_trigger_plane,
  sm_triggers,
  sm_visibility,
  sm_projectiles,  // the state form's (the level form: its end)
  sm_end,          // the file's end
};
enum submap_base_kind : std::uint8_t { submap_cave, submap_surface, submap_fort, submap_small_cave };

// The packed form's target reads a choice byte: with bit 0 clear the rest
// of the input is the packed file itself; with it set, the rest are edits
// to the slot save's packed form (the game's own, some 135 KB).
enum squeezed_place : std::uint8_t {
  sq_file,               // the whole file
  sq_block_1,            // places 1 to 13: that block's tag, length and bytes
                         // (past the file's last block: the whole file)
  sq_later_blocks = 14,  // the blocks from the 14th on
  sq_end = 15,           // the end tag and what follows it
};

struct file_base {
  bytes file;
  std::uint8_t choice = 0;  // keep_units, or the level form
  std::uint8_t fort = 0;    // the home fort's plane size
  edit_places places{};
  // The most the game reads of such a file: edits stop there.
  std::size_t limit = edited_stream_limit;
};

// The bases, built in the folder `scratch` (removed again): level40,
// level1 read with keep_units, the British fort and the lake level; caves 9
// and 15 in the level form, level 9's surface with projectiles in flight
// and the British fort in the state form. Each is checked to read whole;
// empty when one cannot be made. The world is left cleared.
std::vector<file_base> fuzz_level_bases(const std::string& scratch);
std::vector<file_base> fuzz_submap_bases(const std::string& scratch);

// The slot save's packed form, from the game folder `world` that
// write_levels_and_roster wrote; its file empty when it cannot be read or
// is not a whole packed file.
file_base fuzz_squeezed_base(const std::string& world);

// Builds the input's file into out (its capacity is kept between calls)
// and its choices. False for an empty input.
bool apply_file_edits(const std::vector<file_base>& bases, const std::uint8_t* input, std::size_t size, bytes& out,
                      std::uint8_t& choice, std::uint8_t& fort);

}  // namespace gen
