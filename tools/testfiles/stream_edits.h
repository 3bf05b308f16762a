// The save-stream fuzz target's input form (tools/testfiles/edits.h): a few edits
// to one of a handful of valid streams kept in memory.
//
// An input is a choice byte, then the edits until the input ends.
//   choice byte  bits 0-1 the base stream (stream_base_kind); bits 2-4 flip
//                the base's own load choices: bit 2 a full load, bit 3 the
//                stream came through the packed form, bit 4 a network game.
//   places       stream_place; in_end + its length is the stream's end.
// Every byte lies in the whole stream's place (offsets reach any of them)
// and every field in a narrower place that starts at it or near it, so that
// what whole streams reached is reached by a few edits:
//   a stream cut short     cut or erase anywhere, or the choices of another
//                          load (full, packed, network) on a base
//   a stream too long      insert, or overwrite past the end, anywhere
//   bad sizes and counts   add or overwrite at in_header (the map's kind and
//                          level), in_level_values (+48 width, +52 height,
//                          +69 to +81 the counts), in_unit_count, in_units,
//                          in_rosters (a name's first byte at +2 a record)
//   bad lengths, offsets   add or overwrite at in_restart_size; insert or
//                          erase inside in_network, in_restart, in_submap,
//                          in_base_copy, which moves the fort bytes and the
//                          tail against the lengths the check assumes
// Streams reach 3 MB, more than twice the largest base.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testfiles/edits.h"
#include "tools/art/graphics.h"
#include "world/save_stream.h"

namespace gen {

enum stream_base_kind : std::uint8_t {
  base_plain,      // restart.map of level 1: a plain load
  base_full,       // the slot save, expanded from the packed form: a full load
  base_in_flight,  // level 1 with projectiles in flight and smoke: a plain load
  base_network,    // the two-player network map's save: a plain network load
};
constexpr int stream_base_count = 4;

enum stream_place : std::uint8_t {
  in_stream,        // the whole stream
  in_header,        // the five header fields
  in_planes,        // occupancy, sight owner, visibility and item planes
  in_level_values,  // goal counter to the unit counts (map size at +48, unit count at +81)
  in_units,         // the 150 unit records
  in_world_rest,    // side records, boats, cannons, triggers, overlay, clock, projectiles, smoke
  in_unit_count,    // the unit count's second copy
  in_rosters,       // the 43 roster records
  in_party,         // party list, names, cave arrays
  in_network,       // the network block (none: the fixed part's end)
  in_restart_size,  // the restart copy's length (none: where it would be)
  in_restart,       // the restart copy
  in_submap,        // the sub-map state copy (none: where it would be)
  in_fort_bytes,    // the three fort bytes
  in_base_copy,     // "base.dat"'s copy (none: where it would be)
  in_end,           // the tail and any padding; + its length: the end
};
constexpr int stream_place_count = edit_place_count;

// One valid stream with the choices that read it whole, and its places.
struct stream_base {
  std::uint8_t full = 0;
  bool unpacked = false;
  bool network = false;
  bytes stream;
  edit_places places{};
};

// The bases, from the game folder `world` that write_levels_and_roster
// wrote (the in-flight level and the network save are written there too).
// Leaves the generated world cleared; the map planes stay allocated.
// Empty when one cannot be made.
std::vector<stream_base> fuzz_stream_bases(const std::string& world);

// What an input asks for: the load's choices and the edited stream.
struct edited_stream {
  std::uint8_t full = 0;
  bool unpacked = false;
  bool network = false;
};
// Builds the input's stream into out (its capacity is kept between calls).
// False for an empty input.
bool apply_stream_edits(const std::vector<stream_base>& bases, const std::uint8_t* input, std::size_t size, bytes& out,
                        edited_stream& choices);

// Gun smoke rising and every kind of projectile in flight over the level
// in memory, one near the map's edge and a rock pair.
void launch_in_flight_projectiles();
// The level in memory saved with gun smoke rising and every kind of
// projectile in flight, one near the map's edge and a rock pair, as a
// plain stream; the roster is read from the game folder `world`.
bytes in_flight_stream(const std::string& world);

}  // namespace gen
