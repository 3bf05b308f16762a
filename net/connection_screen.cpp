#include "net/connection_screen.h"

#include <cstring>
#include <string>
#include "app/floating_window_lifecycle.h"
#include "app/error_boxes.h"
#include "app/call_log.h"
#include "app/registry_helper.h"
#include "app/main_windows.h"
#include "frontend/title_screen.h"
#include "net/custom_level.h"
#include "net/game_dispatch.h"
#include "net/lobby_dialogs.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/session.h"
#include "platform/system_info.h"
#include "platform/window.h"
#include "resources/string_table.h"

network_settings_record network_settings{};

namespace {

bool first_provider(const plat::NetGuid& g, const char*, void* context) {
  *static_cast<plat::NetGuid*>(context) = g;
  return false;
}

void cannot_connect() {
  char text[128];
  res::load_string(20698, text, int(sizeof text));
  message_box_call(main_view_window, text, network_caption(), plat::MB_OK);
}

}  // namespace

namespace {

// "Type" as a decimal number; anything else, a negative value or one too
// long to be a provider's index reads 0.
std::int32_t provider_index_of(const char* text) {
  std::int32_t v = 0;
  int digits = 0;
  const char* p = text;
  if (*p == '-') return 0;
  if (*p == '+') ++p;
  for (; *p >= '0' && *p <= '9'; ++p) {
    if (++digits > 9) return 0;
    v = v * 10 + (*p - '0');
  }
  return digits == 0 || *p != '\0' ? 0 : v;
}

}  // namespace

void read_network_settings(network_settings_record* s) {
  *s = network_settings_record{};
  char type[200];
  reg_read_string("Network", "Type", "1", type, sizeof type);
  s->provider_index = provider_index_of(type);
  // A name longer than the field does not fit and reads empty.
  reg_read_string("Network", "Master", "", s->last_master, sizeof s->last_master);
}

void write_network_settings(const network_settings_record& s) {
  reg_write_string("Network", "Type", std::to_string(s.provider_index).c_str());
  char master[sizeof s.last_master] = {};
  std::memcpy(master, s.last_master, sizeof master - 1);
  reg_write_string("Network", "Master", master);
}

void restart_connection_screen() {
  set_class_cursor(CURSOR_ARROW);
  close_network_windows();
  remove_all_floating_windows();
  show_title_screen();
}

void open_connection_screen() { note_call("open_connection_screen"); }

void choose_network_provider() {
  plat::NetGuid g{};
  plat::net_enumerate_providers(first_provider, &g);
  provider_guid = g;
  max_message_size = 30000;
}

int connection_host_game() {
  lobby_launched_flag = 0;  // as the screen's opening does
  custom_level_loaded = 0;
  choose_network_provider();
  char prefix[64];
  res::load_string(20681, prefix, int(sizeof prefix));
  const std::string name = std::string(prefix) + plat::computer_name();
  if (create_dplay_object() == 0) {
    restart_connection_screen();
    return 0;
  }
  if (open_or_join_session(name.c_str(), 1) == 0) {
    cannot_connect();
    close_network_session();
    return 0;
  }
  host_network_game();
  return 1;
}

int connection_join_game() {
  lobby_launched_flag = 0;
  custom_level_loaded = 0;
  choose_network_provider();
  if (create_dplay_object() == 0) {
    close_network_session();
    restart_connection_screen();
    cannot_connect();
    return 0;
  }
  set_class_cursor(CURSOR_WAIT);
  if (open_or_join_session("", 0) == 0) {
    close_network_session();
    set_class_cursor(CURSOR_ARROW);
    cannot_connect();
    return 0;
  }
  register_game_net_callbacks();
  return 1;
}
