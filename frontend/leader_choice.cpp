/*
 * Runs the screen where the player picks a hero of the own side. open_leader_choice installs the
 * paint and input handlers and gives each hero a hot area whose id carries the roster id. A click
 * stores the pick in volunteer_cursor, which the grid's selection mark and the way onward both
 * read. In a network game the pick must also get past character_claims before the screen is left.
 */
#include "frontend/leader_choice.h"

#include <cstring>

#include "app/call_log.h"
#include "app/control_builders.h"
#include "app/control_state.h"
#include "app/folders.h"
#include "app/main_windows.h"
#include "frontend/character_sheet.h"
#include "frontend/character_summary.h"
#include "frontend/front_end_screen.h"
#include "frontend/menu_windows.h"
#include "frontend/portrait_drawing.h"
#include "frontend/title_screen.h"
#include "frontend/volunteers.h"
#include "app/data_files.h"
#include "gfx/pcx.h"
#include "gfx/surfaces.h"
#include "gfx/text.h"
#include "missions/orders_screen.h"
#include "net/custom_level.h"
#include "net/message_transport.h"
#include "net/network.h"
#include "net/setup_state.h"
#include "resources/string_table.h"
#include "sound/speech_lines.h"
#include "ui/game_screen.h"
#include "ui/group_panel_pictures.h"
#include "world/level_start.h"
#include "world/level_state.h"
#include "world/roster.h"
#include "world/settings.h"
#include "world/unit_table.h"

std::array<std::uint8_t, 46> character_claims{};

namespace {

// Hot areas take the ids 50 to 92, one per roster id, clear of the two buttons: hero 7 is area 57.
constexpr int choose_button = 1, back_button = 3, first_hero_area = 50;
constexpr int hero_claim_message = 166;


// Without a network game, or for an id outside the table, the answer is false, and the range is
// tested before the table is read.
bool claimed(int roster_id) {
  return network_mode != 0 && roster_id >= 0 && roster_id < int(character_claims.size()) &&
         character_claims[std::size_t(roster_id)] != 0;
}

// The picked hero is claimed for this machine's player: by the master at
// once, by a slave through the master (which answers with 167 or 168).
void claim_hero(int roster_id) {
  if (own_machine_index == 0) {
    character_claims[std::size_t(roster_id)] = 1;
    send_start_screen_info(1);
  } else {
    // The id travels low byte first: hero 42 goes out as 42, 0. The slave leaves its own table
    // untouched here.
    const std::uint8_t body[2] = {std::uint8_t(roster_id), std::uint8_t(roster_id >> 8)};
    send_game_message(hero_claim_message, DEST_MASTER, body, sizeof body);
  }
}

// A claimed hero cannot be picked: the pick is dropped.
bool refuse_claimed(int roster_id) {
  if (!claimed(roster_id)) return false;
  // With -1 stored, claim_pick fails, so neither the button nor a double click can lead on with
  // this hero.
  volunteer_cursor = -1;
  hide_control(100, choose_button, 0x21);
  return true;
}

void open_sheet_of_pick() {
  stop_timer_handler();
  orders_caller = 9;
  show_busy_cursor();
  open_character_sheet();
  show_front_end_cursor();
}

void pick_hero(int roster_id) {
  // The button is shown and the pick stored before the claim is tested; a refusal takes both back.
  show_control(100, choose_button, 1);
  volunteer_cursor = std::int8_t(roster_id);
  if (refuse_claimed(roster_id)) return;
  draw_leader_grid(1);
  draw_character_summary(9, 1);
  if (read_character(roster_id)) {
    // This copies raw bytes, not a string, so the terminating zero is set by hand. When the
    // character cannot be read, the former name stays.
    std::memcpy(player_name, roster_scratch.name, sizeof player_name - 1);
    player_name[sizeof player_name - 1] = 0;
  }
  if (speech_enabled == 1) play_unit_line(roster_id, "a", 0, -1);
}

// In a network game the pick is claimed for this player; false when
// another player holds it (the pick is dropped).
bool claim_pick() {
  // The refusal comes before the claim, so a hero already held is not claimed a second time. On a
  // slave, true means only that the request was sent, not that the master has agreed.
  if (volunteer_cursor < 0) return false;
  if (network_mode == 0) return true;
  if (refuse_claimed(volunteer_cursor)) return false;
  claim_hero(volunteer_cursor);
  return true;
}

// "CHOISIR": the sheet, or with a custom level the master's level choice
// (a slave's level is the master's: it gets the sheet).
void choose_pick() {
  if (!claim_pick()) return;
  if (custom_level_loaded && own_machine_index == 0) {
    if (network_mode != 0) {
      choose_custom_level();
    } else if (developer_mode == 2) {
      load_game_dialog(1);
    } else {
      open_save_slot_window(1);
    }
    return;
  }
  open_sheet_of_pick();
}

}  // namespace

bool leader_grid_place(int roster_id, int* x, int* y) {
  // The range test must come first, as the id indexes roster_side next. On false, x and y are left
  // unwritten.
  if (roster_id < 0 || roster_id >= roster_heroes) return false;
  const std::uint8_t side = local_side();
  if (roster_side[std::size_t(roster_id)] != side) return false;
  int n = 0;
  // Counting only the own side's lower ids leaves no gaps in the grid. The ninth hero has n = 8,
  // so column 2 and row 1: x = 114 + 208 = 322, y = 94 + 85 = 179.
  for (int id = 0; id < roster_id; ++id) n += roster_side[std::size_t(id)] == side ? 1 : 0;
  *x = 114 + 104 * (n % 6);
  *y = 94 + 85 * (n / 6);
  return true;
}

void draw_leader_grid(int present) {
  const char* faces = res::find_string(3008);
  for (int id = 0; id < roster_heroes; ++id) {
    int x = 0, y = 0;
    if (!leader_grid_place(id, &x, &y)) continue;
    if (read_character(id)) {
      // Roster id 4 on side 0 has its name centred 5 pixels further right than the others.
      const int centre = (id == 4 && local_side() == 0) ? x + 32 : x + 27;
      draw_string_centred(100, roster_scratch.name, centre, y + 64, 0, 0);
    }
    draw_wood_frame(x - 4, y - 4);
    // Claimed heroes use the portrait colour_portrait_frames further on; roster id 0 has a file of
    // its own instead. If that file cannot be read, the frame stays empty.
    if (claimed(id)) {
      if (id == 0) {
        std::array<std::uint8_t, portrait_bytes> grey{};
        if (read_data_record(".\\vgk\\greyhead.vgk", grey.data(), portrait_bytes, 0))
          draw_portrait_picture(grey.data(), x, y);
      } else {
        draw_portrait(id + colour_portrait_frames, x, y);
      }
    } else if (id == 0) {
      // Roster id 0's colour portrait is read afresh from the sheet's file.
      std::array<std::uint8_t, portrait_bytes> face{};
      if (read_data_record(faces ? faces : ".\\vgk\\faces.vgk", face.data(), portrait_bytes, 0))
        draw_portrait_picture(face.data(), x, y);
    } else {
      draw_portrait(id, x, y);
    }
    // Drawn after the portrait so that it lies on top; a volunteer_cursor of -1 matches no hero.
    if (id == volunteer_cursor) draw_selection_mark(x, y);
  }
  if (present == 1) present_rect(100, 0, 0, 800, 600);
}

void paint_leader_choice() {
  load_pcx_picture(100, ".\\pcx\\summary.pcx", 0, 0, PCX_KEEP_PALETTE | PCX_NO_PRESENT);
  draw_leader_grid(0);
  // Saved before the summary is drawn, so the kept copy holds the background and the grid alone.
  save_surface(100);
  draw_character_summary(9, 0);
}

void leader_choice_input(int, int id, int event) {
  if (id >= first_hero_area && id < first_hero_area + roster_heroes) {
    const int roster_id = id - first_hero_area;
    if (event == 6) {
      pick_hero(roster_id);
    } else if (event == 515) {
      // A double click always opens the sheet.
      volunteer_cursor = std::int8_t(roster_id);
      // The pick was set just above, so no earlier click is needed. This path skips choose_pick
      // and with it the custom level's choice.
      if (claim_pick()) open_sheet_of_pick();
    }
    return;
  }
  if (event != 2) return;
  if (id == choose_button) {
    choose_pick();
  } else if (id == back_button) {
    stop_timer_handler();
    if (network_mode == 0) {
      show_title_screen();
    } else {
      // The custom level stays: the others have it too.
      open_net_setup_screen();
    }
  }
}

int open_leader_choice() {
  note_call("open_leader_choice");  // what was shown before it is tested
  show_front_end_cursor();
  screen_mode = LEADER_CHOICE_SCREEN;
  install_main_view_handlers(paint_leader_choice, leader_choice_input, no_screen_input, no_screen_timer,
                             no_screen_post_draw);
  volunteer_cursor = -1;
  // Needed before the first redraw, since the grid draws this frame round each portrait.
  load_wood_frame();
  create_text_button(choose_button, 690, 545, 0, text_of(20795), 'c', 0, 0x40000000);
  create_text_button(back_button, -10, 0, 0, text_of(20512), 'r', 0, 0x1000);
  for (int id = 0; id < roster_heroes; ++id) {
    int x = 0, y = 0;
    if (leader_grid_place(id, &x, &y))
      create_hot_area(first_hero_area + id, 1, x, y, portrait_width, portrait_height, 9999, 0x82);
  }
  // Nothing is picked yet; pick_hero brings the button back.
  hide_control(100, choose_button, 0);
  redraw_main_view(1);
  return 1;
}
