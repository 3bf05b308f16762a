#include "frontend/title_screen.h"

#include <cstring>

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/data_files.h"
#include "app/exit_marker.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/startup.h"
#include "frontend/campaign_state.h"
#include "frontend/front_end_screen.h"
#include "frontend/leader_choice.h"
#include "frontend/menu_windows.h"
#include "frontend/score_counters.h"
#include "missions/orders_screen.h"
#include "missions/tutorial_state.h"
#include "net/connection_screen.h"
#include "net/setup_state.h"
#include "net/team_flags.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/pause_view.h"
#include "ui/skill_bar_redraw.h"
#include "view/view_scrolling.h"
#include "world/begin_play.h"
#include "world/game_options.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/map_planes.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t mission_choice_switch = 0;
std::uint8_t developer_switches_armed = 0;

namespace {

enum : int {
  BRITISH_BUTTON = 0,
  FRENCH_BUTTON = 1,
  TITLE_LOAD_BUTTON = 2,
  OPTIONS_BUTTON = 3,
  TUTORIAL_BUTTON = 4,
  HALL_OF_FAME_BUTTON = 5,
  TITLE_QUIT_BUTTON = 6,
  MULTIPLAYER_BUTTON = 10,
};


void create_title_buttons() {
  create_text_button(TITLE_QUIT_BUTTON, 333, 570, 5, text_of(20330), 'e', 0, 0);
  // The five stacked buttons stand 18 pixels apart above "QUITTER".
  create_text_button(MULTIPLAYER_BUTTON, 0, -18, 5, text_of(20854), 'm', 0, 0x2000);
  create_text_button(OPTIONS_BUTTON, 0, -18, 5, text_of(20630), 'o', 0, 0x2000);
  create_text_button(TUTORIAL_BUTTON, 0, -18, 5, text_of(20855), 't', 0, 0x2000);
  create_text_button(HALL_OF_FAME_BUTTON, 0, -18, 5, text_of(20856), 'h', 0, 0x2000);
  create_text_button(TITLE_LOAD_BUTTON, 0, -18, 5, text_of(20858), 'l', 0, 0x2000);
  create_text_button(BRITISH_BUTTON, 560, 570, 6, text_of(20859), 'b', 0, 0);
  create_text_button(FRENCH_BUTTON, 70, 570, 6, text_of(20860), 'f', 0, 0);
}

// The player leads one side: player 0 takes it, the map planes get the
// campaign size and the roster comes back from its pristine copies.
void prepare_side(int level, int side) {
  level_number = level;
  assign_player_sides(0, side);
  restore_roster_from_backup();
  alloc_map_planes(0);
}

void start_campaign(int side) {
  reset_campaign_score();
  // The volunteers are the campaign's unless a single mission is chosen
  // later (its choice restores the roster again).
  single_mission_mode = 0;
  prepare_side(side == 1 ? 19 : 1, side);
  if (mission_choice_switch) {
    show_message_box(7);
    return;
  }
  base_mode = 3;
  base_party_placed = 0;
  stop_timer_handler();
  choose_hero();
  if (effects_enabled) play_sound(side == 1 ? ".\\waves\\scheerf.wav" : ".\\waves\\scheerb.wav", 100, 100, 0);
  open_leader_choice();
}

// A level asked for on the command line is played once, as a single
// mission: every hero of its side volunteers. The roster files keep the
// campaign's progress.
void start_command_line_level() {
  command_line_pending = 0;
  reset_campaign_score();
  single_mission_mode = 1;
  level_number = command_line_level;
  assign_player_sides(0, command_line_side);
  alloc_map_planes(0);
  reset_party_list();
  stop_timer_handler();
  choose_hero();
  open_leader_choice();
}

void title_load_game() {
  if (developer_mode != 2) {
    open_save_slot_window(0);
    return;
  }
  if (!load_game_dialog(0)) return;
  enable_other_windows(10);
  close_floating_window(10, 0);
  if (screen_mode == ORDERS_SCREEN) {
    open_orders_screen(100, 1);
  } else {
    begin_play(0);
    redraw_skill_bar(1);
  }
}

// A window opened over the greyed title; when none came up the title
// comes back at once.
void open_over_greyed_title(int window, void (*open)()) {
  pause_game_view(window);
  open();
  if (!window_exists(window)) resume_game_view(window);
}

void open_options_from_title() { open_options_window(0); }

}  // namespace

void title_screen_event(int, int id, int) {
  switch (id) {
    case BRITISH_BUTTON: start_campaign(0); return;
    case FRENCH_BUTTON: start_campaign(1); return;
    case TITLE_LOAD_BUTTON: title_load_game(); return;
    case OPTIONS_BUTTON: open_over_greyed_title(8, open_options_from_title); return;
    case TUTORIAL_BUTTON: start_tutorial(); return;
    case HALL_OF_FAME_BUTTON: open_over_greyed_title(22, open_hall_of_fame); return;
    case TITLE_QUIT_BUTTON:
      save_settings();
      plat::post_message(frame_window, plat::MSG_CLOSE, 0, 0);
      return;
    case MULTIPLAYER_BUTTON:
      alloc_map_planes(1);
      open_connection_screen();
      return;
    default: return;
  }
}

void title_screen_input(std::uint32_t message, plat::WParam, plat::LParam) {
  if (message == plat::MSG_LBUTTONUP) {
    plat::clip_cursor(nullptr);
    return;
  }
  if (message != plat::MSG_KEYUP) return;
  switch (last_key_code) {
    case '1':
      if (developer_mode != 0 && (plat::get_key_state(plat::VK_SHIFT) & 0x8000) != 0)
        developer_switches_armed = developer_switches_armed ? 0 : 1;
      return;
    case 'S':
      if (developer_switches_armed) mission_choice_switch = mission_choice_switch ? 0 : 1;
      return;
    case 'N':
      if (developer_mode != 0) open_net_setup_screen();
      return;
    case 'X':
      if (developer_mode == 2) open_net_setup_screen();
      return;
    default: return;
  }
}

void start_tutorial() {
  show_busy_cursor();
  reset_campaign_score();
  tutorial_mode = 1;
  assign_player_sides(0, 0);
  alloc_map_planes(0);
  restore_roster_from_backup();
  if (!game_folder.empty()) plat::set_current_folder(game_folder);
  single_mission_mode = 0;
  level_number = 0;
  tutorial_step = 0;
  leader_roster_id = 4;
  load_character(0, 4, 0);
  std::memcpy(player_name, unit_table[0].name, sizeof player_name - 1);
  player_name[sizeof player_name - 1] = 0;
  // Without its level file (its message has been shown) the title stays.
  if (start_level() != 1) {
    tutorial_mode = 0;
    show_front_end_cursor();
    return;
  }
  tutorial_map_width = 47;
  begin_play(1);
  show_message_box(33);
  unit_table[1].inventory[1] = 15;
  unit_table[0].gold = 20;
  unit_table[3].inventory[0] = 0;
}

void show_title_screen() {
  show_front_end_cursor();
  tutorial_mode = 0;
  tutorial_step = 0;
  skill_book_pages_seen.fill(0);
  reset_net_setup();
  screen_mode = TITLE_SCREEN;
  fit_view_for_screen();
  install_main_view_handlers(draw_title_screen, title_screen_event, title_screen_input, no_screen_timer,
                             no_screen_post_draw);
  base_mode = 0;
  level_number = 1;
  underground = 0;
  points_only_mode = 0;
  read_data_file(".\\vgk\\flag.vgk", flag_marker_sprites.data(), 1250);
  crash_restore_flag = 0;    // no crash save is offered
  last_chosen_file.clear();  // a game begun from here is saved under a name of its own
  create_title_buttons();
  // A level given on the command line goes straight on to its leader
  // choice: the title is not shown on the way.
  const bool command_line_road = command_line_pending != 0 && command_line_level != -1;
  redraw_main_view(command_line_road ? 0 : 1);
  if (command_line_road) start_command_line_level();
  plat::sleep_ms(10);
  play_mode_music();
  music_restart = 1;
}
