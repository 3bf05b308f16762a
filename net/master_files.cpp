#include "net/master_files.h"

#include <optional>

#include "app/data_files.h"
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "net/file_transfer.h"
#include "net/network.h"
#include "platform/files.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "world/save_stream_io.h"

namespace {

constexpr int machine_leaves_text = 22042;  // "Cette machine quitte la partie."

}  // namespace

std::string file_fault_text(int id) {
  const char* s = res::find_string(id);
  return s ? std::string(s) : std::string();
}

std::string received_file_fault(int sender, std::vector<std::uint8_t>* bytes) {
  if (const std::optional<std::string> failure = received_file_failure(sender)) return *failure;
  plat::clear_file_error();
  if (!read_received_file(received_file_path(sender), bytes)) return with_file_error(res::find_string(file_not_read));
  return {};
}

void tell_master_file_not_loaded(int what, const std::string& name, const std::string& why) {
  std::string text = string_with_name(what, name);
  if (!why.empty()) text.append(" ").append(why);
  text.append(" ").append(file_fault_text(machine_leaves_text));
  message_box_flagged(main_view_window, text.c_str(), network_caption(), plat::MB_OK);
}
