/*
 * Turns command-line options into a running lobby in three stages. take_lobby_options parses them
 * into a request, connect_via_lobby opens or joins the session that lobby_launch describes, and
 * start_lobbied_game brings up the lobby. The host fills machine_table from the players listed and
 * opens its own lobby; a joiner only registers its handlers and stays at provisional index 0 until
 * the master's team message gives it a place. Failures while connecting go through lobby_failed,
 * which closes the session and clears both lobby flags.
 */
#include "net/lobby_launch.h"

#include <cstdlib>
#include <cstring>
#include "app/error_boxes.h"
#include "frontend/title_screen.h"
#include "net/game_dispatch.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_messages.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/session.h"
#include "platform/net_session.h"
#include "platform/system_info.h"
#include "resources/string_table.h"
#include "world/level_state.h"
#include "world/map_planes.h"

lobby_launch_request lobby_launch{};
std::int32_t lobby_host_flag = 0;

namespace {

constexpr std::uint16_t DEFAULT_PORT = 22350;

// "1" to "65535" and nothing else.
bool port_of(const std::string& text, std::uint16_t* out) {
  // Five characters keep v at 99999 or less, so it cannot overflow; "65536" passes here and fails
  // the range check.
  if (text.empty() || text.size() > 5) return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > 65535) return false;
  *out = std::uint16_t(v);
  return true;
}

// HOST, HOST:PORT, [V6] or [V6]:PORT.
bool take_address(const std::string& text, lobby_launch_request* r) {
  std::string host = text, port;
  if (!text.empty() && text[0] == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string::npos || close < 2) return false;
    // The brackets stay in the host: "[::1]:2300" gives "[::1]" and "2300".
    host = text.substr(0, close + 1);
    const std::string after = text.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return false;
      port = after.substr(1);
      if (port.empty()) return false;
    }
  } else if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
    // Split at the first colon, so a bare IPv6 address fails: "::1" leaves the host empty,
    // "fe80::1" the port ":1".
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) return false;
  }
  if (host.empty() || host.find_first_of(" \t") != std::string::npos) return false;
  if (!port.empty() && !port_of(port, &r->port)) return false;
  r->address = host;
  return true;
}

// The port given with the address goes first, then KSN_NET_PORT if it reads as a port, then the
// default.
std::uint16_t join_port() {
  if (lobby_launch.port != 0) return lobby_launch.port;
  std::uint16_t p = 0;
  const char* env = std::getenv("KSN_NET_PORT");
  return env != nullptr && port_of(env, &p) ? p : DEFAULT_PORT;
}

std::string player_name() {
  const std::string n = lobby_launch.name.empty() ? plat::computer_name() : lobby_launch.name;
  return n.substr(0, LOBBY_NAME_KEPT);
}

// Every failure: the one box, nothing of the session left.
int lobby_failed() {
  error_box("Lobby Failed");
  close_network_session();
  lobby_launched_flag = 0;
  lobby_host_flag = 0;
  return 0;
}

bool first_session(const plat::NetSessionDesc& d, void* context) {
  *static_cast<plat::NetSessionDesc*>(context) = d;
  return false;
}

// The own record and player under the lobby's name.
bool create_own_player(const std::string& name) {
  // The tables start empty with this machine in record 0, on a joiner as well, until
  // on_initial_team replaces them.
  machine_table = {};
  slot_owner_table.fill(SLOT_FREE);
  set_machine_name(machine_table[0], name.c_str());
  if (plat::net_create_player(dplay_session, machine_table[0].name.data(), &own_player_id) != plat::NET_OK)
    return false;
  machine_table[0].player_id = own_player_id;
  return true;
}

bool host_session(const std::string& name) {
  char prefix[64];
  res::load_string(20681, prefix, int(sizeof prefix));
  plat::NetSessionDesc d;
  d.flags = plat::NET_SESSION_MIGRATEHOST | plat::NET_SESSION_KEEPALIVE;
  d.application = provider_guid;
  d.max_players = plat::NET_MAX_PLAYERS;
  d.name = std::string(prefix) + name;
  if (plat::net_open(dplay_session, d, true) != plat::NET_OK || !create_own_player(name)) return false;
  // is_master_machine asks for this flag, index 0 and no pending admission together.
  machine_table[0].flags = 1;
  own_machine_index = 0;
  awaiting_admission = 0;
  return true;
}

bool join_session(const std::string& name) {
  if (plat::net_direct_session_queries(dplay_session, lobby_launch.address, join_port()) != plat::NET_OK) return false;
  plat::NetSessionDesc found;
  // The listing can succeed with no session found; the instance is then still null.
  if (plat::net_enum_sessions(dplay_session, provider_guid, first_session, &found) != plat::NET_OK ||
      found.instance.is_null())
    return false;
  plat::NetSessionDesc d;
  d.application = provider_guid;
  d.instance = found.instance;
  if (plat::net_open(dplay_session, d, false) != plat::NET_OK || !create_own_player(name)) return false;
  own_machine_index = 0;
  awaiting_admission = 1;
  return true;
}

// A player of the session, in the host's table: itself first, then the
// others as they are listed, four at most.
bool enum_lobby_player(std::uint32_t id, const char* short_name, void*) {
  if (connected_machines >= 4) return false;
  // connected_machines counts only the others during the listing, so they take 1, 2 and 3 in order
  // whether the own player is listed first or not. The caller adds the own machine afterwards: two
  // others give 2, then 3.
  const int index = id == own_player_id ? 0 : connected_machines + 1;
  if (index > 3) return false;
  machine_record& r = machine_table[std::size_t(index)];
  r = machine_record{};
  r.flags = index == 0 ? 1 : 0;
  // The own player goes by the lobby's name (the session lists it unnamed).
  char name[LOBBY_NAME_KEPT + 1] = {};
  const std::string own = player_name();
  const char* given = index == 0 ? own.c_str() : short_name;
  // The buffer is one byte longer and zeroed, so a name cut at 19 characters still ends in a zero.
  if (given != nullptr) std::memcpy(name, given, strnlen(given, LOBBY_NAME_KEPT));
  set_machine_name(r, name);
  r.player_id = id;
  r.slot = std::uint8_t(index);
  slot_owner_table[std::size_t(index)] = std::uint8_t(index);
  if (index != 0) ++connected_machines;
  return true;
}

}  // namespace

// Errors set bad rather than stopping the walk, so the later options are still taken out;
// connect_via_lobby then refuses the request.
std::vector<std::string> take_lobby_options(const std::vector<std::string>& args, lobby_launch_request* out) {
  lobby_launch_request r;
  std::vector<std::string> rest;
  bool named = false, mode = false, secret = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      rest.push_back(a);
      continue;
    }
    r.present = 1;
    // A value may not begin with "--": in "--name --host" the name is bad and --host is still read
    // as an option.
    const bool has_value = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
    if (a == "--host") {
      // mode is shared with --join, so either one twice, or both, is bad.
      r.bad |= mode ? 1 : 0;
      mode = true;
      r.host = 1;
    } else if (a == "--join") {
      r.bad |= mode || !has_value ? 1 : 0;
      mode = true;
      r.host = 0;
      if (has_value && !take_address(args[++i], &r)) r.bad = 1;
    } else if (a == "--name") {
      r.bad |= named || !has_value ? 1 : 0;
      named = true;
      if (has_value) {
        r.name = args[++i].substr(0, LOBBY_NAME_KEPT);
        if (r.name.empty()) r.bad = 1;
      }
    } else if (a == "--password") {
      r.bad |= secret || !has_value ? 1 : 0;
      secret = true;
      if (has_value) {
        r.password = args[++i];
        if (r.password.empty()) r.bad = 1;
      }
    } else {
      // Its value is not consumed: the "x" of "--foo x" lands in rest.
      r.bad = 1;  // an option of no lobby
    }
  }
  // A name or password alone does not say whether to host or join.
  if (r.present != 0 && !mode) r.bad = 1;
  *out = r;
  return rest;
}

// Returns 1 with a session open; 0 stands both for no request and for a failure already reported.
// The password is set before the session is opened.
int connect_via_lobby() {
  lobby_host_flag = 0;
  if (lobby_launch.present == 0) return 0;
  if (lobby_launch.bad != 0) return lobby_failed();
  provider_guid = plat::NET_PROVIDER_TCP;
  max_message_size = 30000;
  if (create_dplay_object() == 0 || plat::net_set_password(dplay_session, lobby_launch.password) != plat::NET_OK)
    return lobby_failed();
  const std::string name = player_name();
  lobby_host_flag = lobby_launch.host;
  if (!(lobby_launch.host != 0 ? host_session(name) : join_session(name))) return lobby_failed();
  lobby_launched_flag = 1;
  connected_machines = 1;
  return 1;
}

void start_lobbied_game() {
  // The sides picture stands behind the lobby, and the level is the one the
  // title screen leaves, as when the lobby is reached from there.
  draw_title_screen();
  level_number = 1;
  fetch_session_desc();
  start_receive_timer(0);
  max_message_size = 30000;
  if (lobby_host_flag == 0) {
    // A joiner waits for the master's admission, with the handlers of play.
    alloc_map_planes(1);
    register_game_net_callbacks();
    return;
  }
  game_started_flag = 0;
  connected_machines = 0;
  slot_owner_table.fill(SLOT_FREE);
  enum_network_players(enum_lobby_player, nullptr);
  connected_machines += 1;
  own_machine_index = 0;
  network_mode = 2;
  // A player already in the session is admitted by the listing: it learns
  // its place as a later one does, before its lobby opens.
  for (int i = 1; i < connected_machines; ++i) send_initial_team(i);
  const std::uint8_t open_lobby = LOBBY_OPEN_SLAVE;
  send_lobby_message(DEST_ALL, &open_lobby, 1);
  send_dplay_data();
  alloc_map_planes(0);
  net_log_table_if_changed();  // the host's table before anybody joins
  // Last, because the lobby is modal and the tables and planes must be ready before it.
  host_network_game();
}
