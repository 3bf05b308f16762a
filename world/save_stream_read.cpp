// Reading the save stream: the whole stream is checked first, then read in
// the writer's order, then the steps after a load run.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "movement/path_requests.h"
#include "movement/player_orders.h"
#include "net/custom_level.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/game_end.h"
#include "net/setup_state.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/system_info.h"
#include "resources/string_table.h"
#include "ui/message_window.h"
#include "world/items.h"
#include "world/level_file.h"
#include "world/level_graphics.h"
#include "world/save_stream.h"
#include "world/save_stream_after_load.h"
#include "world/save_stream_fields.h"
#include "world/save_stream_io.h"
#include "world/file_group.h"
#include "world/staged_files.h"
#include "world/submap_state.h"

namespace {

constexpr std::size_t raw_stream_limit = 8 * 1024 * 1024;

// path becomes the name in the game folder (its storage kept: a load names
// some fifty files).
void name_in_game_folder(std::string& path, const char* name) { path.assign(game_folder).append("\\").append(name); }

void report_refused(stream_check why) {
  if (why == stream_check::empty_roster) {
    const char* text = res::find_string(20729);
    error_box(text ? text : "");
    return;
  }
  report_refused_stream();
}

// The file the map base comes from, for the header's fields (single play).
struct map_base_file {
  std::string name;
  bool cave = false;
};
map_base_file map_base_for(std::uint8_t base, std::int32_t level, std::uint8_t side, std::uint8_t below) {
  char name[64];
  if (below == 1) {
    std::snprintf(name, sizeof name, ".\\leveldat\\caves%d.lev", int(level));
    return {name, true};
  }
  if (base != 0) {
    std::snprintf(name, sizeof name, side == 1 ? ".\\leveldat\\basefr1.lev" : ".\\leveldat\\basebr1.lev");
  } else if (level == 22 && side == 1 && !KSN_PALETTE8) {
    std::snprintf(name, sizeof name, ".\\leveldat\\level22b.lev");
  } else {
    std::snprintf(name, sizeof name, ".\\leveldat\\level%d.lev", int(level));
  }
  return {name, false};
}

// Step 3: the planes the stream does not carry come from the level's files.
bool load_map_base() {
  if (network_mode != 0) return load_level_dat(0) != level_dat_refused;
  const map_base_file f = map_base_for(base_mode, level_number, local_side(), underground);
  return f.cave ? load_submap_state(f.name.c_str(), 1) != 0 : load_level_file(f.name.c_str(), 0) != 0;
}

// Whether the map base of a stream with this header can be read, asked
// before any file or the world is changed (a missing level file refuses
// the load as the reader would, with the data-file message naming it).
bool map_base_present(const std::uint8_t* header) {
  if (network_mode != 0) return true;
  const map_base_file f = map_base_for(header[0], get_le32(header + 2), header[6], header[7]);
  if (!f.cave && custom_level_loaded) return false;
  if (!f.cave && !game_folder.empty()) plat::set_current_folder(game_folder);
  plat::clear_file_error();
  if (f.cave ? submap_file_usable(f.name.c_str(), 1) : data_file_found(f.name)) return true;
  report_unreadable_data_file(f.name);
  return false;
}

// The network block: machines and slot owners into copies, the flag and
// rock cells into their tables, the sight planes into the fog store; then
// this machine's slot and sight from its saved record.
void read_network_block(stream_reader& s) {
  std::array<std::uint8_t, 4> owners{};
  s.bytes(owners.data(), owners.size());
  std::array<machine_record, 4> machines{};
  for (machine_record& m : machines) {
    decode_machine_record(s.here(), m);
    s.skip(MACHINE_RECORD_SIZE);
  }
  s.nums(flag_home_cells);
  s.nums(rock_home_cells);
  s.num(points_only_mode);
  const std::size_t plane = std::size_t(map_width) * std::size_t(map_height);
  s.bytes(gathered_sight_planes.data(), 4 * plane);
  const std::string own = plat::computer_name().substr(0, machine_record{}.name.size() - 1);
  for (int k = 0; k < 4; ++k) {
    if (owners[std::size_t(k)] == SLOT_FREE) continue;
    const auto& field = machines[std::size_t(k)].name;
    if (std::string(field.data(), strnlen(field.data(), field.size())) != own) continue;
    set_local_side(std::uint8_t(k));
    std::memcpy(visibility_plane, gathered_sight_planes.data() + std::size_t(k) * plane, plane);
    load_level_graphics();
    assign_player_slots(1);
    return;
  }
}

// A state file staged from its copy in the stream; an empty copy stands for
// a file that did not exist. False when it cannot be written.
bool stage_state_copy(staged_files& staged, const std::string& path, const std::uint8_t* data, std::int64_t size) {
  if (size == 0) {
    staged.stage_removal(path);
    return true;
  }
  return staged.stage(path, data, std::size_t(size));
}

}  // namespace

void report_refused_stream() {
  // Nothing was changed: the game goes on without the close request.
  message_box_from_strings(main_view_window, 20734, 20325, plat::MB_OK | plat::MB_TASKMODAL);
}

void report_load_failure(const std::string& path, plat::FileError why) {
  const char* text = res::find_string(20734);
  const char* caption = res::find_string(20325);
  message_box_flagged(main_view_window, with_file_and_error(text, path, why).c_str(), caption,
                      plat::MB_OK | plat::MB_TASKMODAL);
}

int read_save_stream_bytes(const std::vector<std::uint8_t>& image, std::uint8_t full, bool unpacked, const char* title,
                           bool close_failed) {
  return read_save_stream_bytes(image.data(), image.size(), full, unpacked, title, close_failed);
}

int read_save_stream_bytes(const std::uint8_t* image, std::size_t size, std::uint8_t full, bool unpacked,
                           const char* title, bool close_failed) {
  const std::string path = title ? title : "";
  stream_layout layout;
  const stream_check why = check_save_stream(image, size, full, unpacked, &layout);
  if (why != stream_check::ok) {
    report_refused(why);
    return 0;
  }
  const std::int64_t n = layout.cells;
  const std::uint8_t* data = image;
  if (!map_base_present(data)) return 0;

  // Every file the stream carries is written beside its name; only when all
  // are written do they replace the old ones, and only then the world. They
  // stand once the world is read too: a load that fails after they went in
  // place puts the old ones back.
  file_group group;
  staged_files staged;
  std::string last_path = path;
  for (int id = 0; id < roster_size; ++id) {
    char name[64];
    std::snprintf(name, sizeof name, "man_data\\man%d.dat", id);
    name_in_game_folder(last_path, name);
    if (!staged.stage(last_path, data + stream_rosters_at(n) + std::int64_t(id) * unit_record_size,
                      unit_record_size)) {
      report_state_message(20722, last_path);
      return 0;
    }
  }
  if (layout.restart_at >= 0) {
    // The restart snapshot is not needed to play on: without it the load goes on.
    name_in_game_folder(last_path, "restart.map");
    if (!staged.stage(last_path, data + layout.restart_at, std::size_t(layout.restart_bytes)))
      report_state_message(20730, last_path);
  }
  if (layout.submap_at >= 0) {
    name_in_game_folder(last_path, data[7] == 1 ? "outside.dat" : "cave.dat");
    if (!stage_state_copy(staged, last_path, data + layout.submap_at, layout.submap_bytes)) {
      report_state_message(20725, last_path);
      return 0;
    }
  }
  if (layout.base_at >= 0) {
    name_in_game_folder(last_path, "base.dat");
    if (!stage_state_copy(staged, last_path, data + layout.base_at, layout.base_bytes)) {
      report_state_message(fort_state_failure, last_path);
      return 0;
    }
  }
  std::string failed;
  if (!staged.commit(&failed)) {
    report_state_message(failed.ends_with("base.dat") ? fort_state_failure : 20725, failed);
    return 0;
  }

  init_item_names();
  stream_reader header(data, size);
  stream_header(header);
  const std::uint8_t variant = terrain_variant;
  if (!load_map_base()) return 0;

  // The stream keeps the side records of the party's slots only: no other
  // slot keeps an order or a parked plan of the game before.
  forget_every_player_order();
  clear_parked_path_requests();
  stream_reader s(data, size);
  stream_header(s);
  stream_world(s, n);
  s.skip(std::size_t(roster_size) * unit_record_size);
  stream_party(s);
  player_name[sizeof player_name - 1] = 0;
  hero_name[sizeof hero_name - 1] = 0;
  if (selected_unit < 0 || selected_unit >= unit_slots) selected_unit = no_unit;
  load_level_graphics();
  if (layout.network_at >= 0) read_network_block(s);

  stream_reader fort(data, size, std::size_t(layout.fort_bytes_at));
  fort.num(base_building_entered);
  fort.num(base_party_placed);
  fort.num(base_visit_kind);
  stream_reader tail(data, size, std::size_t(layout.tail_at));
  stream_tail(tail, n);
  if (tutorial_mode != 0) tutorial_step_done = 0;
  group.finish();
  if (close_failed) report_state_message(20733, last_path);
  run_after_load_steps(full, base_mode == 0 && !full, variant);
  return 1;
}

int read_save_stream(const char* path, std::uint8_t full) {
  if (!path) return 0;
  std::vector<std::uint8_t> image;
  bool closed = true;
  if (!read_whole_file(path, raw_stream_limit, image, &closed) &&
      (install_folder.empty() || !read_whole_file(install_folder + path, raw_stream_limit, image, &closed)))
    return 0;
  return read_save_stream_bytes(image, full, false, path, !closed);
}
