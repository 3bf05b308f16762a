#include "missions/orders_screen.h"

#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/control_table.h"
#include "app/data_files.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "app/window_utils.h"
#include "frontend/character_sheet.h"
#include "frontend/front_end_screen.h"
#include "frontend/intro.h"
#include "sound/movies.h"
#include "frontend/menu_windows.h"
#include "frontend/party_selection.h"
#include "frontend/printing.h"
#include "frontend/title_screen.h"
#include "gfx/surfaces.h"
#include "missions/briefing_tracks.h"
#include "missions/fort_level.h"
#include "missions/mission_flags.h"
#include "missions/party_start.h"
#include "missions/track_editor.h"
#include "missions/tutorial_state.h"
#include "net/network.h"
#include "platform/window.h"
#include "resources/string_table.h"
#include "sound/music.h"
#include "sound/sound_engine.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/settings.h"

std::int32_t orders_window = orders_full_screen;
std::uint8_t orders_caller = 0;
std::uint8_t orders_fresh_placement = 0;
std::uint8_t orders_full_screen_pending = 0;

namespace {

constexpr int ok_button = 51, toggle_button = 102, print_button = 50, save_button = 101;
constexpr int close_request = 16, window_closes = 90000;

// Openings of the screen: a press of OK that opened another briefing (the
// fort passed by) leaves that one's own OK to finish the choice.
int openings = 0;

const char* toggle_text() { return text_of(objectives_shown ? 20511 : 20651); }


bool toggle_allowed() {
  return !track_editor_on && tutorial_mode == 0 && network_mode == 0 && (base_mode == 0 || orders_fresh_placement);
}

void create_orders_controls(bool window4) {
  if (window4) create_text_button(ok_button, 505, 425, 3, text_of(20149), 'o', 0, 0x40000000);
  else create_text_button(ok_button, 690, 555, 3, text_of(20149), 'o', 0, 0x40000000);
  if (toggle_allowed()) create_text_button(toggle_button, -10, 0, 0, toggle_text(), 'o', 0, 0x1000);
  // Saving the game and printing the briefing, each left of the one before.
  if (!track_editor_on && tutorial_mode == 0 && network_mode == 0) {
    create_text_button(save_button, -10, 0, 6, text_of(20326), 0, 0, 0x1000);
    create_text_button(print_button, -10, 0, 3, text_of(20674), 0, 0, 0x1000);
  }
}

// The campaign level behind the briefing starts; 0 when its level file
// could not be used (its message has been shown).
int start_briefed_level() {
  if (base_mode != 0 && !base_party_placed) {
    // No party selection runs on the way into the fort: its notice of no
    // open slot does not apply, and the party stays on the map.
    orders_full_screen_pending = 0;
    fade_out_screen();
    setup_base_level();
    return 1;
  }
  if (base_mode != 0) {
    stop_timer_handler();
    if (play_skill_book()) return 1;
    open_party_selection(2);
    return 1;
  }
  if (start_level() != 1) return 0;
  open_party_selection(1);
  return 1;
}

}  // namespace

void finish_pending_orders() {
  if (!orders_full_screen_pending) return;
  if (!volunteer_slots_open) {
    if (level_number != 11 && level_number != 12) stow_party(1);
    show_message_box(8);
  }
  orders_full_screen_pending = 0;
}

namespace {

void press_ok() {
  stop_sound_key(NARRATOR_KEY);
  if (orders_window == orders_floating_window) {
    close_floating_window(orders_floating_window, 0);
  } else {
    show_busy_cursor();
    stop_timer_handler();
    const int opened = openings;
    const int started = start_briefed_level();
    show_front_end_cursor();
    // A level that could not be read (its message has been shown) has left
    // nothing to play: the player is back on the title screen, from where
    // another game can be begun or loaded.
    if (!started) {
      show_title_screen();
      return;
    }
    if (openings != opened) return;
  }
  // A skill-book page that plays holds the check until its end.
  if (current_movie == 0) finish_pending_orders();
}

void press_toggle(int slot) {
  objectives_shown = objectives_shown ? 0 : 1;
  set_control_text(orders_window, toggle_button, toggle_text());
  redraw_control(slot, 1);
  // The other windows were greyed once when window 4 opened; greying them
  // again here would leave them greyed after it closes.
  if (orders_window == orders_floating_window) redraw_floating_window(orders_floating_window, 1);
  else redraw_main_view(0);
  draw_briefing_animation(1);
}

void press_print() {
  draw_briefing_animation(1);
  for (int id : {ok_button, print_button, save_button, toggle_button}) hide_control(orders_window, id, 0x21);
  print_panel(orders_window);
  for (int id : {ok_button, print_button, save_button, toggle_button}) show_control(orders_window, id, 1);
}

// Window 4 has closed: back to whoever opened it.
void return_to_caller() {
  switch (orders_caller) {
    case ORDERS_FROM_GAME:
      enable_other_windows(orders_floating_window);
      resume_game(2);
      break;
    case ORDERS_FROM_CHARACTER_SHEET:
      // The sheet's greying ends with the window, as the party selection's
      // does: in the fort the party may go from there straight into play.
      game_paused = 0;
      orders_caller = ORDERS_BACK_TO_CHARACTER_SHEET;
      stop_timer_handler();
      open_character_sheet();
      break;
    case ORDERS_FROM_PARTY_SELECTION:
      game_paused = 0;
      show_busy_cursor();
      open_party_selection(0);
      show_front_end_cursor();
      break;
    default: enable_other_windows(orders_floating_window); break;
  }
}

}  // namespace

void orders_command(int slot, int id, int event) {
  if (event == close_request) {
    stop_sound_key(NARRATOR_KEY);
    // The close box closes the window; its closing returns to the caller.
    close_floating_window(orders_floating_window, 0);
    return;
  }
  if (event == window_closes) {
    if (orders_window != orders_floating_window || orders_caller < 1 || orders_caller > 3)
      stop_sound_key(NARRATOR_KEY);
    return_to_caller();
    return;
  }
  switch (id) {
    case ok_button: press_ok(); return;
    case toggle_button: press_toggle(slot); return;
    case print_button: press_print(); return;
    case save_button:
      if (developer_mode == 2) save_game_dialog();
      else open_save_slot_window(3);
      return;
    default: return;
  }
}

int open_orders_screen(int window, int mode) {
  const bool window4 = window == orders_floating_window;
  if (window4 && window_exists(orders_floating_window)) return 0;
  ++openings;
  orders_window = window4 ? orders_floating_window : orders_full_screen;
  orders_fresh_placement = 0;
  if (mode == 3) {
    orders_fresh_placement = 1;
  } else if (base_mode == 3) {
    base_mode = 1;
  } else if (base_mode != 0 && !base_party_placed && !window4) {
    base_party_placed = 1;
    place_party_at_start();
    orders_fresh_placement = 1;
  }
  if (!window4) {
    screen_mode = ORDERS_SCREEN;
    play_mode_music();
    if (mode != 0) fit_view_for_screen();
    orders_caller = 0;
  } else {
    orders_caller = std::uint8_t(mode);
    if (screen_mode == GAME_SCREEN && !game_paused) pause_game(1);
  }
  if (window4) {
    if (!create_floating_window(orders_floating_window, text_of(20649), window_position_x(orders_floating_window),
                                window_position_y(orders_floating_window), 640, 460, 0, draw_orders_screen,
                                orders_command, orders_mouse_keys, orders_animation_tick, no_screen_post_draw, nullptr,
                                plat::STYLE_BORDER))
      return 0;
    centre_window_on(window_handle(orders_floating_window), frame_window);
    plat::set_class_cursor(window_handle(orders_floating_window), plat::load_cursor(view_instance, 159));
    create_orders_controls(true);
  } else {
    orders_full_screen_pending = 1;
    install_main_view_handlers(draw_orders_screen, orders_command, orders_mouse_keys, orders_animation_tick,
                               no_screen_post_draw);
    create_orders_controls(false);
  }
  show_front_end_cursor();
  read_data_file(".\\vgk\\orders.vgk", briefing_icons.data(), std::uint32_t(briefing_icons.size()));
  if (track_editor_on) {
    clear_briefing_tracks();
    current_track = 0;
    current_track_point = 0;
    editor_status_counter = 0;
    open_track_editor();
  } else if (!load_briefing_animation()) {
    clear_briefing_tracks();
  }
  tracks_drawn_whole = 0;
  if (window4) {
    disable_other_windows(orders_floating_window);
    redraw_floating_window(orders_floating_window, 0);
  } else {
    redraw_main_view(0);
  }
  if (!track_editor_on && network_mode == 0) {
    draw_briefing_animation(1);
  } else if (!window4) {
    redraw_main_view(1);  // nothing else presents the screen
  }
  if (network_mode != 0) return 1;
  if (base_mode != 0 && !orders_fresh_placement) play_level_briefing();
  else play_level_line();
  return 1;
}
