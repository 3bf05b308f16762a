// Writing the save stream.
#include <cstdio>
#include <string>

#include "app/error_boxes.h"
#include "app/folders.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/game_end.h"
#include "net/setup_state.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "world/save_stream.h"
#include "world/save_stream_fields.h"
#include "world/save_stream_io.h"

namespace {

constexpr std::size_t state_copy_limit = 8 * 1024 * 1024;

std::string in_game_folder(const char* name) { return game_folder + "\\" + name; }

// A state file's bytes for a full save. A missing file gives an empty copy;
// one that cannot be read, or whose size no reader can place, stops the save.
bool copy_state_file(const std::string& path, std::int64_t fixed_size, std::vector<std::uint8_t>& bytes) {
  // encode_save_stream passes the same vector for each copy, so it is emptied first; otherwise a
  // missing file would be saved with the bytes of the file copied before it.
  bytes.clear();
  if (!plat::file_exists(path)) return true;
  bool closed = true;
  if (!read_whole_file(path, state_copy_limit, bytes, &closed) || !closed) return false;
  // A fixed_size of -1 accepts any length. An empty file passes as well: in the stream it looks
  // the same as a missing one, and a load then removes the file.
  return fixed_size < 0 || bytes.empty() || std::int64_t(bytes.size()) == fixed_size;
}

// The network block: slot owners, machines, flag and rock cells, the option
// and the gathered sight planes.
void write_network_block(stream_writer& s) {
  s.bytes(slot_owner_table.data(), slot_owner_table.size());
  std::uint8_t machines[MACHINE_TABLE_SIZE];
  encode_machine_table(machines);
  s.bytes(machines, sizeof machines);
  s.nums(flag_home_cells);
  s.nums(rock_home_cells);
  s.num(points_only_mode);
  const std::int64_t planes = 4 * std::int64_t(map_width) * map_height;
  // The reader takes exactly 4 x width x height bytes, so a smaller store is made up to that
  // length. A 100 x 100 map needs 40000 bytes; with 30000 gathered, 10000 more follow from the
  // null source.
  const std::int64_t have = planes < 0 ? 0
                                       : std::min<std::int64_t>(planes, std::int64_t(gathered_sight_planes.size()));
  s.bytes(gathered_sight_planes.data(), std::size_t(have));
  if (planes > have) s.bytes(nullptr, std::size_t(planes - have));
}

}  // namespace

// Appends the parts in the order the reader takes them; moving one means changing both sides. On
// false, out holds a partial stream that must be dropped.
bool encode_save_stream(std::uint8_t full, std::vector<std::uint8_t>& out) {
  out.clear();
  // This changes the running game, not just the stream. Being nonzero, it also makes a full
  // network save carry the submap copy below.
  if (network_mode != 0) cave_visited = 100;
  const std::int64_t n = stream_cells(base_mode);
  out.reserve(std::size_t(stream_fixed_bytes(n) + stream_tail_bytes(n) + 3));
  stream_writer s(out);
  stream_header(s);
  stream_world(s, n);
  for (int id = 0; id < roster_size; ++id) {
    char name[64];
    std::snprintf(name, sizeof name, "man_data\\man%d.dat", id);
    const std::string path = in_game_folder(name);
    std::vector<std::uint8_t> record;
    // A short record would shift everything after it, since the reader finds record id at id x
    // unit_record_size from the start of the roster.
    if (!read_whole_file(path, unit_record_size, record) || record.size() < std::size_t(unit_record_size)) {
      report_state_message(20722, path);
      return false;
    }
    if (record[2] == 0) {
      const char* text = res::find_string(20724);
      error_box(text ? text : "");
      return false;
    }
    s.bytes(record.data(), record.size());
  }
  stream_party(s);
  if (network_mode != 0) write_network_block(s);
  std::vector<std::uint8_t> copy;
  if (full) {
    const std::string restart = in_game_folder("restart.map");
    if (!copy_state_file(restart, -1, copy)) {
      report_state_message(20725, restart);
      return false;
    }
    // The restart copy has no fixed size, so its length goes first. The submap and base copies
    // carry no length: each is either empty or exactly its fixed size.
    std::uint32_t length = std::uint32_t(copy.size());
    s.num(length);
    s.bytes(copy.data(), copy.size());
    if (cave_visited != 0) {
      // The file saved is the one for the side the party is not on. The reader picks the same name
      // from header byte 7.
      const std::string submap = in_game_folder(underground == 1 ? "outside.dat" : "cave.dat");
      if (!copy_state_file(submap, submap_file_bytes(n), copy)) {
        report_state_message(20725, submap);
        return false;
      }
      s.bytes(copy.data(), copy.size());
    }
  }
  s.num(base_building_entered);
  s.num(base_party_placed);
  s.num(base_visit_kind);
  if (full && base_mode == 0) {
    const std::string base = in_game_folder("base.dat");
    if (!copy_state_file(base, base_file_bytes, copy)) {
      report_state_message(fort_state_failure, base);
      return false;
    }
    s.bytes(copy.data(), copy.size());
  }
  stream_tail(s, n);
  return true;
}

int write_stream_file(const char* path, const std::vector<std::uint8_t>& bytes) {
  if (!path) return 0;
  bool created = false;
  if (write_whole_file(path, bytes.data(), bytes.size(), &created)) return 1;
  // The earlier file stays as it was.
  report_state_message(created ? 20728 : 20720, path);
  return 0;
}

namespace {
std::vector<std::uint8_t>& kept_image() {
  static thread_local std::vector<std::uint8_t> kept;
  return kept;
}
constexpr std::size_t kept_image_limit = 16 * 1024 * 1024;
}  // namespace

// Takes over the thread's kept buffer, so repeated saves reuse its storage. The kept one is left
// empty, and a second image alive at the same time starts with a buffer of its own.
stream_image::stream_image() : bytes(std::move(kept_image())) {
  kept_image() = {};
  bytes.clear();
}

stream_image::~stream_image() {
  // The buffer goes back only if it is within the limit and larger than the one kept, so the
  // larger of two overlapping images stays and one huge save does not hold its memory.
  if (bytes.capacity() <= kept_image_limit && bytes.capacity() > kept_image().capacity())
    kept_image() = std::move(bytes);
}

int write_save_stream(const char* path, std::uint8_t full) {
  if (!path) return 0;
  stream_image image;
  // The whole stream is built in memory first, so a failed encoding never touches the file at
  // path.
  if (!encode_save_stream(full, image.bytes)) return 0;
  return write_stream_file(path, image.bytes);
}
