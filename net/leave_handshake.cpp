/*
 * Takes one leave through its stages on the master and answers for it on the slaves. A request
 * fills current_leave and goes out as a notice; each answer has to bring back the same two bytes,
 * and the leave ends when the count reaches connected_machines. Slaves keep nothing in
 * current_leave, since the echoed bytes let the master match an answer to its leave.
 */
#include "net/leave_handshake.h"

#include "app/error_boxes.h"
#include "app/main_windows.h"
#include "net/connection_screen.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/session.h"
#include "platform/window.h"

leave_state current_leave;

namespace {

const char* slave_left_text = "Un esclave a quitt\xE9 la partie. Cette machine va red\xE9marrer.";
const char* master_left_text = "Le ma\xEEtre a quitt\xE9 la partie. Cette machine va red\xE9marrer.";

void leave_box(int leaving) {
  message_box_flagged(main_view_window, leaving == 0 ? master_left_text : slave_left_text, network_caption(),
                      plat::MB_OK);
}

// Both bytes: a machine of the game and a quit flag of 0 or 1.
bool leave_bytes(const std::uint8_t* p, std::uint32_t n) {
  return n >= 2 && p[0] < connected_machines && p[0] <= 3 && p[1] <= 1;
}

// Everybody answered: the master leaves the network.
void end_leave() {
  // Copied before the reset, because the leaver and the quit flag still decide the box and the
  // ending below.
  const leave_state done = current_leave;
  current_leave = leave_state{};
  close_network_windows();
  if (done.leaving != own_machine_index) leave_box(done.leaving);
  if (done.leaving == own_machine_index && done.quit != 0) plat::destroy_window(main_view_window);
  else restart_connection_screen();
}

}  // namespace

bool receive_leave_request(const std::uint8_t* p, std::uint32_t n, int sender) {
  // Only a machine itself can say that it leaves, and one leave at a time.
  if (!leave_bytes(p, n) || p[0] != sender || current_leave.active) return false;
  // The master counts as answered from the start: bit 0 set and count 1. With three machines two
  // answers are still due; alone, the leave ends at once below.
  current_leave = leave_state{true, p[0], p[1], 1, 1};
  const std::uint8_t notice[2] = {p[0], p[1]};
  send_game_message(19, DEST_SLAVES, notice, sizeof notice);
  if (current_leave.active && current_leave.count >= connected_machines) end_leave();
  return true;
}

bool receive_leave_answer(const std::uint8_t* p, std::uint32_t n, int sender) {
  const std::uint8_t bit = std::uint8_t(1u << sender);
  // A second answer from the same machine finds its bit set and is not counted.
  if (!current_leave.active || n < 2 || p[0] != current_leave.leaving || p[1] != current_leave.quit ||
      (current_leave.answered & bit) != 0)
    return false;
  current_leave.answered = std::uint8_t(current_leave.answered | bit);
  if (++current_leave.count == connected_machines) end_leave();
  return true;
}

bool receive_leave_notice(const std::uint8_t* p, std::uint32_t n, int) {
  if (!leave_bytes(p, n)) return false;
  const int leaving = p[0];
  const bool me = leaving == own_machine_index;
  const std::uint8_t answer[2] = {p[0], p[1]};
  // Only the leaver itself, when it quits, answers 17; the others send 18.
  send_game_message(me && p[1] == 1 ? 17 : 18, DEST_MASTER, answer, sizeof answer);
  if (!me) leave_box(leaving);
  return true;
}
