/*
 * Gathers valid level, sub-map and save files as fuzz bases, and turns a fuzz input into an edited
 * copy of one. The fuzz_ functions keep each file in memory with its places, its size limit and
 * its choice and fort flags; apply_file_edits picks a base by the input's first byte and leaves
 * the rest to apply_edits. The level and sub-map builders work through the global world and
 * base_mode, and end with the world cleared and base_mode at 0.
 */
#include "tools/testfiles/file_edits.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "combat/projectiles.h"
#include "combat/smoke_puffs.h"
#include "missions/map_triggers.h"
#include "tools/gen.h"
#include "tools/testfiles/stream_edits.h"
#include "world/level_file.h"
#include "world/level_state.h"
#include "world/submap_state.h"
#include "world/unit_record.h"

namespace gen {

namespace {

bytes file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The planes lie one after another, so their places follow from the cell count n: with 100 cells,
// items would take bytes 500 to 699. h is where the value block starts, and the V_ offsets count
// from it.
edit_places level_places(std::int64_t size, std::uint8_t fort) {
  using namespace level_value;
  const std::int64_t n = fort ? base_level_cells : level_cells;
  const std::int64_t h = level_values_at(std::int32_t(n));
  edit_places p{};
  p[lv_file] = {0, size};
  p[lv_tiles] = {0, 2 * n};
  p[lv_heights] = {2 * n, n};
  p[lv_occupancy] = {3 * n, n};
  p[lv_regions] = {4 * n, n};
  p[lv_items] = {5 * n, 2 * n};
  p[lv_values] = {h, V_RECORDS};
  p[lv_map_size] = {h + V_WIDTH, 8};
  p[lv_unit_counts] = {h + V_PARTY, 16};
  p[lv_start_cells] = {h + V_START_CELLS, V_RECORDS - V_START_CELLS};
  p[lv_units] = {h + V_RECORDS, V_BOATS - V_RECORDS};
  p[lv_boats] = {h + V_BOATS, V_SPARE10 - V_BOATS};
  p[lv_after_boats] = {h + V_SPARE10, V_TRIGGER_PLANE - V_SPARE10};
  p[lv_trigger_plane] = {h + V_TRIGGER_PLANE, n};
  p[lv_triggers] = {h + V_TRIGGER_PLANE + n, std::int64_t(trigger_slots) * 8};
  p[lv_end] = {size, 0};
  return p;
}

edit_places submap_places(std::int64_t size, std::uint8_t level_form, std::uint8_t fort) {
  // Leaves base_mode at 0 whatever it was before, so a caller that needs another mode has to set
  // it after this call.
  base_mode = fort;
  const std::int64_t n = fort ? base_level_cells : level_cells;
  const submap_sections s = submap_layout(level_form);
  base_mode = 0;
  edit_places p{};
  // Places given no span of their own below stand for the whole file.
  p.fill({0, size});
  p[sm_tiles] = {0, 2 * n};
  p[sm_heights] = {2 * n, n};
  p[sm_occupancy] = {3 * n, n};
  p[sm_regions] = {4 * n, n};
  p[sm_items] = {5 * n, 2 * n};
  p[sm_units] = {s.units, s.trigger_plane - s.units};
  p[sm_trigger_plane] = {s.trigger_plane, n};
  p[sm_triggers] = {s.triggers, s.visibility - s.triggers};
  p[sm_visibility] = {s.visibility, n};
  p[sm_projectiles] = {s.projectiles, size - s.projectiles};
  p[sm_end] = {size, 0};
  return p;
}

// Deletes the directory with everything in it, so scratch must hold nothing worth keeping; a
// failure to delete is ignored.
void remove_scratch(const std::string& scratch) {
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

std::vector<file_base> fuzz_level_bases(const std::string& scratch) {
  struct plan {
    const char* name;
    std::uint8_t keep_units, fort;
  };
  constexpr plan plans[] = {{"level40", 0, 0}, {"level1", 1, 0}, {"basebr1", 0, 1}, {"level12", 0, 0}};
  std::vector<file_base> bases;
  bool ok = true;
  for (const plan& p : plans) {
    ok = ok && write_generated_level(scratch, p.name);
    file_base b;
    b.file = file_bytes(scratch + "/leveldat/" + p.name + ".lev");
    b.choice = p.keep_units;
    b.fort = p.fort;
    b.places = level_places(std::int64_t(b.file.size()), p.fort);
    // The fort's cell count sets the limit for every base, since apply_file_edits can flip the
    // fort flag of any of them.
    b.limit = std::size_t(level_file_size(base_level_cells));
    bases.push_back(std::move(b));
  }
  clear_generated_world();
  remove_scratch(scratch);
  for (const file_base& b : bases) {
    base_mode = b.fort;
    ok = ok && decode_level_file(b.file, b.choice) == level_decode::ok;
  }
  base_mode = 0;
  clear_generated_world();
  if (!ok) return {};
  return bases;
}

std::vector<file_base> fuzz_submap_bases(const std::string& scratch) {
  std::vector<file_base> bases(4);
  bool ok = write_cave(scratch, 9, 60, 40) && write_cave(scratch, 15, 30, 20);
  bases[submap_cave].file = file_bytes(scratch + "/leveldat/caves9.lev");
  bases[submap_cave].choice = 1;
  bases[submap_small_cave].file = file_bytes(scratch + "/leveldat/caves15.lev");
  bases[submap_small_cave].choice = 1;
  ok = ok && write_generated_level(scratch, "level9");
  launch_in_flight_projectiles();
  // The state is encoded from the live world, so the projectiles have to be launched before this
  // and cleared before the fort is generated.
  bases[submap_surface].file = encode_submap_state(0);
  clear_smoke_puffs();
  clear_projectiles();
  ok = ok && write_generated_level(scratch, "basebr1");
  base_mode = 1;
  bases[submap_fort].file = encode_submap_state(0);
  bases[submap_fort].fort = 1;
  base_mode = 0;
  clear_generated_world();
  remove_scratch(scratch);
  for (file_base& b : bases) {
    b.places = submap_places(std::int64_t(b.file.size()), b.choice, b.fort);
    // The larger form of the home fort's size, and the byte that makes a
    // file too long.
    base_mode = 1;
    b.limit = std::size_t(submap_bytes(1)) + 1;
    base_mode = b.fort;
    ok = ok && decode_submap_state(b.file, b.choice);
  }
  base_mode = 0;
  clear_generated_world();
  if (!ok) return {};
  return bases;
}

file_base fuzz_squeezed_base(const std::string& world) {
  file_base b;
  b.file = file_bytes(world + "/saves/game0.sav");
  const std::int64_t size = std::int64_t(b.file.size());
  b.places.fill({0, size});
  std::int64_t at = 0, later = -1;
  for (int k = sq_block_1; at + 3 <= size && b.file[std::size_t(at)] == 'X'; ++k) {
    // A block is an X, a 16-bit little-endian length and that many bytes: length bytes 16 and 1
    // mean 272 bytes, 275 with the head.
    const std::int64_t length = 3 + (b.file[std::size_t(at) + 1] | b.file[std::size_t(at) + 2] << 8);
    if (k < sq_later_blocks) b.places[std::size_t(k)] = {at, length};
    if (k == sq_later_blocks) later = at;
    at += length;
  }
  // The blocks must end exactly at a single closing Z. A block length that runs past the end fails
  // the size test before the byte is read.
  if (at + 1 != size || b.file[std::size_t(at)] != 'Z') return {};
  if (later >= 0) b.places[sq_later_blocks] = {later, at - later};
  b.places[sq_end] = {at, 1};
  // As far as whole inputs once grew: a quarter beyond the file.
  b.limit = std::size_t(size + size / 4 + 64);
  return b;
}

bool apply_file_edits(const std::vector<file_base>& bases, const std::uint8_t* input, std::size_t size, bytes& out,
                      std::uint8_t& choice, std::uint8_t& fort) {
  if (size == 0 || bases.empty()) return false;
  // Bit 0 flips choice, bit 1 flips fort, and bits 2 and 3 pick the base: with four bases, a first
  // byte of 7 takes base 1 with both flags flipped.
  const file_base& b = bases[std::size_t((input[0] >> 2) & 3) % bases.size()];
  choice = std::uint8_t(b.choice ^ (input[0] & 1));
  fort = std::uint8_t(b.fort ^ ((input[0] >> 1) & 1));
  apply_edits(b.file, b.places, input + 1, size - 1, out, b.limit);
  return true;
}

}  // namespace gen
