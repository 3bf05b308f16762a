/*
 * Checks and carries out the lobby messages of both sides and hands game frames on to play.
 * handle_lobby_message picks a handler by the first byte; the handlers test length, origin and
 * contents before they change anything, and a message that fails goes to drop. The master decides
 * slot_owner_table and machine_table: it changes them on admissions, slot requests and departures,
 * then sends the result, and slaves copy it. Machine indices run without gaps from 0, the
 * master's, so a departure renumbers the later ones. awaiting_admission keeps game frames out
 * until the team message has given this machine its index.
 */
#include "net/lobby_messages.h"

#include <array>
#include <cstring>
#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "frontend/title_screen.h"
#include "net/chat_window.h"
#include "net/game_dispatch.h"
#include "net/lobby_dialogs.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/net_log.h"
#include "net/network.h"
#include "net/session.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "world/map_planes.h"
#include "world/unit_codec.h"

namespace {

// Players refused while the session was full or started; each one's
// notices are swallowed when it goes.
std::array<std::uint32_t, 8> refused_players{};

void drop(const char* reason, const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  net_log_drop(reason, from, m, size);
}

// host_player_id gives 0 without a session, and a sender of 0 must not match that.
bool from_host(std::uint32_t from) { return from != 0 && from == host_player_id(); }

// The machine that sent a lobby message to the master, by its player.
int slave_sender(std::uint32_t from) {
  // Index 0 is the master's own record, so only 1 and up can be a slave.
  const int i = machine_of_player(from);
  return i >= 1 ? i : -1;
}

void on_initial_team(const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  if (size < INITIAL_TEAM_SIZE || !from_host(from) || !awaiting_admission) return drop("team", m, size, from);
  // Same layout as send_initial_team writes: slot, index, count, launched flag, four owners from
  // byte 5, the encoded table from byte 9. It is decoded into a local table, so a bad one leaves
  // machine_table as it was.
  const int slot = m[1], index = m[2], count = m[3];
  std::array<machine_record, 4> table;
  if (count < 1 || count > 4 || index < 1 || index >= count || slot > 3 || !owners_valid(m + 5, count) ||
      !decode_machine_table(m + 9, count, &table))
    return drop("team layout", m, size, from);
  own_machine_index = index;
  connected_machines = count;
  lobby_launched_flag = m[4];
  // The flag is the master's, not this machine's: when the master was launched into the lobby, the
  // slave sets up play here.
  if (lobby_launched_flag != 0) {
    alloc_map_planes(0);
    register_game_net_callbacks();
    network_mode = 2;
  }
  std::memcpy(slot_owner_table.data(), m + 5, 4);
  machine_table = table;
  if (lobby_launched_flag != 0) own_player_id = machine_table[std::size_t(index)].player_id;
  awaiting_admission = 0;
  waiting_flag = 0;
  set_class_cursor(CURSOR_ARROW);
  const std::uint8_t report[3] = {LOBBY_DIFF_REPORT, std::uint8_t(own_machine_index), 0};
  send_lobby_message(DEST_MASTER, report, sizeof report);
  // Last, since it runs until the lobby ends, and index, tables and flags must be in place by
  // then.
  slave_lobby_dialog();
}

void on_dplay_data(const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  if (size < 6 || !from_host(from)) return drop("slots", m, size, from);
  const int count = m[1];
  // While admission is pending the own index is not tested: the master sends the slots to all
  // before the team message, so a newcomer can get this one first.
  if (count < 1 || count > 4 || !owners_valid(m + 2, count) || (!awaiting_admission && own_machine_index >= count))
    return drop("slots layout", m, size, from);
  connected_machines = count;
  std::memcpy(slot_owner_table.data(), m + 2, 4);
  if (slave_lobby_open) fill_side_list();
}

void on_slot_request(const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  const int sender = slave_sender(from);
  if (size < 3 || !is_master_machine() || sender < 0 || m[1] != sender || m[2] > 3)
    return drop("slot request", m, size, from);
  const int wanted = m[2];
  if (slot_owner_table[std::size_t(wanted)] == SLOT_FREE) {
    machine_record& r = machine_table[std::size_t(sender)];
    // The old slot is freed only if the sender still owns it. Owners {0, 2, 1, free} with machine
    // 2 asking for slot 3 become {0, free, 1, 2}.
    if (r.slot < 4 && slot_owner_table[r.slot] == sender) slot_owner_table[r.slot] = SLOT_FREE;
    slot_owner_table[std::size_t(wanted)] = std::uint8_t(sender);
    r.slot = std::uint8_t(wanted);
  }
  // A taken slot changes nothing; the sender sees the owners again either way.
  send_dplay_data();
  refresh_player_list();
  fill_side_list();
}

void on_diff_report(const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  const int sender = slave_sender(from);
  if (size < 3 || !is_master_machine() || sender < 0 || m[1] != sender) return drop("report", m, size, from);
  machine_table[std::size_t(sender)].diff_value = m[2];
}

void on_machine_left(const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  if (size < 6 || !from_host(from) || awaiting_admission) return drop("left", m, size, from);
  const int gone = m[1];
  // count is the number left. gone may equal it, being an old index: with four machines, 1 to 3
  // pass.
  const int count = connected_machines - 1;
  if (gone < 1 || gone > count || gone == own_machine_index || !owners_valid(m + 2, count))
    return drop("left layout", m, size, from);
  // The records after the one that left move down, as on the master.
  for (int i = gone; i < count; ++i) machine_table[std::size_t(i)] = machine_table[std::size_t(i + 1)];
  machine_table[std::size_t(count)] = machine_record{};
  connected_machines = count;
  // With four machines and 1 gone, own index 3 becomes 2. The owners arrive already renumbered and
  // are copied as they are.
  if (own_machine_index > gone) --own_machine_index;
  std::memcpy(slot_owner_table.data(), m + 2, 4);
  if (slave_lobby_open) fill_side_list();
}

void on_net_machine(const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  std::array<machine_record, 4> table;
  const int count = size >= NET_MACHINE_SIZE ? m[1] : 0;
  if (size < NET_MACHINE_SIZE || !from_host(from) || awaiting_admission || count < 1 || count > 4 ||
      own_machine_index >= count || !decode_machine_table(m + 3, count, &table))
    return drop("machines", m, size, from);
  connected_machines = count;
  machine_table = table;
  end_slave_lobby(1);
  open_chat_window();
  game_started_flag = 1;
  if (m[2] == 2) {
    char text[128];
    res::load_string(21827, text, int(sizeof text));
    // No button, no completion, and the timer stopped right after: this box asks nobody and stays
    // until close_wait_dialog is called.
    open_wait_dialog(text, 1, nullptr);
    stop_wait_timeout();
  }
}

void on_refusal(const std::uint8_t* m, std::uint32_t size, std::uint32_t from) {
  if (size < 3 || !from_host(from)) return drop("refusal", m, size, from);
  set_class_cursor(CURSOR_ARROW);
  waiting_flag = 0;
  awaiting_admission = 0;
  // The description is fetched before the session is closed, while there is still a session to
  // ask.
  if (fetch_session_desc() != 0) {
    // The session name is data: it goes into the text, never into a format.
    char format[256];
    res::load_string(21824, format, int(sizeof format));
    std::string text = format;
    const std::size_t at = text.find("%s");
    const std::string name = fetched_session_desc.name.substr(0, 120);
    if (at != std::string::npos) text.replace(at, 2, name);
    message_box_call(main_view_window, text, network_caption(), plat::MB_OK);
  }
  close_network_session();
  if (lobby_launched_flag != 0) show_title_screen();
}

}  // namespace

std::uint32_t host_player_id() { return dplay_session ? plat::net_host_player(dplay_session) : 0; }

// Index 0 is not enough: a joiner from the command line also holds it until it is admitted.
bool is_master_machine() { return own_machine_index == 0 && machine_table[0].flags == 1 && !awaiting_admission; }

void handle_lobby_message(const std::uint8_t* message, std::uint32_t size, std::uint32_t from, std::uint32_t to) {
  if (size == 0) return;
  switch (message[0]) {
    case 1: return;
    case LOBBY_DPLAY_DATA: return on_dplay_data(message, size, from);
    case LOBBY_INITIAL_TEAM: return on_initial_team(message, size, from);
    case LOBBY_SLOT_REQUEST: return on_slot_request(message, size, from);
    case LOBBY_DIFF_REPORT: return on_diff_report(message, size, from);
    case LOBBY_MACHINE_LEFT: return on_machine_left(message, size, from);
    case LOBBY_NET_MACHINE: return on_net_machine(message, size, from);
    case LOBBY_REFUSAL: return on_refusal(message, size, from);
    case LOBBY_OPEN_SLAVE:
      if (!from_host(from)) return drop("open lobby", message, size, from);
      return slave_lobby_dialog();
    default: return receive_game_frame(message, size, from);
  }
}

void receive_game_frame(const std::uint8_t* message, std::uint32_t size, std::uint32_t from) {
  if (size < GAME_FRAME_OVERHEAD) return drop("short", message, size, from);
  game_message_header h;
  decode_game_header(message + 1, h);
  // The length must match exactly: a frame with 10 bytes of payload has size GAME_FRAME_OVERHEAD +
  // 10 and length 10.
  if (h.length != size - GAME_FRAME_OVERHEAD) return drop("length", message, size, from);
  // The sender index must be the machine whose player sent the message.
  if (std::int64_t(h.sender) >= connected_machines || h.sender > 3 || machine_table[h.sender].player_id != from ||
      awaiting_admission)
    return drop("sender", message, size, from);
  if (h.type == MSG_SEND_NOTICE) return drop("notice", message, size, from);
  if (h.type == MSG_GAME_STARTED && h.sender != 0) return drop("not master", message, size, from);
  count_received_bytes(size);
  receive_game_message(h, message + GAME_FRAME_OVERHEAD);
}

void refuse_new_player(std::uint32_t id) {
  refusal_pending = 1;
  for (std::uint32_t& r : refused_players) {
    if (r == 0 || r == id) {
      r = id;
      break;
    }
  }
  const std::uint8_t refusal[3] = {LOBBY_REFUSAL, 0, 0};
  send_dplay_packet(own_player_id, id, refusal, sizeof refusal);
}

// Forgets a refused player and says whether there was one. The loop runs to the end because an id
// can stand in two entries, when an earlier one was freed in between, and because refusal_pending
// depends on the ids that remain. 0 marks an empty entry and never matches.
bool take_refused_player(std::uint32_t id) {
  bool found = false;
  bool others = false;
  for (std::uint32_t& r : refused_players) {
    if (id != 0 && r == id) {
      r = 0;
      found = true;
    }
    others = others || r != 0;
  }
  refusal_pending = others ? 1 : 0;
  return found;
}

void forget_refused_players() {
  refused_players.fill(0);
  refusal_pending = 0;
}

void admit_new_player(std::uint32_t id, const char* short_name) {
  const int n = connected_machines;
  int slot = 0;
  while (slot < 4 && slot_owner_table[std::size_t(slot)] != SLOT_FREE) ++slot;
  if (n < 1 || n >= 4 || slot >= 4) {
    refuse_new_player(id);
    return;
  }
  // n is both the old count and the new index. Owners {0, free, 1, free} and n 2 give slot 1 to
  // machine 2.
  slot_owner_table[std::size_t(slot)] = std::uint8_t(n);
  fill_side_list();
  machine_record& r = machine_table[std::size_t(n)];
  r = machine_record{};
  r.slot = std::uint8_t(slot);
  r.player_id = id;
  set_machine_name(r, short_name);
  // Raised before the sends: send_initial_team refuses an index not below the count.
  connected_machines = n + 1;
  send_dplay_data();
  refresh_player_list();
  send_initial_team(n);
}

void send_initial_team(int index) {
  if (index < 1 || index >= connected_machines || index > 3) return;
  const machine_record& r = machine_table[std::size_t(index)];
  std::uint8_t team[INITIAL_TEAM_SIZE] = {};
  team[0] = LOBBY_INITIAL_TEAM;
  team[1] = r.slot;
  team[2] = std::uint8_t(index);
  team[3] = std::uint8_t(connected_machines);
  team[4] = std::uint8_t(lobby_launched_flag);
  std::memcpy(team + 5, slot_owner_table.data(), 4);
  encode_machine_table(team + 9);
  send_dplay_packet(own_player_id, r.player_id, team, sizeof team);
}

int send_dplay_data() {
  std::uint8_t data[6] = {LOBBY_DPLAY_DATA, std::uint8_t(connected_machines)};
  std::memcpy(data + 2, slot_owner_table.data(), 4);
  return send_lobby_message(DEST_ALL, data, sizeof data);
}

void remove_departed_machine(int index) {
  if (index < 1 || index >= connected_machines) return;
  const std::uint8_t slot = machine_table[std::size_t(index)].slot;
  // Freed before the renumbering, after which the index belongs to the next machine. Owners {0, 2,
  // 1, free} with 1 leaving become {0, 2, free, free}, then {0, 1, free, free}.
  if (slot < 4 && slot_owner_table[slot] == index) slot_owner_table[slot] = SLOT_FREE;
  // Owners above the index move down with their records before anybody
  // hears of it, or a later admission would give one machine two slots.
  for (std::uint8_t& o : slot_owner_table)
    if (o != SLOT_FREE && o > index) --o;
  for (int i = index; i + 1 < connected_machines; ++i)
    machine_table[std::size_t(i)] = machine_table[std::size_t(i + 1)];
  machine_table[std::size_t(connected_machines - 1)] = machine_record{};
  --connected_machines;
  std::uint8_t left[6] = {LOBBY_MACHINE_LEFT, std::uint8_t(index)};
  std::memcpy(left + 2, slot_owner_table.data(), 4);
  send_lobby_message(DEST_ALL, left, sizeof left);
  refresh_player_list();
  fill_side_list();
}

// The slot request of machine 0, done directly. A slot taken or out of range changes nothing, but
// the owners go out either way.
void master_choose_slot(int slot) {
  if (slot >= 0 && slot < 4 && slot_owner_table[std::size_t(slot)] == SLOT_FREE) {
    const std::uint8_t old = machine_table[0].slot;
    if (old < 4 && slot_owner_table[old] == 0) slot_owner_table[old] = SLOT_FREE;
    slot_owner_table[std::size_t(slot)] = 0;
    machine_table[0].slot = std::uint8_t(slot);
  }
  send_dplay_data();
}

// Only asks: the tables here change when the master's owners come back.
void slave_choose_slot(int slot) {
  if (slot < 0 || slot > 3) return;
  const std::uint8_t request[3] = {LOBBY_SLOT_REQUEST, std::uint8_t(own_machine_index), std::uint8_t(slot)};
  send_lobby_message(DEST_MASTER, request, sizeof request);
}
