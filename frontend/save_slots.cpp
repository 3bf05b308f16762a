#include "frontend/save_slots.h"

#include <cstdio>
#include <cstring>

#include "app/call_log.h"
#include "app/debug_switches.h"
#include "app/data_files.h"
#include "app/folders.h"
#include "frontend/record_fields.h"
#include "frontend/shop_screen.h"
#include "missions/orders_screen.h"
#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "net/net_log.h"
#include "net/setup_state.h"
#include "platform/files.h"
#include "resources/string_table.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/skill_bar_redraw.h"
#include "world/begin_play.h"
#include "world/file_group.h"
#include "world/level_file.h"
#include "world/level_start.h"
#include "world/map_planes.h"
#include "world/save_stream.h"
#include "world/save_stream_io.h"

std::array<save_slot_record, save_slot_count> save_slot_table{};
std::int32_t save_slot_mode = 0;
std::int32_t chosen_save_slot = 0;

namespace {

enum : int { LOAD_MODE = 0, NET_LEVEL_MODE = 1, NET_SEND_MODE = 2, SAVE_MODE = 3 };

bool slot_valid(int slot) { return slot >= 0 && slot < save_slot_count; }

// Whether a slot's file can be opened; when not, the system's reason is the
// first file error.
bool slot_file_opens(const std::string& file) {
  plat::clear_file_error();
  plat::Hfile f = plat::file_open(file, plat::ACCESS_READ, plat::Disposition::open_existing);
  if (f == nullptr) return false;
  plat::file_close(f);
  return true;
}

// A slot's game in place of the running one. A loaded game was saved
// nowhere yet in this run: "Enregistrer Partie" asks for a slot again rather
// than writing over the slot saved before.
bool load_slot_game(const std::string& file) {
  alloc_map_planes(0);
  if (load_game_file(file.c_str(), 1) != 1) return false;
  alloc_map_planes(0);
  last_chosen_file.clear();
  current_save_slot = -1;
  return true;
}

void load_from_slot(const std::string& file) {
  // The crash save of the loaded game goes to the disk with its files.
  file_group group;
  if (!load_slot_game(file)) return;
  if (screen_mode == ORDERS_SCREEN) open_orders_screen(100, 1);
  else begin_play(0);
  group.finish();
}

// The level goes to the others once it was read here; the game then starts
// on it as "JOUER" starts it (the slaves' "JOUER" with it).
void custom_level_from_slot(const std::string& file) {
  alloc_map_planes(0);
  if (take_custom_level(file)) start_setup_play();
}

// The game just loaded here begins play and goes to the others, unpacked,
// as file 3.
void send_loaded_game() {
  begin_play(0);
  redraw_skill_bar(1);
  if (save_game_file("SaveGame.Net", 0) != 1) return;
  const char* trace = res::find_string(20712);
  net_log_line(trace ? trace : "");
  send_file_to_peers(254, "SaveGame.Net", 3);
}

void send_game_from_slot(const std::string& file) {
  if (load_slot_game(file)) send_loaded_game();
}

}  // namespace

void start_network_saved_game() {
  if (developer_mode != 2) {
    open_save_slot_window(2);
    return;
  }
  if (load_game_dialog(LOAD_NETWORK_GAME) != 0) send_loaded_game();
}

std::vector<std::uint8_t> encode_save_names() {
  std::vector<std::uint8_t> out(save_names_bytes, 0);
  for (std::size_t i = 0; i < save_slot_table.size(); ++i) {
    const save_slot_record& r = save_slot_table[i];
    std::uint8_t* p = out.data() + i * save_slot_bytes;
    std::memcpy(p, r.name.data(), 20);
    std::memcpy(p + 20, r.date.data(), 9);
    std::memcpy(p + 29, r.time.data(), 9);
    p[38] = r.used;
  }
  return out;
}

void decode_save_names(const std::uint8_t* in, std::size_t n) {
  std::vector<std::uint8_t> image(save_names_bytes, 0);
  if (in != nullptr) std::memcpy(image.data(), in, n < save_names_bytes ? n : save_names_bytes);
  for (std::size_t i = 0; i < save_slot_table.size(); ++i) {
    save_slot_record& r = save_slot_table[i];
    const std::uint8_t* p = image.data() + i * save_slot_bytes;
    std::memcpy(r.name.data(), p, 20);
    std::memcpy(r.date.data(), p + 20, 9);
    std::memcpy(r.time.data(), p + 29, 9);
    r.used = p[38];
  }
}

bool read_save_names() {
  make_game_folder_current();
  std::vector<std::uint8_t> bytes;
  if (!read_whole_file(save_names_path, save_names_bytes, bytes)) return false;
  decode_save_names(bytes.data(), bytes.size());
  return true;
}

save_slot_row save_slot_row_of(int slot) {
  save_slot_row row;
  if (!slot_valid(slot)) return row;
  const save_slot_record& r = save_slot_table[std::size_t(slot)];
  row.used = r.used != 0;
  row.name = field_text(r.name.data(), r.name.size());
  row.date = field_text(r.date.data(), r.date.size());
  row.time = field_text(r.time.data(), r.time.size());
  return row;
}

std::string save_slot_file(int slot) {
  if (!slot_valid(slot)) return {};
  char path[32];
  std::snprintf(path, sizeof path, ".\\saves\\game%d.sav", slot);
  return path;
}

bool read_save_names_for_save() {
  if (read_save_names()) return true;
  // Only a file that is not there is an empty list. Any other failure (a
  // link that loops, a device error, no permission) leaves the other
  // slots' names unknown, and a table written now would put them away.
  if (plat::first_file_error() != plat::FileError::missing) {
    // "Les noms des parties enregistrées n'ont pas pu être lus ...", the
    // file and why.
    report_unsaved(22008, save_names_path, 20326);
    return false;
  }
  decode_save_names(nullptr, 0);
  return true;
}

bool write_save_names() {
  note_call("write_save_names");
  if (!slot_valid(current_save_slot)) return true;
  plat::clear_file_error();
  // The other slots as the file holds them now (the key S saves without the
  // list ever read).
  const bool folder = make_record_folder(".\\saves");
  if (folder && !read_save_names_for_save()) return false;
  const std::array<save_slot_record, save_slot_count> before = save_slot_table;
  save_slot_record& r = save_slot_table[std::size_t(current_save_slot)];
  r.used = 1;
  set_field(r.name.data(), r.name.size(), field_text(player_name, sizeof player_name).c_str());
  set_field(r.date.data(), r.date.size(), today_text().c_str());
  set_field(r.time.data(), r.time.size(), now_text().c_str());
  const std::vector<std::uint8_t> image = encode_save_names();
  if (folder && write_whole_file(save_names_path, image.data(), image.size())) return true;
  save_slot_table = before;
  report_state_message(22004, save_names_path);
  return false;
}

int save_game_named(const std::string& path) {
  // The game and its slot's name go in place together, or neither: a slot
  // whose name did not go in would show its game as empty.
  file_group group;
  // A names file that cannot be read refuses the save before the game is
  // written.
  if (developer_mode != 2 && !read_save_names_for_save()) return 0;
  if (save_game_file(path.c_str(), 1) != 1) return 0;
  if (developer_mode != 2 && !write_save_names()) {
    group.undo();
    return 0;
  }
  group.finish();
  return 1;
}

int load_restart_snapshot() {
  const std::string snapshot = game_folder + "\\restart.map";
  return load_game_file(snapshot.c_str(), 0);
}

int save_game_to_slot(int slot) {
  note_call("save_game_to_slot", slot);
  if (!slot_valid(slot)) return 0;
  make_game_folder_current();
  // A saves folder or names file that is there but cannot be reached is
  // told before the folder is made.
  if (developer_mode != 2 && !read_save_names_for_save()) return 0;
  if (!make_record_folder(".\\saves")) return 0;
  const std::string path = save_slot_file(slot);
  const std::int32_t slot_before = current_save_slot;
  current_save_slot = slot;  // the record the names file gets
  if (save_game_named(path) != 1) {
    current_save_slot = slot_before;
    make_game_folder_current();
    return 0;
  }
  last_chosen_file = path;
  return 1;
}

void act_on_save_slot(int slot) {
  if (!slot_valid(slot)) return;
  make_game_folder_current();
  const std::string file = save_slot_file(slot);
  const bool used = save_slot_table[std::size_t(slot)].used != 0;
  // A slot the names list whose file cannot be opened: the load's own
  // message, with the system's reason (the file gone, a link that loops...).
  if (used && save_slot_mode != SAVE_MODE && !slot_file_opens(file)) {
    report_load_failure(file, plat::first_file_error());
    return;
  }
  switch (save_slot_mode) {
    case LOAD_MODE:
      if (used) load_from_slot(file);
      return;
    case NET_LEVEL_MODE:
      if (used) custom_level_from_slot(file);
      return;
    case NET_SEND_MODE:
      if (used) send_game_from_slot(file);
      return;
    case SAVE_MODE:
      // A used slot asks first; its "Oui" saves (save_game_to_slot).
      if (used) show_message_box(38);
      else save_game_to_slot(slot);
      return;
    default: return;
  }
}
