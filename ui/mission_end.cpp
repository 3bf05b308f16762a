#include "ui/mission_end.h"

#include <array>
#include <string>

#include "app/call_log.h"
#include "app/floating_window_lifecycle.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/modal_loop.h"
#include "app/popup_menu.h"
#include "frontend/front_end_screen.h"
#include "frontend/intro.h"
#include "frontend/menu_windows.h"
#include "frontend/score_counters.h"
#include "frontend/title_screen.h"
#include "missions/orders_screen.h"
#include "net/connection_screen.h"
#include "net/game_end.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "platform/window.h"
#include "ui/message_window.h"
#include "world/base_state.h"
#include "world/begin_play.h"
#include "world/file_group.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/save_stream.h"

std::uint8_t mission_end_code = 0;
std::uint8_t mission_end_stage = 0;
std::int32_t mission_outcome = -1;

namespace {

constexpr int bonus_counter = 4;
constexpr int no_held_end = -1;

bool end_held = false;
// Set when the fort was left for a mission whose level could not be read.
bool mission_level_missing = false;
int held_end_code = no_held_end;
// The fort's state was written by leave_home_fort before the end began.
bool fort_state_written = false;
constexpr int lost_network_player_message = 144;

std::string in_game_folder(const char* name) { return game_folder + "\\" + name; }

// The first level of the own side: where a single mission leaves the
// campaign's counter after any end.
void first_level_of_side() { level_number = local_side() == 0 ? 1 : 19; }

void add_bonus() {
  std::uint8_t& bonus = score_counters[std::size_t(own_player_slot())][bonus_counter];
  bonus = std::uint8_t(bonus + 1);
}

void write_back_party() {
  grow_characters_after_mission();
  save_party();
}

void enter_hall_of_fame() {
  add_hall_of_fame_entry(player_name, local_side(), level_number, std::int32_t(mission_score()) + mission_score_total);
}

// The failure reports of codes 8, 9 and 11; 0 for the other codes.
int failure_report_kind(int code) {
  switch (code) {
    case 8: return 17;
    case 9: return 31;
    case 11: return 35;
    default: return 0;
  }
}

// A network player who lost: the master marks its own slot and judges; a
// slave tells the master, whose verdict ends the game later.
void report_network_loss() {
  const int slot = own_player_slot();
  if (own_machine_index == 0) {
    player_slot_state[std::size_t(slot)] = 0;
    check_last_player_standing(slot);
    return;
  }
  std::array<std::uint8_t, 40> body{};
  body[0] = std::uint8_t(slot);
  body[1] = std::uint8_t(slot >> 8);
  send_game_message(lost_network_player_message, DEST_MASTER, body.data(), std::uint32_t(body.size()));
}

void end_on_home_fort(int code) {
  if (code == 0) {
    if (!fort_state_written) save_base_state(in_game_folder("base.dat").c_str());
    fort_state_written = false;
    add_bonus();
    show_busy_cursor();
    write_back_party();
    base_mode = 2;
    const bool started = start_level() == 1;
    base_mode = 0;
    if (!started) {
      // The mission's level could not be read (its message has been
      // shown): the player goes back to the title rather than onto a
      // cleared map, and leave_home_fort leaves its group unfinished, so
      // the visit's files are as they were before it.
      mission_level_missing = true;
      show_title_screen();
      return;
    }
  } else if (code == 3) {
    enter_hall_of_fame();
    level_number = 1;
    show_title_screen();
  } else {
    write_back_party();
    enter_hall_of_fame();
    open_mission_result(1);
    base_mode = 0;
  }
  check_side_wiped_out();
}

void end_campaign_level(int code) {
  switch (code) {
    case 0:
      add_bonus();
      write_back_party();
      ++level_number;
      open_mission_result(0);
      break;
    case 1:
      write_back_party();
      enter_hall_of_fame();
      open_mission_result(1);
      break;
    case 3:
      enter_hall_of_fame();
      level_number = 1;
      show_title_screen();
      return;
    case 5:
      // A missing snapshot leaves the game as it is; the briefing opens all the same.
      load_game_file(in_game_folder("restart.map").c_str(), 0);
      open_orders_screen(orders_full_screen, 1);
      break;
    default:
      if (const int kind = failure_report_kind(code)) {
        write_back_party();
        show_message_box(kind);
      }
      break;
  }
  check_side_wiped_out();
}

void end_single_mission(int code) {
  switch (code) {
    case 0:
      first_level_of_side();
      open_mission_result(0);
      return;
    case 1:
      first_level_of_side();
      open_mission_result(1);
      return;
    case 3:
      first_level_of_side();
      show_title_screen();
      return;
    case 5: open_orders_screen(orders_full_screen, 1); return;
    default:
      if (const int kind = failure_report_kind(code)) show_message_box(kind);
      return;
  }
}

}  // namespace

void hold_mission_end() {
  end_held = true;
  held_end_code = no_held_end;
}

void release_mission_end() {
  end_held = false;
  const int code = held_end_code;
  held_end_code = no_held_end;
  if (code != no_held_end) end_mission(code);
}

void end_mission(int code) {
  if (end_held) {
    if (held_end_code == no_held_end) held_end_code = code;
    return;
  }
  note_call("end_mission", code);
  mission_outcome = code;
  // The quit question may be up in its own loop (the tick runs inside it at
  // the higher speeds): it ends unanswered before its window goes.
  if (modal_loop_running()) {
    quit_answer = 0;
    run_modal_loop(message_window_id, 0);
  }
  if (mission_end_code == 0) {
    if (popup_menu_open != 0) close_popup_menu();
    mission_end_code = 1;
    mission_end_stage = 0;
    fade_out_screen();
  }
  if (network_mode != 0 && code == 1) {
    report_network_loss();
    return;
  }
  remove_all_floating_windows();
  stop_timer_handler();
  plat::clip_cursor(nullptr);
  if (network_mode != 0) {
    restart_connection_screen();
    return;
  }
  if (base_mode != 0) end_on_home_fort(code);
  else if (single_mission_mode == 0) end_campaign_level(code);
  else end_single_mission(code);
}

bool leave_home_fort() {
  file_group group;
  // The fort's state goes first, before the end changes anything: a fort
  // that cannot be written keeps the party in it, with the fort's message
  // and why, and none of the visit's files changes (the group is undone).
  if (network_mode == 0 && base_mode != 0 && !end_held) {
    if (!save_base_state(in_game_folder("base.dat").c_str())) return false;
    fort_state_written = true;
  }
  mission_level_missing = false;
  end_mission(0);
  if (mission_level_missing) return true;
  begin_play(1);
  group.finish();
  return true;
}
