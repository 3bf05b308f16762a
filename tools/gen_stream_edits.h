// The save-stream fuzz target's input form: a few edits to one of a handful
// of valid streams kept in memory. A stream always holds full planes (340 KB
// and more), and a fuzzer that copies, compares and mutates whole streams
// spends nearly all its time on them; an edit list is a few bytes.
//
// An input is a choice byte, then edits until the input ends.
//   choice byte  bits 0-1 the base stream (stream_base_kind); bits 2-4 flip
//                the base's own load choices: bit 2 a full load, bit 3 the
//                stream came through the packed form, bit 4 a network game.
//   edit         a byte: low 4 bits the place (stream_place), high 4 bits
//                the kind (stream_edit_kind, taken modulo 5); a 3-byte
//                little-endian offset from the place's start, taken modulo
//                the place's length + 1 (so that the byte just after the
//                place, the next place's first, is reached: in_end + its
//                length is the stream's end); then by kind:
//     overwrite  a count byte c, then c + 1 bytes put over the stream from
//                there (only as many as the input still holds; a write past
//                the end lengthens the stream)
//     add        a signed byte added to the 32-bit little-endian value there
//                (lengths, counts and sizes one off, or a few)
//     insert     a 3-byte count and a fill byte: the bytes go in there and
//                what follows moves on (at the stream's end it appends)
//     erase      a 3-byte count: the bytes there go and what follows moves back
//     cut        the stream ends there
// Places lie where the base stream has them; an edit after an insert or an
// erase still counts from the base's place, on the stream as it now stands.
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

#include "tools/gen_graphics.h"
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
  in_stream,          // the whole stream
  in_header,          // the five header fields
  in_planes,          // occupancy, sight owner, visibility and item planes
  in_level_values,    // goal counter to the unit counts (map size at +48, unit count at +81)
  in_units,           // the 150 unit records
  in_world_rest,      // side records, boats, cannons, triggers, overlay, clock, projectiles, smoke
  in_unit_count,      // the unit count's second copy
  in_rosters,         // the 43 roster records
  in_party,           // party list, names, cave arrays
  in_network,         // the network block (none: the fixed part's end)
  in_restart_size,    // the restart copy's length (none: where it would be)
  in_restart,         // the restart copy
  in_submap,          // the sub-map state copy (none: where it would be)
  in_fort_bytes,      // the three fort bytes
  in_base_copy,       // "base.dat"'s copy (none: where it would be)
  in_end,             // the tail and any padding; + its length: the end
};
constexpr int stream_place_count = 16;

enum stream_edit_kind : std::uint8_t { overwrite_kind, add_kind, insert_kind, erase_kind, cut_kind };

struct stream_span {
  std::int64_t at = 0;
  std::int64_t length = 0;
};

// One valid stream with the choices that read it whole, and its places.
struct stream_base {
  std::uint8_t full = 0;
  bool unpacked = false;
  bool network = false;
  bytes stream;
  std::array<stream_span, stream_place_count> places{};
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
// Streams never grow beyond this: inserts and writes stop there.
constexpr std::size_t edited_stream_limit = 3u << 20;
// Builds the input's stream into out (its capacity is kept between calls).
// False for an empty input.
bool apply_stream_edits(const std::vector<stream_base>& bases, const std::uint8_t* input, std::size_t size,
                        bytes& out, edited_stream& choices);

// Writers of the form, for seeds and tests.
bytes edit_overwrite(stream_place place, std::uint32_t offset, const bytes& put);
bytes edit_add(stream_place place, std::uint32_t offset, std::int8_t delta);
bytes edit_insert(stream_place place, std::uint32_t offset, std::uint32_t count, std::uint8_t fill);
bytes edit_erase(stream_place place, std::uint32_t offset, std::uint32_t count);
bytes edit_cut(stream_place place, std::uint32_t offset);

// The level in memory saved with gun smoke rising and every kind of
// projectile in flight, one near the map's edge and a rock pair, as a
// plain stream; the roster is read from the game folder `world`.
bytes in_flight_stream(const std::string& world);

}  // namespace gen
