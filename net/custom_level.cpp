#include "net/custom_level.h"

#include <vector>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "net/file_transfer.h"
#include "net/master_files.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "world/level_file.h"
#include "world/save_stream_io.h"

std::uint8_t custom_level_loaded = 0;
std::string received_custom_level_name;

namespace {

// Why the level the master sent cannot be played here; empty when it can.
std::string received_level_fault() {
  std::vector<std::uint8_t> bytes;
  const std::string fault = received_file_fault(0, &bytes);
  if (!fault.empty()) return fault;
  return level_image_sound(bytes) ? std::string() : file_fault_text(file_not_a_level);
}

}  // namespace

bool load_custom_level(const std::string& path) {
  const std::uint8_t before = custom_level_loaded;
  custom_level_loaded = 0;
  const bool read = load_level_file(path.c_str(), 1) != 0;
  custom_level_loaded = read ? 1 : before;
  if (read && network_mode != 0) {
    // The file's side byte and unit counts are a single player's: each
    // machine keeps its own player slot and the network game's slots.
    assign_player_sides(1, 0);
    assign_player_slots(true);
  }
  // The reader tells of a file it could not read or decode, not of one
  // that is not there.
  if (!read && !data_file_found(path)) report_unreadable_data_file(path);
  return read;
}

bool take_custom_level(const std::string& path) {
  if (!load_custom_level(path)) return false;
  send_file_to_peers(DEST_OTHERS, path.c_str(), 5);
  return true;
}

bool load_received_custom_level() {
  // Checked before it is taken: the level's own load would tell of a bad
  // file as of a bad saved game and ask to quit the program.
  const std::string fault = received_level_fault();
  if (!fault.empty()) {
    custom_level_loaded = 0;
    leave_without_master_file(master_level_not_loaded, received_custom_level_name, fault);
    return false;
  }
  // What the load tells of a failure waits for the leave.
  held_boxes held;
  if (load_custom_level(received_file_path(0))) return true;
  custom_level_loaded = 0;
  leave_without_master_file(master_level_not_loaded, received_custom_level_name, with_file_error(""), &held);
  return false;
}
