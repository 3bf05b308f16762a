#include "net/master_files.h"

#include <optional>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "net/file_transfer.h"
#include "net/network.h"
#include "net/session.h"
#include "net/unit_replication.h"
#include "platform/files.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "world/begin_play.h"
#include "world/save_stream.h"
#include "world/save_stream_io.h"

namespace {

constexpr int machine_leaves_text = 22042;  // "Cette machine quitte la partie."

}  // namespace

std::string file_fault_text(int id) {
  const char* s = res::find_string(id);
  return s ? std::string(s) : std::string();
}

std::string file_fault_with_path(int id, const std::string& game_path) {
  return with_file_and_error(res::find_string(id), game_path);
}

std::string received_file_fault(int sender, std::vector<std::uint8_t>* bytes) {
  if (const std::optional<std::string> failure = received_file_failure(sender)) return *failure;
  // A received file never grows past the limit: one that did is no file of
  // the master's.
  bool closed = true;
  if (!read_whole_file(received_file_path(sender), FILE_RECEIVE_MAX + 1, *bytes, &closed) || !closed ||
      bytes->size() > FILE_RECEIVE_MAX)
    return file_fault_with_path(file_not_read, received_file_path(sender));
  return {};
}

void leave_without_master_file(int what, const std::string& name, const std::string& why, held_boxes* held) {
  // The others' worlds stand still until the leave comes: it does not wait
  // for the player's answer.
  send_leave_request(0);
  if (held != nullptr) held->show();
  // Only the master (machine 0) sends files.
  std::string text = string_with_name(what, name.empty() ? received_file_name(0) : name);
  if (!why.empty()) text.append(" ").append(why);
  text.append(" ").append(file_fault_text(machine_leaves_text));
  message_box_flagged(main_view_window, text.c_str(), network_caption(), plat::MB_OK);
}

bool play_received_saved_game(int sender, const std::string& name) {
  std::vector<std::uint8_t> bytes;
  std::string fault = received_file_fault(sender, &bytes);
  // Checked as the load checks it, before anything is taken: the load's own
  // message would say nothing of the master or of leaving.
  if (fault.empty() && check_save_stream(bytes.data(), bytes.size(), 0, false, nullptr) != stream_check::ok)
    fault = file_fault_text(file_not_a_game);
  if (!fault.empty()) {
    leave_without_master_file(master_game_not_loaded, name, fault);
    return false;
  }
  // What the load tells of a failure waits for the leave.
  held_boxes held;
  plat::clear_file_error();
  if (load_game_file(received_file_path(sender).c_str(), 0) == 1) {
    held.show();
    reset_replication();
    begin_play(1);
    return true;
  }
  // The load told what failed; the disk's reason, when it gave one, again.
  leave_without_master_file(master_game_not_loaded, name, with_file_error(""), &held);
  return false;
}
