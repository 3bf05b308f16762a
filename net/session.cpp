/*
 * Runs the life of a network session: creating the session object, hosting or joining, leaving and
 * closing. create_dplay_object comes first, since open_or_join_session gives up without an object.
 * The shared handle dplay_session tells the other code whether there is a session, and
 * close_network_session sets it back to null with the state that belonged to it.
 * close_network_windows adds the lobbies, chat and wait dialog to that. A player who leaves
 * notifies the master first, and a timer does the closing.
 */
#include "net/session.h"

#include <cstring>
#include "app/main_windows.h"
#include "net/chat_window.h"
#include "net/connection_screen.h"
#include "net/file_transfer.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_messages.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "platform/system_info.h"
#include "platform/window.h"

plat::NetHandle dplay_session = nullptr;
plat::NetSessionDesc fetched_session_desc{};
std::int32_t session_desc_fetched = 0;
std::uint8_t awaiting_admission = 0;
int last_open_result = plat::NET_OK;

namespace {

std::uintptr_t leave_timer_id = 0;
int leave_quit_flag = 0;

void own_computer_name(machine_record& r) { set_machine_name(r, plat::computer_name().c_str()); }

void leave_timer_proc(plat::Hwnd, std::uint32_t, std::uintptr_t, std::uint32_t) {
  // Killed before anything else, so that the leave is carried out once.
  plat::kill_timer(nullptr, leave_timer_id);
  leave_timer_id = 0;
  close_network_windows();
  if (leave_quit_flag != 0) plat::destroy_window(network_parent());
  else restart_connection_screen();
}

}  // namespace

int create_dplay_object() {
  game_started_flag = 0;
  connected_machines = 0;
  forget_refused_players();
  // Closing an old object stops the receive timer and sets network_mode to 0, so it must come
  // before both are set for the new one.
  if (dplay_session != nullptr) close_network_session();
  plat::NetHandle s = plat::net_create(provider_guid);
  if (s == nullptr) return 0;
  dplay_session = s;
  start_receive_timer(0);
  network_mode = 2;
  return 1;
}

int open_or_join_session(const char* name, int host) {
  // Reset first: a result of 0 with NET_OK still here means that something other than the opening
  // failed, such as a cancelled session choice or password.
  last_open_result = plat::NET_OK;
  if (dplay_session == nullptr) return 0;
  machine_table = {};
  slot_owner_table.fill(SLOT_FREE);
  own_computer_name(machine_table[0]);
  plat::NetSessionDesc desc;
  desc.application = provider_guid;
  if (host != 0) {
    desc.flags = plat::NET_SESSION_MIGRATEHOST | plat::NET_SESSION_KEEPALIVE;
    desc.max_players = plat::NET_MAX_PLAYERS;
    desc.name = name != nullptr ? name : "";
    last_open_result = plat::net_open(dplay_session, desc, true);
    if (last_open_result != plat::NET_OK) return 0;
    own_machine_index = 0;
    if (plat::net_create_player(dplay_session, machine_table[0].name.data(), &own_player_id) != plat::NET_OK) return 0;
    machine_table[0].slot = 0;
    machine_table[0].flags = 1;
    awaiting_admission = 0;
  } else {
    set_class_cursor(CURSOR_ARROW);
    if (!choose_session_to_join()) return 0;
    desc.instance = session_to_join;
    std::string password;
    // The password has to be set before the session is opened; a cancelled question skips the
    // setting and ends the join.
    if (session_to_join_asks_password &&
        (!ask_session_password(false, &password) || plat::net_set_password(dplay_session, password) != plat::NET_OK))
      return 0;
    last_open_result = plat::net_open(dplay_session, desc, false);
    if (last_open_result != plat::NET_OK) return 0;
    if (plat::net_create_player(dplay_session, machine_table[0].name.data(), &own_player_id) != plat::NET_OK) return 0;
    // A joining machine keeps itself in record 0 while it waits for admission, without the slot
    // and flag that the host gives itself.
    own_machine_index = 0;
    awaiting_admission = 1;
  }
  machine_table[0].player_id = own_player_id;
  // Relies on the count having been zeroed by create_dplay_object.
  connected_machines += 1;
  start_receive_timer(0);
  std::uint32_t biggest = 0;
  // The limit is only ever lowered: a buffer of 1000 gives 960 if the limit was higher. The test
  // for 40 keeps the unsigned subtraction below from wrapping.
  if (plat::net_max_buffer_size(dplay_session, &biggest) == plat::NET_OK && biggest >= 40 &&
      std::int64_t(biggest) - 40 < max_message_size)
    max_message_size = std::int32_t(biggest - 40);
  net_log_table_if_changed();
  return 1;
}

int destroy_own_player() {
  int ok = 0;
  if (dplay_session != nullptr && own_player_id != 0)
    ok = plat::net_destroy_player(dplay_session, own_player_id) == plat::NET_OK ? 1 : 0;
  // The id is forgotten even when destroying the player failed, so a second call does not try
  // again.
  own_player_id = 0;
  stop_receive_timer();
  return ok;
}

int close_network_session() {
  // The player can only be destroyed while the session object still exists, so this precedes the
  // close. The result tells only whether the close succeeded; the state is reset in any case, also
  // without a session.
  destroy_own_player();
  int ok = 0;
  if (dplay_session != nullptr) {
    const int closed = plat::net_close(dplay_session);
    plat::net_release(dplay_session);
    ok = closed == plat::NET_OK ? 1 : 0;
  }
  // The null also ends the loop in receive_network_messages when a handler closed the session from
  // inside it.
  dplay_session = nullptr;
  // What was under way, or failed, belongs to the session that ended.
  drop_all_file_transfers();
  fetched_session_desc = plat::NetSessionDesc{};
  session_desc_fetched = 0;
  awaiting_admission = 0;
  network_mode = 0;
  connected_machines = 0;
  net_log_table_if_changed();
  return ok;
}

void close_network_windows() {
  end_slave_lobby(1);
  end_master_lobby(0);
  close_chat_window();
  // A wait for the others (the start's "Attendez...") ends with the game it
  // waited in; it would stay over the screen that follows.
  close_wait_dialog();
  stop_wait_timeout();
  stop_receive_timer();
  close_network_session();
  network_mode = 0;
}

int fetch_session_desc() {
  // Cleared first, so that a failed fetch does not leave an older description marked as valid.
  session_desc_fetched = 0;
  if (dplay_session == nullptr) return 0;
  if (plat::net_get_session_desc(dplay_session, &fetched_session_desc) != plat::NET_OK) return 0;
  session_desc_fetched = 1;
  return 1;
}

int enum_network_players(plat::NetPlayerCallback callback, void* context) {
  if (dplay_session == nullptr) return 0;
  return plat::net_enum_players(dplay_session, callback, context) == plat::NET_OK ? 1 : 0;
}

void send_leave_request(int quit) {
  const std::uint8_t leave[2] = {std::uint8_t(own_machine_index), std::uint8_t(quit != 0 ? 1 : 0)};
  send_game_message(16, DEST_MASTER, leave, sizeof leave);
  set_class_cursor(CURSOR_WAIT);
  waiting_flag = 1;
  leave_quit_flag = quit;
  // A second request starts the 6 seconds again, and its quit flag replaces the first.
  if (leave_timer_id != 0) plat::kill_timer(nullptr, leave_timer_id);
  // The session stays open until the timer fires, and it is then closed whether or not the master
  // has answered.
  leave_timer_id = plat::set_timer(nullptr, 0, 6000, leave_timer_proc);
}
