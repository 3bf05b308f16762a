#include "frontend/hall_of_fame.h"

#include <cstring>

#include "app/call_log.h"
#include "frontend/record_fields.h"
#include "platform/files.h"
#include "world/level_state.h"
#include "world/save_stream_io.h"

std::array<hall_of_fame_entry, hall_entries> hall_of_fame{};

namespace {

// Scores beyond 16 bits would wrap (a long campaign turning negative):
// they are held at the ends instead.
std::int16_t held_score(std::int32_t score) {
  if (score > 32767) return 32767;
  if (score < -32768) return -32768;
  return std::int16_t(score);
}

// The file over the table; false when the file is there but could not be
// read (a missing file leaves the table as it is).
bool take_hall_from_file() {
  make_game_folder_current();
  std::vector<std::uint8_t> bytes;
  if (!read_whole_file(hall_file_path, hall_file_bytes, bytes))
    return plat::first_file_error() == plat::FileError::missing;
  decode_hall_of_fame(bytes.data(), bytes.size());
  return true;
}

}  // namespace

std::vector<std::uint8_t> encode_hall_of_fame() {
  std::vector<std::uint8_t> out(hall_file_bytes, 0);
  for (std::size_t i = 0; i < hall_entries; ++i) {
    const hall_of_fame_entry& e = hall_of_fame[i];
    std::uint8_t* p = out.data() + i * hall_entry_bytes;
    std::memcpy(p, e.name.data(), 20);
    p[20] = e.side;
    p[21] = std::uint8_t(e.level);
    p[22] = std::uint8_t(std::uint16_t(e.score));
    p[23] = std::uint8_t(std::uint16_t(e.score) >> 8);
    std::memcpy(p + 24, e.date.data(), 9);
    p[33] = e.spare;
  }
  return out;
}

void decode_hall_of_fame(const std::uint8_t* in, std::size_t n) {
  if (in == nullptr) return;
  // The bytes read over the table's own image: what the file lacks stays.
  std::vector<std::uint8_t> image = encode_hall_of_fame();
  std::memcpy(image.data(), in, n < hall_file_bytes ? n : hall_file_bytes);
  for (std::size_t i = 0; i < hall_entries; ++i) {
    hall_of_fame_entry& e = hall_of_fame[i];
    const std::uint8_t* p = image.data() + i * hall_entry_bytes;
    std::memcpy(e.name.data(), p, 20);
    e.side = p[20];
    e.level = std::int8_t(p[21]);
    e.score = std::int16_t(std::uint16_t(p[22] | (p[23] << 8)));
    std::memcpy(e.date.data(), p + 24, 9);
    e.spare = p[33];
  }
}

bool hall_entry_shown(const hall_of_fame_entry& e) {
  return e.score > 0 && e.level > 0 && std::uint8_t(e.name[0]) != 255;
}

std::vector<hall_row> hall_rows() {
  std::vector<hall_row> rows;
  for (const hall_of_fame_entry& e : hall_of_fame) {
    if (!hall_entry_shown(e)) continue;
    hall_row r;
    r.name = field_text(e.name.data(), e.name.size());
    r.side = e.side == 0 ? "Br." : "Fr.";
    r.finished = e.level == 19;
    r.level = std::to_string(int(e.level));
    r.score = std::to_string(int(e.score));
    r.date = field_text(e.date.data(), e.date.size());
    rows.push_back(r);
  }
  return rows;
}

int add_hall_of_fame_entry(const char* name, int side, int level, std::int32_t score) {
  note_call("add_hall_of_fame_entry", score);
  if (name == nullptr || (name[0] == 0 && name[1] == 0 && name[2] == 0 && name[3] == 0)) return 0;
  // The French count their levels from 19: level 37 is their campaign done.
  std::int8_t stored_level = std::int8_t(std::uint8_t(level));
  if (local_side() == 1) stored_level = std::int8_t(std::uint8_t(level - 18));
  const std::int16_t stored_score = held_score(score);
  if (stored_level == 0 || stored_score == 0) return 0;
  // The result goes among the entries the file holds, whether or not the
  // window has shown them this run; a file that is there but cannot be
  // read is not written over.
  if (!take_hall_from_file()) {
    report_unsaved(22006, hall_file_path);
    return 0;
  }
  std::size_t at = hall_entries;
  for (std::size_t i = 0; i < hall_entries; ++i) {
    const hall_of_fame_entry& e = hall_of_fame[i];
    if (e.score < stored_score || (e.score == stored_score && e.level < stored_level)) {
      at = i;
      break;
    }
  }
  if (at == hall_entries) return 0;
  const auto before = hall_of_fame;
  for (std::size_t i = hall_entries - 1; i > at; --i) hall_of_fame[i] = hall_of_fame[i - 1];
  hall_of_fame_entry& e = hall_of_fame[at];
  // At most 19 bytes of the name, whatever the caller's buffer holds.
  char copied[20] = {};
  std::memcpy(copied, name, strnlen(name, 19));
  set_field(e.name.data(), e.name.size(), copied);
  e.side = std::uint8_t(side);
  e.level = stored_level;
  e.score = stored_score;
  set_field(e.date.data(), e.date.size(), today_text().c_str());
  // A table that could not be written stays as the file holds it.
  if (write_hall_of_fame() != 1) {
    hall_of_fame = before;
    return 0;
  }
  return 1;
}

void read_hall_of_fame() { take_hall_from_file(); }

int write_hall_of_fame() {
  plat::clear_file_error();
  const std::vector<std::uint8_t> image = encode_hall_of_fame();
  if (make_record_folder(".\\fame") && write_whole_file(hall_file_path, image.data(), image.size())) return 1;
  report_unsaved(22006, hall_file_path);
  return 0;
}

void clear_hall_of_fame() {
  for (hall_of_fame_entry& e : hall_of_fame) {
    e.name.fill(0);
    e.date.fill(0);
    e.score = -1;
  }
  write_hall_of_fame();
}
