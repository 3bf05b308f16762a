// The save stream: the whole running game as one raw little-endian image,
// and the saved games, restart snapshot and crash save built on it.
//
// Layout, N = 40000 cells on the home fort and 30800 elsewhere:
//   fixed part     7N + 164879 bytes (header, planes, level values, the 150
//                  units, rosters at 7N + 130486, party and cave bytes)
//   network block  only in a network game: 181 + 4 x map width x height
//   full saves:    a 32-bit length L and L bytes of "restart.map"; the
//                  sub-map state file not on show (0 or 9N + 85200 bytes,
//                  only once the cave was visited)
//   3 fort bytes
//   full saves on a campaign map: "base.dat" (0 or 474825 bytes)
//   tail           N + 1182 bytes
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "world/unit_record.h"

// 1 when the program starts, 2 once a saved game has been loaded.
extern std::uint8_t save_format_version;

constexpr std::int64_t stream_cells(std::uint8_t base) { return base ? 40000 : 30800; }
constexpr std::int64_t stream_fixed_bytes(std::int64_t n) { return 7 * n + 164879; }
constexpr std::int64_t stream_units_at(std::int64_t n) { return 5 * n + 93; }
constexpr std::int64_t stream_rosters_at(std::int64_t n) { return 7 * n + 130486; }
constexpr std::int64_t stream_tail_bytes(std::int64_t n) { return n + 1182; }
constexpr std::int64_t submap_file_bytes(std::int64_t n) { return 9 * n + 85200; }
constexpr std::int64_t submap_level_bytes(std::int64_t n) { return 9 * n + 113832; }
constexpr std::int64_t base_file_bytes = 474825;
constexpr std::int64_t network_block_fixed_bytes = 181;
// Saved games of this size or more are raw streams, smaller ones packed.
constexpr std::int64_t raw_save_threshold = 1000000;

// Where the parts of a checked stream lie.
struct stream_layout {
  std::int64_t cells = 0;        // N
  std::int64_t network_at = -1;  // -1 without a network block
  std::int64_t network_bytes = 0;
  std::int64_t restart_at = -1;  // the bytes of "restart.map" (full saves)
  std::int64_t restart_bytes = 0;
  std::int64_t submap_at = -1;  // the sub-map file's copy (-1: none)
  std::int64_t submap_bytes = 0;
  std::int64_t fort_bytes_at = 0;  // the three fort bytes
  std::int64_t base_at = -1;       // "base.dat" (-1: none)
  std::int64_t base_bytes = 0;
  std::int64_t tail_at = 0;
};

// Why a stream was refused; ok when it can be read.
enum class stream_check {
  ok,
  short_stream,  // cut, or holding more than its parts
  bad_values,    // map size, counts or network block outside the rules
  empty_roster,  // a roster record without a name
};
// A unit record from a file or another machine that may stand on a map of
// columns x rows cells: a unit on the map (status 0 or 2) has its cells
// and pixel positions on it (a cell may be -1, none; a position may stray
// one cell past an edge), an owner 0 to 3 or none (-1), and slot references
// that name a slot of their table or none. A unit off the map passes.
bool unit_record_sound(const unit_record& u, std::int64_t columns, std::int64_t rows);
// Checks a whole stream before anything is read from it. unpacked: it came
// through the packed form (up to 50000 padding bytes follow it).
stream_check check_save_stream(const std::uint8_t* data, std::size_t size, std::uint8_t full, bool unpacked,
                               stream_layout* layout);

// Writes a saved game's bytes whole over path (write_whole_file). 1 written;
// 0 after message 20720 (the file cannot be created) or 20728 (it cannot be
// written whole), the earlier file kept.
int write_stream_file(const char* path, const std::vector<std::uint8_t>& bytes);
// The raw stream of the running game. 1 written; 0 after the message.
int write_save_stream(const char* path, std::uint8_t full);
// Reads a raw stream file. 1 read; 0 when refused or failed (after the message).
int read_save_stream(const char* path, std::uint8_t full);
// The same on an image in memory (the stream the file holds). title names
// the file in the messages; close_failed: closing it after reading failed
// (reported, and the load goes on).
int read_save_stream_bytes(const std::vector<std::uint8_t>& image, std::uint8_t full, bool unpacked, const char* title,
                           bool close_failed = false);
int read_save_stream_bytes(const std::uint8_t* image, std::size_t size, std::uint8_t full, bool unpacked,
                           const char* title, bool close_failed = false);
// The load's own message: the game was not loaded, and nothing changed.
void report_refused_stream();
// The same, followed by the file of the load that could not be read or
// written and why (see with_file_and_error).
void report_load_failure(const std::string& path, plat::FileError why = plat::first_file_error());
// The image write_save_stream writes; false after the message.
bool encode_save_stream(std::uint8_t full, std::vector<std::uint8_t>& out);
// Storage for an image being written, kept from one save to the next (an
// image is hundreds of kilobytes: fresh memory at every save costs page
// faults). A save made while another one writes takes fresh storage.
class stream_image {
 public:
  stream_image();
  ~stream_image();
  stream_image(const stream_image&) = delete;
  stream_image& operator=(const stream_image&) = delete;
  std::vector<std::uint8_t> bytes;
};

// Writes the game into path (full 1: packed slot save with the state
// files). The file is replaced only when the new one was written whole;
// a failure shows its message. 1 on success.
int save_game_file(const char* path, std::uint8_t full);
// Reads a game written by save_game_file. 1 on success; 0 without a message
// when the file is missing, else after the message (a file that cannot be
// read, a packed file cut short or damaged, a stream refused).
int load_game_file(const char* path, std::uint8_t full);
