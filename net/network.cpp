/*
 * Holds the network module's shared state and takes it from start-up to shutdown. init_network
 * clears the flags and message handlers, keeps the window and caption for later boxes, then reads
 * the settings and opens the log; shutdown_network closes the session and writes the settings
 * back.
 */
#include "net/network.h"

#include <string>
#include "net/connection_screen.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/net_script.h"
#include "net/session.h"
#include "platform/backend.h"

std::int32_t network_mode = 0;
std::int32_t own_machine_index = 0;
std::uint8_t receive_polling = 0;
std::uint8_t corrupt_message_flag = 0;

namespace {
plat::Hwnd parent_window = nullptr;
std::string caption;
}  // namespace

int init_network(plat::Hinstance, plat::Hwnd main_view, const char* main_view_class) {
  network_mode = 0;
  own_machine_index = 0;
  connected_machines = 0;
  receive_polling = 0;
  corrupt_message_flag = 0;
  parent_window = main_view;
  caption = main_view_class != nullptr ? main_view_class : "";
  set_game_message_handlers(nullptr, nullptr, nullptr);
  read_network_settings(&network_settings);
  net_log_open();
  if (plat::platform_config().backend == plat::Backend::headless) register_net_script_commands();
  return 1;
}

int shutdown_network() {
  // This also ends the session, which may still log the machine table, so the log closes last.
  close_network_windows();
  write_network_settings(network_settings);
  net_log_close();
  return 1;
}


plat::Hwnd network_parent() { return parent_window; }
const char* network_caption() { return caption.c_str(); }
