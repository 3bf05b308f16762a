/*
 * Takes a hosted game from the lobby into play through messages between the master, machine 0, and
 * the slaves. send_game_start opens the set-up everywhere; each machine then reports 101 through
 * show_network_wait, and receive_ready counts them on the master. The last report makes the master
 * start play and send 102, the slaves answer 104, and finish_start releases everyone with 105. The
 * two counting rounds share step, counted and ready_count, which reset_ready_count must clear
 * before a new game's first report. The remaining handlers keep names, speed, claims and passed-on
 * files in agreement.
 */
#include "net/start_handshake.h"

#include "net/file_transfer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/control_state.h"
#include "app/error_boxes.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "frontend/leader_choice.h"
#include "frontend/recruit_screen.h"
#include "frontend/shop_screen.h"
#include "frontend/volunteers.h"
#include "net/chat_window.h"
#include "net/game_dispatch.h"
#include "net/lobby_dialogs.h"
#include "net/lobby_messages.h"
#include "net/machine_table.h"
#include "net/master_files.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/custom_level.h"
#include "net/file_transfer.h"
#include "net/payload_reader.h"
#include "net/session.h"
#include "net/setup_state.h"
#include "net/skirmish.h"
#include "net/unit_replication.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "world/begin_play.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/save_stream.h"

std::int32_t ready_count = 0;
std::uint8_t master_ready = 0;
// At most 15 characters are copied in, so the last byte stays zero and ends the text.
std::array<char, 16> custom_level_name{};

namespace {

// The screens some set-up messages redraw.
constexpr std::uint8_t setup_screen_mode = 14;
constexpr std::uint8_t shop_screen_mode = 15;
constexpr std::uint8_t handshake_recruit_screen_mode = 16;
constexpr int claim_slots = 46;  // character_claims

// The handshake's step: the 101s, the 104s, then nothing until the next
// hosted game. Each machine counts once a step.
enum class ready_step : std::uint8_t { reports, starts, done };
ready_step step = ready_step::reports;
std::uint8_t counted = 0;  // bit per machine

// Sender 2 sets bit 4 of the mask; its second report in the same step finds the bit set and is
// refused, so one machine repeating itself cannot stand in for another. The sender must be 0 to 7,
// the bits the mask has.
bool count_once(int sender) {
  const std::uint8_t bit = std::uint8_t(1u << sender);
  if ((counted & bit) != 0) return false;
  counted = std::uint8_t(counted | bit);
  ++ready_count;
  return true;
}

// The last step: everybody plays, the world runs everywhere.
void finish_start() {
  close_wait_dialog();
  send_game_message(105, DEST_SLAVES, nullptr, 0);
  animation_enabled = 1;
  // From here late 101s and 104s are refused until reset_ready_count.
  step = ready_step::done;
}

// A name field of 20 bytes: at most 19 characters kept.
void take_name(machine_record& m, const std::uint8_t* field) {
  // The zero fill leaves byte 19 as the terminator even when the field holds no zero.
  char name[20] = {};
  std::memcpy(name, field, 19);
  set_machine_name(m, name);
}

// 0 becomes 1 and 200 becomes 5. Sender and receiver both clamp, so a peer's byte cannot take
// game_speed out of range.
std::uint8_t clamped_speed(std::uint8_t speed) { return std::uint8_t(std::clamp<int>(speed, 1, 5)); }

void plain_box(const std::string& text) { message_box_call(main_view_window, text, "", plat::MB_OK); }

}  // namespace

void reset_ready_count() {
  ready_count = 0;
  // A bit left from the last game would make count_once refuse that machine, and the count would
  // stay short of connected_machines.
  counted = 0;
  step = ready_step::reports;
}

void show_network_wait() {
  if (own_machine_index == 0) send_game_message(148, DEST_SLAVES, nullptr, 0);
  // The dialog first: a handshake that ends inside the send closes it.
  open_wait_dialog("En attente..", 1, nullptr);
  const std::uint8_t ready = 1;
  // The master reports by the same message, so the count it waits for includes itself. Only the
  // sender matters: receive_ready does not read the byte.
  send_game_message(101, DEST_MASTER, &ready, 1);
}

void close_lobby_to_newcomers() {
  // Set before the session is asked for its description, so on_created refuses newcomers even when
  // that fetch fails.
  game_started_flag = 1;
  if (fetch_session_desc() != 0) {
    plat::NetSessionDesc d = fetched_session_desc;
    d.flags = plat::NET_SESSION_NEWPLAYERSDISABLED | plat::NET_SESSION_JOINDISABLED;
    d.application = provider_guid;
    plat::net_set_session_desc(dplay_session, d);
  }
}

int send_game_start() {
  // The reset comes before 103, since a slave can report as soon as its set-up is open.
  reset_ready_count();
  std::uint8_t names[NAMES_MESSAGE_SIZE] = {};
  // Four names fill bytes 0 to 79, machine i at 20 * i, which leaves byte 80 for the speed.
  for (std::size_t i = 0; i < 4; ++i) std::memcpy(names + 20 * i, machine_table[i].name.data(), 20);
  names[80] = clamped_speed(std::uint8_t(game_speed));
  send_game_message(150, DEST_OTHERS, names, sizeof names);
  send_machine_table(DEST_SLAVES);
  const std::uint8_t start = 1;
  send_game_message(103, DEST_OTHERS, &start, 1);
  assign_player_sides(1, 0);
  if (start_level() == 0) return 0;
  reset_net_setup();
  open_net_setup_screen();
  return 1;
}

int start_hosted_game() {
  // Checked before anything changes, so a 0 from here leaves the lobby open to newcomers.
  if (!is_master_machine() || connected_machines < 2) return 0;
  close_lobby_to_newcomers();
  end_master_lobby(1);
  open_chat_window();
  return send_game_start();
}

bool receive_saved_game_file(const std::uint8_t* p, std::uint32_t n, int sender) {
  // The file is opened under its name here, never after the peer's chunk,
  // whose name is only shown.
  play_received_saved_game(sender, sent_file_name(p, n));
  return true;
}

bool receive_custom_level_file(const std::uint8_t* p, std::uint32_t n, int sender) {
  custom_level_loaded = 1;
  received_custom_level_name = sent_file_name(p, n);
  // Two names are kept apart: the one the peer gave, and the local file name built from the
  // sender's number.
  const std::string name = received_file_name(sender);
  custom_level_name.fill(0);
  std::memcpy(custom_level_name.data(), name.data(), std::min(name.size(), custom_level_name.size() - 1));
  return true;
}

bool receive_start_level_notice(const std::uint8_t*, std::uint32_t, int sender) { return receive_start_level(sender); }

bool receive_game_started(const std::uint8_t*, std::uint32_t, int) {
  // Sets the sent goals to -1, so the master's next update carries the destination of every active
  // unit that has one on the map.
  reset_replication();
  begin_play(1);
  return true;
}

bool receive_ready(const std::uint8_t*, std::uint32_t, int sender) {
  if (step != ready_step::reports || !count_once(sender)) return false;
  // With three machines the first two reports stop here and the third starts the game.
  if (ready_count < connected_machines) return true;
  start_net_game(1);
  send_game_message(102, DEST_SLAVES, nullptr, 0);
  close_wait_dialog();
  reset_replication();
  begin_play(1);
  // The master's own share of the next step.
  step = ready_step::starts;
  // Bit 0 is the master, which counts itself here instead of sending a 104.
  counted = 1;
  ready_count = 1;
  // Must come before finish_start, which sets it back to 1; the other way round the master's
  // animation would stay off.
  animation_enabled = 0;
  net_whole_map_option = 0;
  if (ready_count >= connected_machines) finish_start();  // nobody else to wait for
  return true;
}

bool receive_start(const std::uint8_t*, std::uint32_t, int) {
  // A machine that cannot take the game's level leaves instead of playing.
  if (start_net_game(1) == 0) return true;
  close_wait_dialog();
  reset_replication();
  begin_play(1);
  // Sent only after begin_play, so the master counts machines that are already in play.
  send_game_message(104, DEST_MASTER, nullptr, 0);
  animation_enabled = 0;
  net_whole_map_option = 0;
  return true;
}

// Does on a slave what start_hosted_game and send_game_start do on the master, in the same order:
// lobby closed, chat opened, sides assigned, then level and set-up screen.
bool receive_open_setup(const std::uint8_t*, std::uint32_t, int) {
  end_slave_lobby(1);
  open_chat_window();
  assign_player_sides(1, 0);
  start_level();
  reset_net_setup();
  open_net_setup_screen();
  return true;
}

bool receive_started(const std::uint8_t*, std::uint32_t, int sender) {
  if (step != ready_step::starts || !count_once(sender)) return false;
  // The count began at 1 for the master, so with three machines the second 104 ends the handshake.
  if (ready_count >= connected_machines) finish_start();
  return true;
}

bool receive_all_started(const std::uint8_t*, std::uint32_t, int) {
  close_wait_dialog();
  // Undoes the 0 that receive_start left while the other machines were still loading.
  animation_enabled = 1;
  return true;
}

bool receive_setup_start(const std::uint8_t*, std::uint32_t, int) {
  // Kept in a flag as well, because the control is shown only if the set-up screen is up when the
  // message arrives.
  setup_started = 1;
  if (screen_mode == setup_screen_mode) show_control(100, 300, 1);
  return true;
}

bool receive_master_ready(const std::uint8_t*, std::uint32_t, int) {
  master_ready = 1;
  if (screen_mode == shop_screen_mode) show_control(100, 5, 1);
  return true;
}

bool receive_names_and_speed(const std::uint8_t* p, std::uint32_t n, int) {
  if (n < NAMES_MESSAGE_SIZE) return false;
  for (std::size_t i = 0; i < 4; ++i) take_name(machine_table[i], p + 20 * i);
  game_speed = clamped_speed(p[80]);
  // From now on a slave's on_destroyed no longer ends the lobby when the master goes, but leaves
  // that to the game's own messages.
  game_started_flag = 1;
  if (screen_mode == setup_screen_mode) open_net_setup_screen();
  return true;
}

bool receive_player_name(const std::uint8_t* p, std::uint32_t n, int sender) {
  // Each machine names itself only.
  if (n < NAME_MESSAGE_SIZE || p[0] != sender) return false;
  take_name(machine_table[std::size_t(sender)], p + 1);
  if (screen_mode == setup_screen_mode) open_net_setup_screen();
  // The row being viewed stays the one shown, as a set-up message leaves it.
  if (screen_mode == handshake_recruit_screen_mode) open_recruit_screen(setup_screen_mode, recruit_slot);
  return true;
}

bool receive_game_speed(const std::uint8_t* p, std::uint32_t n, int) {
  if (n < 1) return false;
  game_speed = clamped_speed(p[0]);
  return true;
}

// First come, first served: the first machine to ask for an id gets 167, a later one 168. Both
// count as handled; false is kept for a short message or an id of 46 or more.
bool receive_claim_request(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (!r.has(1)) return false;
  const int id = r.word(0);
  if (id >= claim_slots) return false;
  const std::uint8_t answer[2] = {std::uint8_t(id), 0};
  if (character_claims[std::size_t(id)] != 0) {
    send_game_message(168, std::uint8_t(sender), answer, sizeof answer);
    return true;
  }
  send_game_message(167, std::uint8_t(sender), answer, sizeof answer);
  // Marked before the start screen information goes out, so the claim is already in the table when
  // that call runs.
  character_claims[std::size_t(id)] = 1;
  send_start_screen_info(1);
  return true;
}

bool receive_claim_granted(const std::uint8_t* p, std::uint32_t n, int) {
  word_slot_reader r(p, n);
  if (!r.has(1)) return false;
  const int id = r.byte(0);
  if (id >= claim_slots) return false;
  // Ids end at 45 and so fit the signed byte, leaving -1 free to mean that no character is held,
  // as after a refusal.
  volunteer_cursor = std::int8_t(id);
  character_claims[std::size_t(id)] = 1;
  return true;
}

bool receive_claim_refused(const std::uint8_t*, std::uint32_t, int) {
  volunteer_cursor = -1;
  hide_control(100, 1, 33);
  return true;
}

// The developer test screen's messages open a box on the machine that gets
// them: a peer may send them at any time, so only a developer's machine
// takes them.
bool receive_hello(const std::uint8_t*, std::uint32_t, int) {
  if (developer_mode == 0) return false;
  plain_box("Hello!");
  return true;
}

bool receive_test_text(const std::uint8_t* p, std::uint32_t n, int) {
  if (developer_mode == 0) return false;
  // The peer's text is data: bounded by the message and 255 bytes.
  const std::size_t max = std::min<std::size_t>(n, 255);
  // The text ends at its first zero or at the limit: 300 bytes without a zero show 255 characters.
  plain_box(std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), max)));
  return true;
}
