#include "frontend/load_save_menu.h"

#include <string>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "frontend/credits.h"
#include "frontend/front_end_screen.h"
#include "frontend/hall_of_fame.h"
#include "frontend/menu_greying.h"
#include "frontend/record_fields.h"
#include "frontend/save_slots.h"
#include "frontend/score_counters.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "missions/mission_clock.h"
#include "missions/orders_screen.h"
#include "missions/tutorial_state.h"
#include "net/game_end.h"
#include "net/network.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/skill_bar_redraw.h"
#include "world/begin_play.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/save_stream.h"
#include "world/settings.h"

std::uint8_t menu_in_tutorial = 0;

namespace {

constexpr int menu_window = 10;
constexpr int load_save_close_request = 16, load_save_window_closes = 90000;
enum : int {
  LOAD_BUTTON = 1,
  SAVE_UNDER_BUTTON = 2,
  SAVE_BUTTON = 3,
  QUIT_BUTTON = 5,
  CONTINUE_BUTTON = 6,
  ABOUT_BUTTON = 7,
  NEW_GAME_BUTTON = 9,
  RESTART_BUTTON = 10,
};
constexpr int load_mode = 0, load_save_save_mode = 3;
constexpr std::uint32_t below = 0x3000;  // x of the button before, y under it

void load_save_no_input(std::uint32_t, plat::WParam, plat::LParam) {}
void load_save_no_post_draw(int, int) {}

bool reduced_menu() { return network_mode != 0 || menu_in_tutorial != 0; }
// The master alone saves a network game (the slaves' fog comes to it first).
bool network_save_offered() { return network_mode != 0 && own_machine_index == 0; }
// The reduced menu's window grows by the save button's row: its height and
// the gap above it.
constexpr int save_row = 22 + 25;

void button(int id, int x, int y, int text_id, int hot_key, std::uint32_t flags) {
  create_text_button(id, x, y, 6, text_of(text_id), hot_key, 0, flags);
}

void create_menu_buttons() {
  button(ABOUT_BUTTON, 40, 30, 20324, 'm', 0);
  if (reduced_menu()) {
    if (network_save_offered()) button(SAVE_UNDER_BUTTON, 0, 25, 20327, 'a', below);
    button(NEW_GAME_BUTTON, 0, 25, 20329, 's', below);
    button(QUIT_BUTTON, 0, 10, 20330, 'e', below);
    button(CONTINUE_BUTTON, 0, 30, 20331, 'g', below);
    return;
  }
  button(LOAD_BUTTON, 0, 25, 20325, 'l', below);
  button(SAVE_BUTTON, 0, 15, 20326, 's', below);
  button(SAVE_UNDER_BUTTON, 0, 15, 20327, 'a', below);
  button(RESTART_BUTTON, 40, 205, 20085, 'm', 0);
  button(NEW_GAME_BUTTON, 0, 10, 20329, 's', below);
  button(QUIT_BUTTON, 0, 10, 20330, 'e', below);
  button(CONTINUE_BUTTON, 40, 325, 20331, 'g', 0);
}

void close_menu() { close_floating_window(menu_window, 0); }

void load_game() {
  if (developer_mode != 2) {
    open_save_slot_window(load_mode);
    return;
  }
  if (!load_game_dialog(0)) return;
  if (screen_mode == ORDERS_SCREEN) open_orders_screen(100, 1);
  else begin_play(0);
  close_menu();
}

void saved_notice() {
  set_message_text(text_of(20335));
  set_message_title(text_of(20326));
  show_message_box(10);
}

void save() {
  if (last_chosen_file.empty()) {
    save_game_under();
    return;
  }
  // A failed save keeps the menu, without a message of its own.
  if (save_into_current_path() != 1) return;
  saved_notice();
  close_menu();
}

void quit() {
  add_hall_of_fame_entry(player_name, local_side(), level_number, std::int32_t(mission_score()) + mission_score_total);
  plat::post_message(frame_window, plat::MSG_CLOSE, 0, 0);
}

// The map again from its start snapshot; without one nothing changes.
void restart_map() {
  if (load_restart_snapshot() != 1) return;
  close_menu();
  show_busy_cursor();
  begin_play(0);
  game_paused = 0;
  reopen_saved_windows();
  redraw_skill_bar(1);
  if (base_mode == 0) draw_hourglass();
  // The wait is over: the arrow, until the pointer moves over the map,
  // not the wait's cursor.
  show_front_end_cursor();
}

}  // namespace

void save_game_under() {
  if (developer_mode == 2) {
    save_game_dialog();
    close_menu();
    return;
  }
  open_save_slot_window(load_save_save_mode);
}

int save_into_current_path() {
  if (last_chosen_file.empty()) return 0;
  make_game_folder_current();
  // The slot the path was saved into gets its date with it; a path of the
  // developer's dialog names no slot.
  if (save_game_named(last_chosen_file) != 1) {
    make_game_folder_current();
    return 0;
  }
  return 1;
}

void open_load_save_menu() {
  note_call("open_load_save_menu");
  menu_in_tutorial = tutorial_mode;
  const bool reduced = reduced_menu();
  if (!create_floating_window(menu_window, text_of(reduced ? 21504 : 20323), window_position_x(menu_window),
                              window_position_y(menu_window), 280,
                              reduced ? 208 + (network_save_offered() ? save_row : 0) : 376, 0, draw_load_save_menu,
                              load_save_menu_event, load_save_no_input, nullptr, load_save_no_post_draw, nullptr,
                              plat::STYLE_BORDER))
    return;
  centre_window_on(window_handle(menu_window), frame_window);
  set_window_arrow_cursor(menu_window);
  create_menu_buttons();
  grey_round_window(menu_window);
  redraw_floating_window(menu_window, 0);
}

void draw_load_save_menu() {
  // The reduced picture is as tall as the reduced menu; the master's, taller
  // by its save button, takes the full menu's.
  const bool short_picture = reduced_menu() && !network_save_offered();
  load_pcx_picture(menu_window, short_picture ? ".\\pcx\\loadslav.pcx" : text_of(14004), 0, 0, 0x14);
  save_surface(menu_window);
}

void load_save_menu_event(int, int id, int event) {
  if (event == load_save_window_closes) {
    give_back_greying(menu_window);
    return;
  }
  if (event == load_save_close_request) {
    close_menu();
    return;
  }
  if (event != 2) return;
  if (id != CONTINUE_BUTTON && id != ABOUT_BUTTON) save_settings();
  switch (id) {
    case LOAD_BUTTON: load_game(); return;
    case SAVE_UNDER_BUTTON:
      // A network game saves once every slave's fog is in.
      if (network_mode != 0) start_network_save();
      else save_game_under();
      return;
    case SAVE_BUTTON: save(); return;
    case QUIT_BUTTON: quit(); return;
    case CONTINUE_BUTTON: close_menu(); return;
    case ABOUT_BUTTON: show_credits(); return;
    case NEW_GAME_BUTTON: show_message_box(27); return;
    case RESTART_BUTTON: restart_map(); return;
    default: return;
  }
}
