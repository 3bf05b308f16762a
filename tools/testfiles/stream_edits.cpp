/*
 * Builds a few valid save streams in memory, works out where the named places of each one lie, and
 * turns an input's bytes into an edited copy of one of them. The bases come first: each is read or
 * generated, then passed through check_save_stream, whose layout gives the places, so a stream the
 * check refuses never becomes a base. Edits then work from the finished bases and leave the game's
 * globals alone. Making the bases does use globals, namely the level in memory, game_folder,
 * network_mode and the smoke and projectile records, so its steps must keep their order, and the
 * folder and mode are put back afterwards.
 */
#include "tools/testfiles/stream_edits.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/folders.h"
#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "net/network.h"
#include "net/squeezed_file.h"
#include "tools/gen.h"
#include "tools/levels/net_maps.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/unit_record.h"

namespace gen {

namespace {

// A file that cannot be opened gives an empty result, not an error, because the iterators meet the
// end at once. Binary mode keeps each byte as stored.
bytes edits_read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where the places of a checked stream lie.
edit_places places_of(const stream_layout& l, std::int64_t size) {
  // The offsets of the fixed part grow with the number of map cells, so they are worked out anew
  // for each stream. With 10000 cells the planes run from 8 to 50008 and the unit count's copy
  // starts at 193661.
  const std::int64_t n = l.cells;
  const std::int64_t units_end = stream_units_at(n) + std::int64_t(unit_slots) * unit_record_size;
  const std::int64_t count_copy = 7 * n + 123661;
  const std::int64_t rosters_end = stream_rosters_at(n) + std::int64_t(roster_size) * unit_record_size;
  const std::int64_t fixed = stream_fixed_bytes(n);
  edit_places p{};
  p[in_stream] = {0, size};
  // From here to in_party the places tile the fixed part: each starts where the one before it
  // ends, with no gap or overlap. A changed boundary must change in both neighbours.
  p[in_header] = {0, 8};
  p[in_planes] = {8, 5 * n};
  p[in_level_values] = {5 * n + 8, stream_units_at(n) - (5 * n + 8)};
  p[in_units] = {stream_units_at(n), units_end - stream_units_at(n)};
  p[in_world_rest] = {units_end, count_copy - units_end};
  p[in_unit_count] = {count_copy, stream_rosters_at(n) - count_copy};
  p[in_rosters] = {stream_rosters_at(n), rosters_end - stream_rosters_at(n)};
  p[in_party] = {rosters_end, fixed - rosters_end};
  // A negative offset in the layout means the block is absent. The place then falls back to the
  // spot where the block would begin, so that an insert there can still aim at a meaningful
  // offset.
  const std::int64_t after_network = l.network_at >= 0 ? l.network_at + l.network_bytes : fixed;
  p[in_network] = {l.network_at >= 0 ? l.network_at : fixed, l.network_bytes};
  // The length field takes 4 bytes directly after the network block, or after the fixed part when
  // there is no such block. Without a restart copy the place is empty but keeps its position.
  p[in_restart_size] = {after_network, l.restart_at >= 0 ? 4 : 0};
  p[in_restart] = {l.restart_at >= 0 ? l.restart_at : after_network, l.restart_bytes};
  p[in_submap] = {l.submap_at >= 0 ? l.submap_at : l.fort_bytes_at, l.submap_bytes};
  p[in_fort_bytes] = {l.fort_bytes_at, 3};
  p[in_base_copy] = {l.base_at >= 0 ? l.base_at : l.fort_bytes_at + 3, l.base_bytes};
  // Runs from the tail to the stream's last byte, so an offset equal to this place's length is the
  // end of the stream, where bytes can be appended.
  p[in_end] = {l.tail_at, size - l.tail_at};
  return p;
}

}  // namespace

// Clears both tables first, so that only the records set here are in use. Records 0 to 10 take one
// kind each from the list, 11 is the one at the edge, and 20 and 21 are the rock pair. Kind 8 is
// left out of the list because it is set up with its shadow, further down.
void launch_in_flight_projectiles() {
  clear_smoke_puffs();
  clear_projectiles();
  smoke_puffs[0] = smoke_puff{300, 400, 300, 398, 40, 1, 1, 0};
  smoke_puffs[1] = smoke_puff{0, 25, -10, 20, 165, 2, 0, 0};
  smoke_puffs[2] = smoke_puff{500, 500, 500, 500, 0, 3, 0, 0};
  constexpr std::uint8_t kinds[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 99};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    projectile_record& p = projectile_records[i];
    p.kind = kinds[i];
    p.x = p.old_x = 200 + 25 * std::int32_t(i);
    p.y = p.old_y = 300;
    p.target_x = p.x + 150;
    p.target_y = p.y - 100;
    p.heading = std::int32_t(i % 16);
    p.source = std::int16_t(i < 3 ? 0 : 8 + i);
    p.speed_cut = std::uint8_t(i % 3);
    // Adding 12 before dividing by 25 picks the nearest cell. The first record, at 200, 300, gives
    // column 212 / 25 = 8 and row 312 / 25 = 12, so cell 12 * map_width + 8; each later one lies a
    // column further on.
    p.cell = (p.y + 12) / 25 * map_width + (p.x + 12) / 25;
    p.hit_flag = 1;
  }
  projectile_records[11] = projectile_records[3];
  projectile_records[11].x = 2;  // at the left edge, heading west
  projectile_records[11].heading = 4;
  projectile_records[20].kind = 7;  // a rock's shadow and its rock above it
  projectile_records[20].x = projectile_records[20].target_x = 400;
  projectile_records[20].y = 200;
  projectile_records[20].target_y = 350;
  // Copied only after the position and target are set, so that both halves of the pair share them;
  // the lines below change just what differs.
  projectile_records[21] = projectile_records[20];
  projectile_records[21].kind = 8;
  projectile_records[21].source = 60;  // its height
  projectile_records[21].bounce = 1;
}

// Needs a level already in memory. The projectiles and smoke are cleared again after encoding, and
// game_folder points at the world only while the stream is encoded.
bytes in_flight_stream(const std::string& world) {
  launch_in_flight_projectiles();
  bytes image;
  const std::string saved_folder = game_folder;
  game_folder = world;
  // A failed encoding may leave part of a stream behind; emptying the image makes failure plain to
  // the caller.
  if (!encode_save_stream(0, image)) image.clear();
  game_folder = saved_folder;
  clear_smoke_puffs();
  clear_projectiles();
  return image;
}

// Either all the bases come back or none do: a failed step or a refused stream gives an empty
// vector.
std::vector<stream_base> fuzz_stream_bases(const std::string& world) {
  std::vector<stream_base> bases(stream_base_count);
  bases[base_plain].stream = edits_read_all(world + "/restart.map");
  const bytes slot = edits_read_all(world + "/saves/game0.sav");
  bases[base_full].stream = unsqueeze_bytes(slot.data(), slot.size());
  bases[base_full].full = 1;
  bases[base_full].unpacked = true;
  // The level in flight and the network save are built in a folder of their
  // own, so that the game folder's files stay as they were written.
  const std::string scratch = world + "/.bases";
  bool ok = write_generated_level(scratch, "level1");
  // Has to run between generating the level and clearing the world, since it saves whatever level
  // is in memory.
  if (ok) bases[base_in_flight].stream = in_flight_stream(world);
  clear_generated_world();
  const std::string saved_folder = game_folder;
  ok = ok && make_dirs(scratch + "/man_data");
  // Gives the scratch folder its own copies of the roster files before the network save is written
  // there. The test of ok ends the loop at the first failed write.
  for (int id = 0; ok && id < roster_size; ++id) {
    const std::string name = "/man_data/man" + std::to_string(id) + ".dat";
    // The name starts with a slash to join onto world; substr(1) drops it, so "/man_data/man7.dat"
    // is written as "man_data/man7.dat" under the scratch folder.
    ok = write_file(scratch, name.substr(1), edits_read_all(world + name));
  }
  ok = ok && write_duel_network_save(scratch, "net.sav");
  game_folder = saved_folder;
  if (ok) bases[base_network].stream = edits_read_all(scratch + "/net.sav");
  bases[base_network].network = true;
  std::error_code ignored;
  // Done before the test of ok, so that the folder goes after a failure too; the network stream
  // has been read by now. With the error code, a failed removal is ignored and does not throw.
  std::filesystem::remove_all(scratch, ignored);
  if (!ok) return {};

  const std::int32_t saved_mode = network_mode;
  for (stream_base& b : bases) {
    // The check takes no argument for a network game, so the mode is set through the global for
    // each base. Both ways out of the loop restore it.
    network_mode = b.network ? 2 : 0;
    stream_layout layout;
    const stream_check why = check_save_stream(b.stream.data(), b.stream.size(), b.full, b.unpacked, &layout);
    if (why != stream_check::ok) {
      network_mode = saved_mode;
      return {};
    }
    b.places = places_of(layout, std::int64_t(b.stream.size()));
  }
  network_mode = saved_mode;
  return bases;
}

// Returns false before touching out or choices, so after a false result neither holds anything
// from this input.
bool apply_stream_edits(const std::vector<stream_base>& bases, const std::uint8_t* input, std::size_t size, bytes& out,
                        edited_stream& choices) {
  if (size == 0 || bases.empty()) return false;
  // The low two bits pick the base, and the modulo keeps the index in range should there be fewer
  // than four. A first byte of 13 (binary 01101) picks base 1, the full packed one, and flips full
  // from 1 to 0 and unpacked from true to false, while network stays false.
  const stream_base& b = bases[(input[0] & 3) % bases.size()];
  choices.full = std::uint8_t(b.full ^ ((input[0] >> 2) & 1));
  // On two bools, != is an exclusive or: a set bit turns the base's own choice over and a clear
  // bit keeps it.
  choices.unpacked = b.unpacked != ((input[0] & 8) != 0);
  choices.network = b.network != ((input[0] & 16) != 0);
  apply_edits(b.stream, b.places, input + 1, size - 1, out);
  return true;
}

}  // namespace gen
