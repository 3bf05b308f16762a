/*
 * Runs two floating windows over the main view, one to pick a single mission and one to enter the
 * player's name. Each opener creates its window with a draw and an input callback, adds the
 * controls, then blocks map input and the other windows. A close request or a button calls
 * close_floating_window, and the window_closed event lifts the block again. Names from the edit
 * buffer and from the roster scratch record go through the same length-limited copy.
 */
#include "frontend/campaign_panels.h"

#include <algorithm>
#include <cstring>

#include "app/composite_builders.h"
#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/floating_window_lifecycle.h"
#include "app/floating_windows.h"
#include "app/folders.h"
#include "app/list_widgets.h"
#include "app/main_windows.h"
#include "app/memory_blocks.h"
#include "app/name_tables.h"
#include "app/startup.h"
#include "app/window_utils.h"
#include "frontend/front_end_screen.h"
#include "frontend/leader_choice.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "platform/window.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/message_window.h"
#include "ui/pause_view.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::uint8_t chosen_mission = 1;

namespace {

constexpr int mission_window = 23, name_window = 25;
constexpr int close_request = 16, window_closed = 90000;
constexpr int campaign_ok_button = 0, cancel_button = 1, mission_list = 4;
constexpr int name_field = 11, name_ok = 50, name_cancel = 51, name_default = 2;
constexpr int missions_per_side = 18;
constexpr std::size_t name_limit = 19;

void no_keys(std::uint32_t, plat::WParam, plat::LParam) {}
void no_post_draw(int, int) {}

void draw_mission_choice() {
  load_pcx_picture(mission_window, ".\\pcx\\scenario.pcx", 0, 0, PCX_NO_PRESENT | PCX_KEEP_PALETTE);
  save_surface(mission_window);
}

void draw_name_panel() {
  load_pcx_picture(name_window, ".\\pcx\\name.pcx", 0, 0, PCX_NO_PRESENT | PCX_KEEP_PALETTE);
  save_surface(name_window);
}

void window_cursor(int window) {
  plat::set_class_cursor(window_handle(window), plat::load_cursor(instance_handle, 159));
  custom_cursor_set = 0;
}

// The mission chosen goes on to the leader choice of a single mission.
void play_chosen_mission() {
  // The list row is relative to the side: mission 3 is level 3 for side 0 and level 21 for the
  // other side.
  level_number = chosen_mission + (local_side() == 0 ? 0 : missions_per_side);
  close_floating_window(mission_window, 1);
  stop_timer_handler();
  choose_hero();
  open_leader_choice();
}

void choose_row() {
  const int row = list_selection(mission_window, mission_list);
  // A row outside the list leaves the mission as it was.
  if (row >= 0 && row < missions_per_side) chosen_mission = std::uint8_t(row + 1);
}

void take_name_from_scratch() {
  // The field's size bounds the length, so a name that fills the field with no terminator is not
  // read past its end.
  const char* name = roster_scratch.name;
  take_player_name(name, strnlen(name, sizeof roster_scratch.name));
}

void take_name_from_buffer() {
  // Without a text buffer the name stays as it was.
  if (text_buffer == nullptr) return;
  take_player_name(text_buffer, strnlen(text_buffer, text_buffer_size));
}

}  // namespace

void take_player_name(const char* name, std::size_t length) {
  const std::size_t n = std::min(length, name_limit);
  // The zero fill wipes what is left of a longer old name and ends the new one. As the copy is
  // complete before player_name is written, name may even point into player_name.
  char taken[sizeof player_name]{};
  std::memcpy(taken, name, n);
  std::memcpy(player_name, taken, sizeof player_name);
  // Each player's units start 25 slots after the previous player's, so player slot 2 has its first
  // unit at 50. The unit's name field must hold as many bytes as player_name.
  std::memcpy(unit_table[std::size_t(25 * own_player_slot())].name, taken, sizeof taken);
}

void mission_choice_message(int, int id, int event) {
  // Only asks for the closing; the input block and the greying are undone under window_closed.
  if (event == close_request) {
    close_floating_window(mission_window, 1);
    return;
  }
  if (event == window_closed) {
    map_input_blocked = 0;
    // The greying of the other windows nests: undo this panel's own.
    enable_other_windows(mission_window);
    resume_game_view(mission_window);
    return;
  }
  switch (id) {
    case campaign_ok_button:
      single_mission_mode = 1;
      base_mode = 0;
      // The roster comes back from its backup before the hero and leader are chosen, so that
      // choice starts from the restored records. Cancel restores it too.
      restore_roster_from_backup();
      play_chosen_mission();
      return;
    case cancel_button:
      close_floating_window(mission_window, 1);
      restore_roster_from_backup();
      return;
    case mission_list:
      if (event == 3) {
        choose_row();
      } else if (event == 515) {
        choose_row();
        play_chosen_mission();
      }
      return;
    default: return;
  }
}

void open_mission_choice() {
  // If the window cannot be created, nothing else changes: map input stays open and the other
  // windows stay enabled.
  if (!create_floating_window(mission_window, text_of(20784), window_position_x(mission_window),
                              window_position_y(mission_window), 280, 320, 0, draw_mission_choice,
                              mission_choice_message, no_keys, nullptr, no_post_draw, nullptr, plat::STYLE_BORDER))
    return;
  centre_window_on(window_handle(mission_window), main_view_window);
  // Matches row 0 selected below, so OK without a pick plays the side's first mission.
  chosen_mission = 1;
  single_mission_mode = 0;
  window_cursor(mission_window);
  create_text_button(campaign_ok_button, 195, 285, 0, "OK", 'o', 0, 0x40000000);
  create_text_button(cancel_button, -10, 0, 0, text_of(20186), 'c', 0, 0x1000);
  // The rows are 18 consecutive entries of level_names, from 1 for side 0 and from 19 for the
  // other side. Entry 0 is never listed.
  const int first = local_side() == 0 ? 1 : 1 + missions_per_side;
  create_drop_list(mission_list, 20, 20, missions_per_side, 10, 0, 0x10080, level_names[std::size_t(first)].data(),
                   int(level_names[0].size()), 230, 0);
  set_list_selection(mission_window, mission_list, 0);
  // This block and the disabling of the other windows must be paired with the window_closed branch
  // of mission_choice_message, or the game would stay without input.
  map_input_blocked = 1;
  disable_other_windows(mission_window);
  redraw_floating_window(mission_window, 0);
}

void name_panel_input(int, int id, int event) {
  if (event == close_request) {
    // The name is taken first, so that the message window redraws with it.
    take_name_from_scratch();
    close_floating_window(name_window, 1);
    return;
  }
  if (event == window_closed) {
    map_input_blocked = 0;
    enable_other_windows(name_window);
    skip_next_wave = 1;
    // Drawn again with the new name, then shown whole: its picture was put
    // on the screen as it was drawn, its texts and buttons only after.
    if (redraw_floating_window(message_window_id, 1) != 0) present_surface(message_window_id);
    return;
  }
  switch (id) {
    case name_default:
      // An unreadable leader file keeps the name as it was.
      if (read_character(leader_roster_id) == 1) take_name_from_scratch();
      close_floating_window(name_window, 1);
      return;
    case name_field:
      // Other events of the field leave both the name and the window alone.
      if (event != 2) return;
      take_name_from_buffer();
      close_floating_window(name_window, 1);
      return;
    case name_ok:
      take_name_from_buffer();
      close_floating_window(name_window, 1);
      // Compares the name now in force, after the cut to 19 characters; with no text buffer that
      // is the old name.
      if (std::strcmp(player_name, "K Plover") == 0) developer_mode = 1;
      return;
    case name_cancel: close_floating_window(name_window, 1); return;
    default: return;
  }
}

void open_name_panel() {
  if (!create_floating_window(name_window, text_of(20132), window_position_x(name_window),
                              window_position_y(name_window), 296, 72, 0, draw_name_panel, name_panel_input, no_keys,
                              nullptr, no_post_draw, nullptr, plat::STYLE_BORDER))
    return;
  centre_window_on(window_handle(name_window), main_view_window);
  // Without a buffer the panel opens with its buttons but no field, and OK then keeps the old
  // name.
  if (text_buffer != nullptr) {
    // The field shows at most 19 characters of whatever the buffer held.
    char shown[name_limit + 1]{};
    // Looks at no more than 20 bytes and copies at most 19: a text of 5 characters copies 5, a
    // text of 30 copies 19. The zero fill of shown supplies the terminator.
    std::memcpy(shown, text_buffer, strnlen(text_buffer, 20) < name_limit ? strnlen(text_buffer, 20) : name_limit);
    // Writes 20 bytes back, so the buffer must be at least that large.
    std::memcpy(text_buffer, shown, sizeof shown);
    // The field works on text_buffer itself, which take_name_from_buffer reads when the name is
    // accepted.
    create_edit_field(name_field, 3, 80, 10, 140, 20, int(name_limit), 0, text_buffer, int(name_limit + 1), 0, 0, 0,
                      0x40000000);
  }
  create_text_button(name_ok, 0, 0, 0, "OK", 'o', 0, 0x40000001);
  create_text_button(name_cancel, -10, 0, 0, text_of(20530), 'c', 0, 0x1000);
  create_text_button(name_default, -10, 0, 0, text_of(15060), 'd', 0, 0x1000);
  window_cursor(name_window);
  disable_other_windows(name_window);
  map_input_blocked = 1;
  redraw_floating_window(name_window, 0);
}
