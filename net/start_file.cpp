// The start file of a skirmish: what the master generated (the item plane,
// units 100 to 149 and the trigger plane), squeezed and sent to the others,
// which read it back over their own planes.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/window_caption.h"
#include "gfx/text.h"
#include "net/file_transfer.h"
#include "net/master_files.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/skirmish.h"
#include "net/squeezed_file.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/save_stream_io.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace {

constexpr char start_name[] = ".\\start.net";
constexpr char squeezed_name[] = ".\\startsq.net";
constexpr char received_name[] = ".\\startusq.net";
constexpr int start_file_id = 130;
constexpr int first_unit = 100, file_units = 50;
constexpr std::size_t unit_bytes = 796;
constexpr std::size_t units_bytes = file_units * unit_bytes;  // 39800

std::size_t start_file_size() { return 3 * std::size_t(plane_cell_capacity) + units_bytes; }

bool planes_ready() { return plane_cell_capacity > 0 && item_plane != nullptr && trigger_plane != nullptr; }

// The file's path for title; why the system refused it, when it did, after
// the text.
void report(const char* file) {
  set_message_title(caption_for_path(plat::shown_path(file), message_box_width(10), false).c_str());
  set_message_text(with_file_error(string_resource(20552)).c_str());
  show_message_box(10);
}

bool write_file(const char* name, const std::string& bytes) {
  plat::Hfile f = plat::file_open(name, plat::ACCESS_WRITE, plat::Disposition::create_always);
  if (f == nullptr) return false;
  std::uint32_t done = 0;
  bool ok = plat::file_write(f, bytes.data(), std::uint32_t(bytes.size()), &done) && done == bytes.size();
  return plat::file_close(f) && ok;
}

// Expands the squeezed blocks until `need` bytes are out (a sender's file
// can claim far more than a start file holds: the rest is never expanded).
std::string expand_needed(const std::vector<std::uint8_t>& in, std::size_t need) {
  std::string out;
  std::array<std::uint8_t, squeeze_buffer_bytes> block{};
  std::size_t at = 0;
  while (out.size() < need && at + 3 <= in.size() && in[at] == 'X') {
    const std::size_t length = std::size_t(in[at + 1]) | (std::size_t(in[at + 2]) << 8);
    at += 3;
    const std::size_t got = std::min(length, in.size() - at);
    const std::size_t produced = expand_block(in.data() + at, got, block);
    out.append(reinterpret_cast<const char*>(block.data()), produced);
    at += got;
    if (got < length) break;
  }
  if (out.size() > need) out.resize(need);
  return out;
}

// The CRC of the level this machine took last: the master's as it sent it,
// a slave's as it read it. By the time play begins each machine has placed
// the bases on it; the level is the one the start file carried.
std::uint32_t level_crc = 0;

// Why the start file the master sent could not be taken here; empty when
// it was, or none came since the set-up began.
std::string start_file_fault;

bool refuse_start_file(const std::string& why) {
  start_file_fault = why;
  return false;
}

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

}  // namespace

bool encode_start_file(std::string* out) {
  if (!planes_ready()) return false;
  const std::size_t c = std::size_t(plane_cell_capacity);
  out->assign(start_file_size(), '\0');
  auto* p = reinterpret_cast<std::uint8_t*>(out->data());
  for (std::size_t i = 0; i < c; ++i) put_le16(p + 2 * i, item_plane[i]);
  for (int u = 0; u < file_units; ++u)
    encode_unit(unit_table[std::size_t(first_unit + u)], p + 2 * c + std::size_t(u) * unit_bytes);
  std::copy(trigger_plane, trigger_plane + c, p + 2 * c + units_bytes);
  return true;
}

void send_start_level() {
  plat::clear_file_error();
  std::string bytes;
  const bool encoded = encode_start_file(&bytes);
  level_crc = encoded ? crc32(bytes) : 0;
  if (!encoded || !write_file(start_name, bytes) || squeeze_file(start_name, squeezed_name) == 0) {
    report(start_name);
    return;
  }
  send_file_to_peers(DEST_OTHERS, squeezed_name, start_file_id);
}

bool receive_start_level(int sender) {
  level_crc = 0;
  start_file_fault.clear();
  std::vector<std::uint8_t> squeezed;
  if (std::string why = received_file_fault(sender, &squeezed); !why.empty()) return refuse_start_file(why);
  // Short, unwritable or not this level: the own planes stay as they are.
  const std::size_t need = start_file_size();
  const std::string bytes = planes_ready() ? expand_needed(squeezed, need) : std::string();
  if (bytes.size() < need) return refuse_start_file(file_fault_text(file_not_a_level));
  plat::clear_file_error();
  if (!write_file(received_name, bytes))
    return refuse_start_file(file_fault_with_path(file_not_stored, received_name));
  const std::size_t c = std::size_t(plane_cell_capacity);
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // The units are checked as a saved game's are, before anything is taken.
  // Their level is read only as play starts (the map here may be none or
  // the last one played): they must fit the largest map the planes hold.
  const std::int64_t side = c >= std::size_t(large_plane_cells) ? large_plane_side : small_plane_side;
  std::array<unit_record, file_units> units{};
  for (int u = 0; u < file_units; ++u) {
    decode_unit(p + 2 * c + std::size_t(u) * unit_bytes, units[std::size_t(u)]);
    if (!unit_record_sound(units[std::size_t(u)], side, side))
      return refuse_start_file(file_fault_text(file_not_a_level));
  }
  get_le16_words(item_plane, p, c);
  std::copy(units.begin(), units.end(), unit_table.begin() + first_unit);
  std::copy(p + 2 * c + units_bytes, p + 2 * c + units_bytes + c, trigger_plane);
  level_crc = crc32(bytes);
  return true;
}

void forget_received_start_level() { start_file_fault.clear(); }

const std::string& received_start_level_fault() { return start_file_fault; }

std::uint32_t start_file_crc() {
  std::string bytes;
  return encode_start_file(&bytes) ? crc32(bytes) : 0;
}

std::uint32_t start_level_crc() { return level_crc; }

void log_started_level(std::uint32_t crc) {
  char line[48];
  std::snprintf(line, sizeof line, "level %d %08X", int(level_number), unsigned(crc));
  net_log_line(line);
}
