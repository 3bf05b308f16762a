#include "world/level_file.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "app/data_files.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "missions/map_triggers.h"
#include "missions/mission_clock.h"
#include "missions/party_start.h"
#include "missions/powder_charge.h"
#include "movement/boats.h"
#include "movement/marker_tile.h"
#include "movement/path_requests.h"
#include "movement/barricade_heights.h"
#include "net/custom_level.h"
#include "net/network.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/unread_marks.h"
#include "platform/window.h"
#include "view/scroll_position.h"
#include "world/level_graphics.h"
#include "world/map_planes.h"
#include "world/level_unit_names.h"
#include "world/save_stream.h"
#include "world/save_stream_io.h"
#include "world/unit_codec.h"
#include "world/unit_table.h"

namespace {

using namespace level_value;

constexpr std::int64_t trigger_table_bytes = 800;
static_assert(trigger_slots * 8 == trigger_table_bytes);

std::uint8_t* const counters[7] = {&level_counter_1, &level_counter_2, &level_counter_3, &level_counter_4,
                                   &level_counter_5, &level_counter_6, &level_counter_7};

bool level_single_play() { return network_mode == 0; }

bool scripted_joiner(const unit_record& u) {
  return u.task == 52 || u.task == 53 || u.task == 56 || u.task == 57 || u.task == 58 || u.inside_state != 0;
}

enum class file_read { ok, not_opened, failed };

// Reads at most `limit` bytes of a file into out, which keeps its storage
// from one level to the next (a level file is some 370 KB, and a fresh block
// that size is faulted in page by page on every load); what lies past the
// bytes read is marked unread. A file that opens but cannot be read is a
// failure, never an empty file.
file_read read_file_bytes(const std::string& path, std::int64_t limit, std::vector<std::uint8_t>& out) {
  plat::Hfile f = plat::file_open(path, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (!f) return file_read::not_opened;
  const std::int64_t size = plat::file_size(f);
  const std::int64_t want = std::clamp<std::int64_t>(size, 0, limit);
  plat::mark_readable(out.data(), out.capacity());
  out.assign(std::size_t(want), 0);
  std::uint32_t done = 0;
  const bool read = size >= 0 && (want == 0 || plat::file_read(f, out.data(), std::uint32_t(want), &done));
  out.resize(read ? done : 0);
  plat::mark_unread(out.data() + out.size(), out.capacity() - out.size());
  plat::file_close(f);
  return read ? file_read::ok : file_read::failed;
}

std::vector<std::uint8_t>& level_file_bytes() {
  static std::vector<std::uint8_t> bytes;
  return bytes;
}

// The steps after a load; false when the ".dat" companion was refused.
bool finish_level_load() {
  map_cell_count = map_width * map_height;
  if (level_single_play()) {
    base_party_placed = 0;
    place_party_at_start();
  }
  find_powder_charge();
  if (level_number >= 19) set_local_side(1);
  load_level_graphics();
  apply_special_names();
  detect_marker_tile();
  clear_parked_path_requests();
  if (level_number == 28) disable_boat(1);
  if (level_single_play() && load_level_dat(0) == level_dat_refused) return false;
  lower_special_cell_heights();
  set_mission_time_limit(1);
  return true;
}

// The five planes at the head of the file: two of 16-bit words, three of
// bytes, each copied whole.
void read_planes(const std::uint8_t* p, std::int32_t n) {
  const std::size_t cells = std::size_t(n);
  get_le16_words(tile_plane, p, cells);
  std::memcpy(height_plane, p + 2 * cells, cells);
  std::memcpy(occupancy_plane, p + 3 * cells, cells);
  std::memcpy(region_plane, p + 4 * cells, cells);
  get_le16_words(item_plane, p + 5 * cells, cells);
}

}  // namespace

std::int32_t level_file_cells() { return base_mode == 1 ? base_level_cells : level_cells; }

void report_bad_level_file(const char* failed_write) {
  if (failed_write) report_load_failure(failed_write);
  else report_refused_stream();
  plat::post_message(frame_window, plat::MSG_CLOSE, 0, 0);
}

namespace {

// The sizes and counts of a level image, when they fit the planes and the
// unit table.
struct level_header {
  std::int32_t width, height, party, first_npc, people, units;
};

std::optional<level_header> read_level_header(const std::vector<std::uint8_t>& bytes) {
  const std::int32_t n = level_file_cells();
  const std::int64_t h = level_values_at(n);
  // Everything before the trigger plane must be there.
  if (std::int64_t(bytes.size()) < h + V_TRIGGER_PLANE) return std::nullopt;
  if (plane_cell_capacity < n || !tile_plane) return std::nullopt;
  const std::uint8_t* v = bytes.data() + h;
  const std::int64_t width = get_le32(v + V_WIDTH);
  const std::int64_t height = get_le32(v + V_HEIGHT);
  if (width < 1 || height < 1 || width * height > n) return std::nullopt;
  const std::int64_t units = std::int64_t(get_le32(v + V_UNITS)) - 1;
  if (units < 0) return std::nullopt;
  const level_header l{std::int32_t(width),       std::int32_t(height),   get_le32(v + V_PARTY),
                       get_le32(v + V_FIRST_NPC), get_le32(v + V_PEOPLE), std::int32_t(units)};
  if (!unit_counts_valid(l.party, l.first_npc, l.people, l.units)) return std::nullopt;
  return l;
}

}  // namespace

bool level_image_sound(const std::vector<std::uint8_t>& bytes) { return read_level_header(bytes).has_value(); }

level_decode decode_level_file(const std::vector<std::uint8_t>& bytes, std::uint8_t keep_units) {
  const std::optional<level_header> header = read_level_header(bytes);
  if (!header) return level_decode::bad_file;
  const std::int32_t n = level_file_cells();
  const std::int64_t h = level_values_at(n);
  const std::uint8_t* v = bytes.data() + h;
  const auto [width, height, party, first_npc, people, units] = *header;

  // The file is sound: take it.
  const std::int32_t campaign_level = level_number;
  const std::uint8_t campaign_side = local_side();
  read_planes(bytes.data(), n);
  level_number = get_le32(v + V_LEVEL);
  level_goal_counter = get_le32(v + V_GOAL);
  mission_countdown = get_le32(v + V_COUNTDOWN);
  level_spare_byte = v[V_SPARE_BYTE];
  map_width = std::int32_t(width);
  map_height = std::int32_t(height);
  if (!keep_units) {
    scroll_x = get_le32(v + V_SCROLL_X);
    scroll_y = get_le32(v + V_SCROLL_Y);
  }
  for (int i = 0; i < 7; ++i) *counters[i] = v[V_COUNTERS + i];
  party_count = party;
  first_npc_slot = first_npc;
  people_count = people;
  unit_count = std::int32_t(units);
  for (int i = 0; i < 8; ++i) level_start_cells[std::size_t(i)] = get_le32(v + V_START_CELLS + 4 * i);
  std::memcpy(level_spare_block.data(), v + V_SPARE_BLOCK, level_spare_block.size());
  set_local_side(v[V_SIDE]);
  hero_place_value = v[V_HERO];

  if (!keep_units) {
    const std::uint8_t* rec = v + V_RECORDS;
    if (base_mode) {
      // The leader stays; party slots keep their characters unless the
      // file places a scripted joiner there.
      for (int s = 1; s < 8; ++s) {
        unit_record scratch{};
        decode_unit(rec + s * unit_record_size, scratch);
        if (scripted_joiner(scratch)) unit_table[std::size_t(s)] = scratch;
      }
      for (int s = 8; s < unit_slots; ++s) decode_unit(rec + s * unit_record_size, unit_table[std::size_t(s)]);
      if (campaign_level == 3 && campaign_side == 0 && level_single_play()) unit_table[3].hidden = 1;
    } else {
      for (int s = 0; s < unit_slots; ++s) decode_unit(rec + s * unit_record_size, unit_table[std::size_t(s)]);
      if (level_number == 14 && level_single_play()) unit_table[6].task = 99;
    }
  }

  for (int b = 0; b < boat_slots; ++b) {
    decode_boat(v + V_BOATS + b * boat_record_size, boat_records[std::size_t(b)]);
  }
  level_event_code = v[V_EVENT];
  level_spare_value = get_le32(v + V_SPARE_VALUE);
  terrain_variant = v[V_TERRAIN];

  // The trigger section may be short: what is missing is zero. (Taken
  // where it lies, without a zeroed copy of the whole section per load.)
  const std::uint8_t* section = v + V_TRIGGER_PLANE;
  const std::int64_t have = std::int64_t(bytes.size()) - (h + V_TRIGGER_PLANE);
  const std::int64_t plane_bytes = std::min<std::int64_t>(have, n);
  std::memcpy(trigger_plane, section, std::size_t(plane_bytes));
  std::memset(trigger_plane + plane_bytes, 0, std::size_t(n - plane_bytes));
  for (int t = 0; t < trigger_slots; ++t) {
    std::uint8_t record[8] = {};
    const std::int64_t at = std::int64_t(n) + 8 * t;
    if (at < have) std::memcpy(record, section + at, std::size_t(std::min<std::int64_t>(have - at, 8)));
    decode_trigger(record, map_triggers[std::size_t(t)]);
  }

  if (base_mode == 1) {
    level_number = campaign_level;
    set_local_side(campaign_side);
  }
  return level_decode::ok;
}

std::uint8_t load_level_file(const char* path, std::uint8_t keep_units) {
  if (custom_level_loaded) return 0;
  if (!path) return 0;
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  const std::int64_t limit = level_file_size(level_file_cells());
  std::vector<std::uint8_t>& bytes = level_file_bytes();
  plat::clear_file_error();
  file_read read = read_file_bytes(path, limit, bytes);
  if (read == file_read::not_opened && !install_folder.empty())
    read = read_file_bytes(install_folder + path, limit, bytes);
  // A missing file is its caller's to tell; one that is there but cannot be
  // opened or read gets the data-file message here, with the disk's reason.
  if (read == file_read::failed || (read == file_read::not_opened && data_file_found(path))) {
    report_unreadable_data_file(path);
    return 0;
  }
  if (read != file_read::ok) return 0;
  if (decode_level_file(bytes, keep_units) != level_decode::ok) {
    report_bad_level_file();
    return 0;
  }
  return finish_level_load() ? 1 : 0;
}

std::vector<std::uint8_t> encode_level_file() {
  // The writer takes any fort state as the fort; the reader only base_mode 1.
  const std::int32_t n = base_mode != 0 ? base_level_cells : level_cells;
  const std::int64_t h = level_values_at(n);
  std::vector<std::uint8_t> out(std::size_t(level_file_size(n)), 0);
  std::uint8_t* p = out.data();
  for (std::int32_t c = 0; c < n && c < plane_cell_capacity && tile_plane; ++c) {
    put_le16(p + 2 * std::int64_t(c), tile_plane[c]);
    p[2 * std::int64_t(n) + c] = std::uint8_t(height_plane[c]);
    p[3 * std::int64_t(n) + c] = occupancy_plane[c];
    p[4 * std::int64_t(n) + c] = region_plane[c];
    put_le16(p + 5 * std::int64_t(n) + 2 * std::int64_t(c), item_plane[c]);
    p[h + V_TRIGGER_PLANE + c] = trigger_plane[c];
  }
  std::uint8_t* v = p + h;
  put_le32(v + V_LEVEL, level_number);
  put_le32(v + V_GOAL, level_goal_counter);
  put_le32(v + V_COUNTDOWN, mission_countdown);
  v[V_SPARE_BYTE] = level_spare_byte;
  put_le32(v + V_WIDTH, map_width);
  put_le32(v + V_HEIGHT, map_height);
  put_le16(v + V_EXIT, std::uint16_t(exit_zone.x0[0]));
  put_le16(v + V_EXIT + 2, std::uint16_t(exit_zone.y0[0]));
  put_le16(v + V_EXIT + 4, std::uint16_t(exit_zone.x1[0]));
  put_le16(v + V_EXIT + 6, std::uint16_t(exit_zone.y1[0]));
  put_le32(v + V_SCROLL_X, scroll_x);
  put_le32(v + V_SCROLL_Y, scroll_y);
  for (int i = 0; i < 7; ++i) v[V_COUNTERS + i] = *counters[i];
  put_le32(v + V_PARTY, party_count);
  put_le32(v + V_FIRST_NPC, first_npc_slot);
  put_le32(v + V_PEOPLE, people_count);
  // The reader removes one: write the count the reader expects.
  put_le32(v + V_UNITS, unit_count + 1);
  for (int i = 0; i < 8; ++i) put_le32(v + V_START_CELLS + 4 * i, level_start_cells[std::size_t(i)]);
  std::memcpy(v + V_SPARE_BLOCK, level_spare_block.data(), level_spare_block.size());
  v[V_SIDE] = local_side();
  v[V_HERO] = hero_place_value;
  for (int s = 0; s < unit_slots; ++s) encode_unit(unit_table[std::size_t(s)], v + V_RECORDS + s * unit_record_size);
  for (int b = 0; b < boat_slots; ++b) {
    encode_boat(boat_records[std::size_t(b)], v + V_BOATS + b * boat_record_size);
  }
  v[V_EVENT] = level_event_code;
  put_le32(v + V_SPARE_VALUE, level_spare_value);
  v[V_TERRAIN] = terrain_variant;
  for (int t = 0; t < trigger_slots; ++t) {
    encode_trigger(map_triggers[std::size_t(t)], v + V_TRIGGER_PLANE + n + 8 * t);
  }
  return out;
}

std::uint8_t write_level_file(const char* path) {
  if (!path) return 0;
  const std::vector<std::uint8_t> bytes = encode_level_file();
  return write_whole_file(path, bytes.data(), bytes.size()) ? 1 : 0;
}
