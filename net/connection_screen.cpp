/*
 * Shows the screen where a player picks a network provider and becomes master or slave, and keeps
 * the provider choice and last master in the registry. open_connection_screen has the network
 * layer list its providers, and enum_service_provider turns each into a table entry and a radio
 * button. A click comes to connection_screen_command, which hosts, joins or goes back to the title
 * screen. Hosting and joining follow one order: choose_provider sets the provider,
 * create_dplay_object makes the session object, and open_or_join_session uses it. A failure in the
 * first two steps rebuilds the screen, while a failed open leaves it up for another try.
 */
#include "net/connection_screen.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/error_boxes.h"
#include "app/call_log.h"
#include "app/registry_helper.h"
#include "app/main_windows.h"
#include "frontend/front_end_screen.h"
#include "frontend/title_screen.h"
#include "gfx/image_reader.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "net/custom_level.h"
#include "net/game_dispatch.h"
#include "net/lobby_dialogs.h"
#include "net/machine_table.h"
#include "net/network.h"
#include "net/session.h"
#include "net/setup_state.h"
#include "platform/system_info.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "ui/game_screen.h"
#include "world/roster.h"

network_settings_record network_settings{};

namespace {

void cannot_connect() {
  char text[128];
  res::load_string(20698, text, int(sizeof text));
  // A session that refused the password says so.
  const std::string said = last_open_result == plat::NET_INVALIDPASSWORD
                               ? std::string(text) + "\nMot de passe incorrect."
                               : std::string(text);
  message_box_call(main_view_window, said, network_caption(), plat::MB_OK);
}

}  // namespace

namespace {

// "Type" as a decimal number; anything else, a negative value or one too
// long to be a provider's index reads 0.
std::int32_t provider_index_of(const char* text) {
  // "2" and "+3" read 2 and 3; "-1", "12x" and an empty text read 0.
  std::int32_t v = 0;
  int digits = 0;
  const char* p = text;
  if (*p == '-') return 0;
  if (*p == '+') ++p;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // Nine digits reach 999999999 at most, which fits in 32 bits. Leading zeros count as digits,
    // so "0000000001" reads 0.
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
  // The index is not compared with the providers present; open_connection_screen does that before
  // it presses a button.
  s->provider_index = provider_index_of(type);
  // A name longer than the field does not fit and reads empty.
  reg_read_string("Network", "Master", "", s->last_master, sizeof s->last_master);
}

void write_network_settings(const network_settings_record& s) {
  reg_write_string("Network", "Type", std::to_string(s.provider_index).c_str());
  char master[sizeof s.last_master] = {};
  // The copy stops one byte short of the zeroed buffer, so the text written is closed even if the
  // field is full.
  std::memcpy(master, s.last_master, sizeof master - 1);
  reg_write_string("Network", "Master", master);
}

void restart_connection_screen() {
  set_class_cursor(CURSOR_ARROW);
  close_network_windows();
  remove_all_floating_windows();
  // With no provider this ends on the title screen, and the setup is still reset after it.
  open_connection_screen();
  reset_net_setup();
}

namespace {

constexpr int PROVIDERS_KEPT = 4;
constexpr int FIRST_PROVIDER_BUTTON = 10;
constexpr int HOST_BUTTON = 100, JOIN_BUTTON = 101, CANCEL_BUTTON = 102;

struct provider_entry {
  plat::NetGuid guid{};
  char name[51] = "";
};
std::array<provider_entry, PROVIDERS_KEPT> providers{};
// Both the number of entries filled and the index of the next one. It must be 0 before an
// enumeration starts.
int provider_count = 0;

// Each provider the layer lists, up to four: its radio button.
bool enum_service_provider(const plat::NetGuid& g, const char* name, void*) {
  // The slot needs no test here: the count starts at 0 and the return value stops the enumeration
  // once it reaches 4.
  provider_entry& p = providers[std::size_t(provider_count)];
  p.guid = g;
  std::memset(p.name, 0, sizeof p.name);
  if (name != nullptr) std::memcpy(p.name, name, strnlen(name, sizeof p.name - 1));
  // The second provider's name goes without its first nine characters
  // (all of it when shorter).
  const std::size_t len = std::strlen(p.name);
  const char* text = provider_count == 1 ? p.name + std::min<std::size_t>(9, len) : p.name;
  const int k = provider_count;
  // Buttons 10 to 13 stand 32 pixels apart, at y 419, 451, 483 and 515; choose_provider finds its
  // entry again from the same numbering.
  create_radio_button(FIRST_PROVIDER_BUTTON + k, 230, 419 + 32 * k, 10, text, '1' + k, 1, 0, 0);
  ++provider_count;
  return provider_count < PROVIDERS_KEPT;
}

// "Problème avec le réseau": the box over the main view.
void network_problem_box() {
  message_box_call(main_view_window, text_of(20696), text_of(20697), plat::MB_OKCANCEL | plat::MB_ICONEXCLAMATION);
}

// The provider whose button is down, else the first; its index becomes
// the "Type" setting. False when there is none.
bool choose_provider() {
  if (provider_count == 0) return false;
  // Entry 0 stands when no button is down, as when the saved index fitted none of the providers.
  int chosen = 0;
  for (int k = 0; k < provider_count; ++k)
    if (is_control_pressed(100, FIRST_PROVIDER_BUTTON + k) != 0) {
      chosen = k;
      break;
    }
  provider_guid = providers[std::size_t(chosen)].guid;
  // Only the record in memory changes here; it lets the screen press the same button when it is
  // next built.
  network_settings.provider_index = chosen;
  // send_file_to_peers sizes its chunks from this: 30000 less 6 leaves 29994 bytes of file in
  // each.
  max_message_size = 30000;
  return true;
}

void draw_connection_screen() {
#if KSN_PALETTE8
  load_pcx_picture(100, ".\\pcx\\sideconn.pcx", 0, 0, 20);
#else
  load_image_into_window(100, nullptr, ".\\tga\\sideconn.tga", nullptr, 0);
#endif
  draw_string_centred(100, text_of(20691), 388, 383, 0, 0);
  save_surface(100);
}

// Only the control's id is used, so press_connection_button can call this with made-up values for
// the other two.
void connection_screen_command(int, int id, int) {
  switch (id) {
    case CANCEL_BUTTON:
      set_class_cursor(CURSOR_ARROW);
      close_network_windows();
      show_title_screen();
      remove_all_floating_windows();
      reset_net_setup();
      return;
    case HOST_BUTTON: connection_host_game(); return;
    case JOIN_BUTTON: connection_join_game(); return;
    default: return;
  }
}

}  // namespace

void open_connection_screen() {
  close_wait_dialog();
  restore_roster_from_backup();
  lobby_launched_flag = 0;
  screen_mode = CONNECTION_SCREEN;
  fit_view_for_screen();
  install_main_view_handlers(draw_connection_screen, connection_screen_command, no_screen_input, no_screen_timer,
                             no_screen_post_draw);
  // The callback fills the table from this count, so a screen built again must start from 0 or it
  // would write past the last entry.
  provider_count = 0;
  plat::net_enumerate_providers(enum_service_provider, nullptr);
  if (provider_count == 0) {
    // Searching again would show the box again without end: the title
    // screen instead.
    network_problem_box();
    show_title_screen();
    return;
  }
  create_text_button(HOST_BUTTON, -10, 0, 3, text_of(20688), 'm', 0, 0x1000);
  create_text_button(JOIN_BUTTON, -10, 0, 3, text_of(20687), 's', 0, 0x1000);
  create_text_button(CANCEL_BUTTON, 0, 0, 3, text_of(20530), 'c', 0, 0x40000001);
  const int saved = network_settings.provider_index;
  // A saved index of 3 with only two providers present presses nothing, and choose_provider then
  // takes the first.
  if (saved >= 0 && saved < provider_count) press_control(100, FIRST_PROVIDER_BUTTON + saved, 0);
  redraw_main_view(1);
}

int press_connection_button(int id) {
  if (screen_mode != CONNECTION_SCREEN || (id != HOST_BUTTON && id != JOIN_BUTTON && id != CANCEL_BUTTON)) return 0;
  // screen_mode is set before the buttons are made, so the mode alone does not prove that the
  // button exists.
  if (find_control(100, id) == 0) return 0;
  connection_screen_command(0, id, 2);
  // The 1 says that the command ran, not that a session was opened.
  return 1;
}

int connection_host_game() {
  // While this flag is set the level file reader refuses other levels, so one left from an earlier
  // game must not stay in force.
  custom_level_loaded = 0;
  if (!choose_provider()) {
    network_problem_box();
    restart_connection_screen();
    return 0;
  }
  char prefix[64];
  res::load_string(20681, prefix, int(sizeof prefix));
  const std::string name = (std::string(prefix) + plat::computer_name()).substr(0, 199);
  if (create_dplay_object() == 0) {
    network_problem_box();
    restart_connection_screen();
    return 0;
  }
  // The session's password, asked of the master: none keeps it open.
  std::string password;
  ask_session_password(true, &password);
  // The password goes to the session object before the session is opened, so the object has to
  // exist by now.
  plat::net_set_password(dplay_session, password);
  // The 1 opens a session as its host; joining passes 0 and no name, as the session is picked from
  // a list.
  if (open_or_join_session(name.c_str(), 1) == 0) {
    cannot_connect();
    close_network_session();
    return 0;
  }
  host_network_game();
  return 1;
}

int connection_join_game() {
  custom_level_loaded = 0;
  if (!choose_provider()) {
    network_problem_box();
    restart_connection_screen();
    return 0;
  }
  if (create_dplay_object() == 0) {
    close_network_session();
    restart_connection_screen();
    cannot_connect();
    return 0;
  }
  // Opening can take a while. A failure puts the arrow back, but after a join the wait cursor is
  // left on, as the master has yet to admit this machine.
  set_class_cursor(CURSOR_WAIT);
  if (open_or_join_session("", 0) == 0) {
    close_network_session();
    set_class_cursor(CURSOR_ARROW);
    cannot_connect();
    return 0;
  }
  // The callbacks are registered only once the session is joined, so a failed try leaves none
  // behind.
  register_game_net_callbacks();
  return 1;
}
