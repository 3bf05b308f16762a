/*
 * Carries out the shared save, the pause and the end of a network game. For a save the master asks
 * the others for their visibility planes, each answers with its own, and the last one to arrive
 * adds the master's plane and opens the save. The gathering flag, the count and the bit per
 * machine are shared by these steps and are reset when a save starts. For the end, a reported loss
 * changes the player's slot state and leads to a verdict: results for the slots still in the game
 * when at most one plays on, otherwise word to the loser alone to watch.
 */
#include "net/game_end.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/call_log.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "frontend/load_save_menu.h"
#include "frontend/menu_windows.h"
#include "net/chat_window.h"
#include "net/machine_table.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/payload_reader.h"
#include "net/setup_state.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/mission_end.h"
#include "ui/selection.h"
#include "view/view_renderer.h"
#include "world/game_options.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/unit_record.h"

std::array<std::uint8_t, sight_plane_store_bytes> gathered_sight_planes{};
std::int8_t gathered_count = 0;
std::uint8_t save_gathering = 0;

namespace {

std::uint8_t gathered_from = 0;  // bit per machine that sent its plane

// Bytes in one plane, or 0 when there is no map or four planes would not fit the store. A 296 x
// 296 map has 87616 cells and just fits; 300 x 300 has 90000 and gives 0. Callers must test for 0
// before copying.
std::size_t plane_bytes() {
  if (map_width <= 0 || map_height <= 0) return 0;
  const std::size_t n = std::size_t(map_width) * std::size_t(map_height);
  return 4 * n <= sight_plane_store_bytes ? n : 0;
}

int slot_of_machine(int machine) {
  return machine >= 0 && machine <= 3 ? machine_table[std::size_t(machine)].slot : -1;
}

// Every plane is in: the own one too, then the save window.
void save_gathered_game() {
  // Cleared first, so a plane that arrives from now on is refused by receive_sight_plane.
  save_gathering = 0;
  const std::size_t n = plane_bytes();
  const int own = own_machine_player_slot();
  if (n != 0 && visibility_plane != nullptr) std::memcpy(gathered_sight_planes.data() + own * n, visibility_plane, n);
  save_game_under();
}

// The first machine in use that plays the slot, -1 when none.
int machine_of_slot(int slot) {
  // Bounded by 4 as well as by connected_machines, because the table has four records; a player_id
  // of 0 marks a record not in use.
  for (int i = 0; i < connected_machines && i < 4; ++i) {
    const machine_record& m = machine_table[std::size_t(i)];
    if (m.player_id != 0 && m.slot == slot) return i;
  }
  return -1;
}

}  // namespace

// Runs only on the master of a network game. The count and the bits are cleared before the request
// goes out, so that no answer is judged by the state of an earlier save.
void start_network_save() {
  if (network_mode == 0 || own_machine_index != 0) return;
  gathered_count = 0;
  gathered_from = 0;
  save_gathering = 1;
  send_game_message(138, DEST_OTHERS, nullptr, 0);
  // The flag is tested again because save_gathered_game clears it: a save already finished by this
  // point is not run twice.
  if (save_gathering != 0 && connected_machines <= 1) save_gathered_game();
}

// The answer is one byte with the own slot and then the plane, so a 100 x 100 map makes 10001
// bytes. Without a usable plane nothing is sent.
bool receive_save_request(const std::uint8_t*, std::uint32_t, int) {
  const std::size_t n = plane_bytes();
  if (n == 0 || visibility_plane == nullptr) return false;
  std::vector<std::uint8_t> m(1 + n);
  m[0] = std::uint8_t(own_machine_player_slot());
  std::memcpy(m.data() + 1, visibility_plane, n);
  send_game_message(139, DEST_MASTER, m.data(), std::uint32_t(m.size()));
  return true;
}

bool receive_sight_plane(const std::uint8_t* p, std::uint32_t length, int sender) {
  const std::size_t n = plane_bytes();
  const std::uint8_t bit = std::uint8_t(1u << sender);
  const int slot = slot_of_machine(sender);
  // The length must match this machine's map exactly, and it is tested before p[0] is read. The
  // slot byte must agree with the machine table, so a plane lands only in its sender's part of the
  // store; the bit refuses a second plane from the same machine.
  if (save_gathering == 0 || n == 0 || length != 1 + n || slot < 0 || slot > 3 || p[0] != slot ||
      (gathered_from & bit) != 0)
    return false;
  gathered_from = std::uint8_t(gathered_from | bit);
  std::memcpy(gathered_sight_planes.data() + std::size_t(slot) * n, p + 1, n);
  ++gathered_count;
  // The own plane is not counted: with four machines connected, the third plane received completes
  // the save.
  if (gathered_count >= connected_machines - 1) save_gathered_game();
  return true;
}

bool receive_resume(const std::uint8_t*, std::uint32_t, int) {
  resume_game(0);
  return true;
}

bool receive_pause(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  if (!r.has(1) || r.word(0) != slot_of_machine(sender)) return false;
  if (screen_mode != GAME_SCREEN) return true;  // nothing to pause
  if (developer_mode == 2) {
    // The slot is the checked sender's, a number: never a peer's text.
    const std::string line = "Player " + std::to_string(r.word(0)) + " has pasused game.";
    add_chat_line(line.c_str());
  }
  pause_game(0);
  return true;
}

// Accepts the loss only for the sender's own slot and only from state 1. The state becomes 2
// before the verdict, so the loser is not counted as playing, and a repeated message is refused.
bool receive_player_lost(const std::uint8_t* p, std::uint32_t n, int sender) {
  word_slot_reader r(p, n);
  const int slot = r.has(1) ? r.word(0) : -1;
  if (slot < 0 || slot > 3 || slot != slot_of_machine(sender) || player_slot_state[std::size_t(slot)] != 1)
    return false;
  player_slot_state[std::size_t(slot)] = 2;
  check_last_player_standing(slot);
  return true;
}

bool receive_game_won(const std::uint8_t*, std::uint32_t, int) {
  open_mission_result(0);
  return true;
}

bool receive_game_lost(const std::uint8_t*, std::uint32_t, int sender) {
  // From the master's verdict, or a flag brought home in a flag game.
  if (sender != 0 && sender != own_machine_index && points_only_mode == 0) return false;
  open_mission_result(1);
  return true;
}

bool receive_watch_mode(const std::uint8_t*, std::uint32_t, int) {
  show_player_lost();
  return true;
}

void check_last_player_standing(int lost_slot) {
  note_call("check_last_player_standing", lost_slot);
  if (lost_slot < 0 || lost_slot > 3) return;
  int playing = -1, players = 0;
  // Stops at the second player found, since only none, one or more matters. With states 1, 2, 2,
  // -1 slot 0 is the one playing: it gets 145, slots 1 and 2 get 146, and slot 3 is passed over.
  for (int s = 0; s < 4 && players < 2; ++s) {
    if (player_slot_state[std::size_t(s)] != 1) continue;
    if (players++ == 0) playing = s;
  }
  if (players <= 1) {
    mission_end_code = 1;
    for (int s = 0; s < 4; ++s) {
      if (player_slot_state[std::size_t(s)] == -1) continue;
      const int m = machine_of_slot(s);
      if (m >= 0) send_game_message(s == playing ? 145 : 146, std::uint8_t(m), nullptr, 0);
    }
    return;
  }
  // The master shows its own loss directly; another machine is told by message 160.
  if (own_machine_index == 0 && own_player_slot() == lost_slot) {
    show_player_lost();
    return;
  }
  const int m = machine_of_slot(lost_slot);
  if (m >= 0) send_game_message(160, std::uint8_t(m), nullptr, 0);
}

void show_player_lost() {
  redraw_main_view(0);
  redraw_game_view(1);
  // Split in two because e is a hexadecimal digit: written together, \xE9e would be read as one
  // escape.
  set_message_title(
      "Partie Termin\xE9"
      "e");
  set_message_text("Vous avez perdu, vous pouvez regarder les autres jouer!");
  show_message_box(10);
  fog_of_war_mode = 1;
  mission_end_code = 0;
  // With -1 this machine's verdict neither counts the slot as playing nor sends it a result.
  player_slot_state[std::size_t(own_player_slot())] = -1;
  selected_unit = no_unit;
  for (int id : {3, 1, 7}) close_floating_window(id, 0);
}
