#include "net/custom_level.h"

#include <optional>
#include <vector>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "net/file_transfer.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/files.h"
#include "platform/window.h"
#include "world/level_file.h"
#include "world/save_stream_io.h"

std::uint8_t custom_level_loaded = 0;
std::string received_custom_level_name;

namespace {

// "Le niveau <name> du maître n'a pas pu être chargé. "
const char* level_text = "Le niveau ";
const char* not_loaded_text = " du ma\xEEtre n'a pas pu \xEAtre charg\xE9. ";
const char* not_read_text = "Le fichier n'a pas pu \xEAtre lu.";
const char* not_a_level_text = "Le fichier n'est pas un niveau.";
const char* leaving_text = " Cette machine quitte la partie.";

// Why the level the master sent cannot be played here; empty when it can.
std::string received_level_fault() {
  if (const std::optional<std::string> failure = received_file_failure(0)) return *failure;
  std::vector<std::uint8_t> bytes;
  plat::clear_file_error();
  if (!read_received_file(received_file_path(0), &bytes)) return with_file_error(not_read_text);
  if (!level_image_sound(bytes)) return not_a_level_text;
  return {};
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
  if (fault.empty() && load_custom_level(received_file_path(0))) return true;
  if (!fault.empty()) {
    const std::string name = received_custom_level_name.empty() ? received_file_name(0) : received_custom_level_name;
    const std::string text = level_text + name + not_loaded_text + fault + leaving_text;
    message_box_flagged(main_view_window, text.c_str(), network_caption(), plat::MB_OK);
  }
  custom_level_loaded = 0;
  return false;
}
